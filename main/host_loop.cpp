/*
 * Sets the screen size and clock before anything else in a frame, then brings input, routines,
 * films and services up to date so that the GUI passes come after them. Drawing the canvas strips
 * is a separate call, which reads the screen size afresh.
 */
#include "host_loop.hpp"

namespace lumora::host {

bool isPointerEvent(gui::EventType type) {
  return type == gui::EventType::MouseDown || type == gui::EventType::MouseUp ||
         type == gui::EventType::MouseDrag || type == gui::EventType::MouseMove;
}

void HostLoop::guiPass(const gui::Event& event) {
  m_parts.gui.beginPass(event);
  m_ui.guiPass();
  m_parts.gui.endPass();
}

void HostLoop::runFrame(double frameSeconds, const std::vector<gui::Event>& events) {
  const Vec2 screen = m_parts.device.screenSize();
  m_parts.gui.setScreenSize(screen);
  m_parts.canvases.setScreenSize(screen);

  m_parts.clock.beginFrame(frameSeconds);
  m_parts.input.beginFrame(screen.y);
  m_parts.routines.resumeDue();
  if (m_parts.updateFilms) m_parts.updateFilms();
  if (m_parts.pollServices) m_parts.pollServices();
  m_ui.frameTick();

  const gui::Event layout{};  // EventType::Layout
  // Two events give six passes: layout, first, layout, second, layout, repaint. No events still
  // give the last two.
  for (const gui::Event& event : events) {
    guiPass(layout);
    guiPass(event);
    if (isPointerEvent(event.type)) m_parts.canvases.handlePointer(event, screen);
  }
  guiPass(layout);
  gui::Event repaint;
  repaint.type = gui::EventType::Repaint;
  guiPass(repaint);
  if (!m_parts.hostShowsFrames) m_ui.frameShown();
}

const gui::DrawList& HostLoop::canvasDrawList(Resources& resources) {
  // The list is a reused member, so the next call overwrites what an earlier returned reference
  // shows.
  m_canvasList.clear();
  m_parts.canvases.draw(m_canvasList, resources, m_parts.device.screenSize());
  return m_canvasList;
}

}  // namespace lumora::host
