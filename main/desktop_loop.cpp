/*
 * Each frame hands the polled events and elapsed time to the host loop, then presents its draw
 * list.
 */
#include "desktop_loop.hpp"

#include <algorithm>
#include <vector>

namespace lumora::host {

namespace {

FrameParts shownByTheWindow(DesktopPlatform& platform) {
  FrameParts parts = framePartsOf(platform);
  parts.hostShowsFrames = true;
  return parts;
}

}  // namespace

DesktopLoop::DesktopLoop(DesktopPlatform& platform, UI& ui)
    : m_platform(platform), m_ui(ui), m_loop(shownByTheWindow(platform), ui) {}

bool DesktopLoop::runFrame() {
  const std::vector<gui::Event> events = m_platform.pollEvents();
  m_frameStart = Clock::now();
  // After a 2 s stall the app advances 0.25 s; the rest is dropped, not made up later.
  m_loop.runFrame(std::min(std::chrono::duration<double>(m_frameStart - m_last).count(), kLongestFrame), events);
  m_last = m_frameStart;
  const bool drawn = m_platform.present(m_loop.canvasDrawList(m_platform.resources()));
  if (drawn) m_ui.frameShown();
  return drawn;
}

// Measured from the frame's start, so 5 ms of work leaves about 11.7 ms to wait.
void DesktopLoop::waitForNextFrame() { m_platform.waitForEvents(m_frameStart + kFramePeriod); }

}  // namespace lumora::host
