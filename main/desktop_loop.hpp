// The desktop run's frame: the events that came since the last frame, the app's frame, the picture
// when it changed; and the wait for the next one, which ends early when a touch, a release or a key
// arrives, so the frame that answers it (and the sound it starts) runs at once instead of at the
// next refresh. The program's run and the benchmarks that time it share this one loop.
#pragma once

#include <chrono>

#include "app/ui.hpp"
#include "host_loop.hpp"
#include "platform/sdl/desktop_platform.hpp"

namespace lumora::host {

class DesktopLoop {
 public:
  // Before ui.start(): the loop holds the frame's parts the app starts with.
  DesktopLoop(DesktopPlatform& platform, UI& ui);

  // One frame; true when it was drawn and shown (a frame that looks as the last one is not).
  bool runFrame();
  // Until the next frame is due (the display's pace) or an event other than a move arrives.
  void waitForNextFrame();

  // A stall (a dragged window, a slow disk) counts as at most this long, so animations and scroll
  // inertia do not jump across the screen afterwards.
  static constexpr double kLongestFrame = 0.25;
  // The frame rate while nothing is shown: timers, films and animations move on at this pace.
  static constexpr std::chrono::microseconds kFramePeriod{16667};

 private:
  using Clock = std::chrono::steady_clock;
  DesktopPlatform& m_platform;
  UI& m_ui;
  HostLoop m_loop;
  Clock::time_point m_last = Clock::now(), m_frameStart = m_last;
};

}  // namespace lumora::host
