#include "desktop_loop.hpp"

#include <algorithm>
#include <vector>

namespace lumora::host {

DesktopLoop::DesktopLoop(DesktopPlatform& platform, UI& ui) : m_platform(platform), m_loop(framePartsOf(platform), ui) {}

bool DesktopLoop::runFrame() {
  const std::vector<gui::Event> events = m_platform.pollEvents();
  m_frameStart = Clock::now();
  m_loop.runFrame(std::min(std::chrono::duration<double>(m_frameStart - m_last).count(), kLongestFrame), events);
  m_last = m_frameStart;
  return m_platform.present(m_loop.canvasDrawList(m_platform.resources()));
}

void DesktopLoop::waitForNextFrame() { m_platform.waitForEvents(m_frameStart + kFramePeriod); }

}  // namespace lumora::host
