// The desktop run: the desktop platform, the app and the host loop, one measured frame after
// another until the app quits or the window is closed. Frames come at the display's pace, and at
// once when a touch, a release or a key arrives, so its frame answers it without waiting for the
// next refresh. A frame that looks as the one on the screen is not drawn or shown again, so a
// still page costs next to nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/ui.hpp"
#include "content/app_icon.hpp"
#include "folder_lock.hpp"
#include "host_loop.hpp"
#include "platform/sdl/desktop_platform.hpp"
#include "runs.hpp"

namespace lumora::host {

namespace {

// A stall (a dragged window, a slow disk) counts as at most this long, so animations and scroll
// inertia do not jump across the screen afterwards.
constexpr double kLongestFrame = 0.25;
// The frame rate while nothing is shown: timers, films and animations move on at this pace.
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

DesktopOptions optionsOf(const Startup& startup) {
  DesktopOptions options;
  static_cast<PlatformOptions&>(options) = platformOptionsOf(startup);
  options.window.width = startup.line.windowWidth;
  options.window.height = startup.line.windowHeight;
  options.window.fullscreen = startup.line.fullscreen;
  options.window.icon = startup.assets / content::iconFile(content::kWindowIconSize);
  const UI::FirstFrameResources first = UI::firstFrameResources();
  options.preloadPictures = first.pictures;
  options.preloadMusic = first.music;
  return options;
}

}  // namespace

int runDesktop(const Startup& startup) {
  std::unique_ptr<DesktopPlatform> dp;
  try {
    dp = std::make_unique<DesktopPlatform>(optionsOf(startup));
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "lumora: %s\n", e.what());
    return 1;
  }
  UI ui(dp->platform());
  HostLoop loop(framePartsOf(*dp), ui);
  ui.start();

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool shown = false;
  while (!dp->quitRequested()) {
    if (comeForwardAsked()) dp->bringForward();
    const std::vector<gui::Event> events = dp->pollEvents();
    const auto now = Clock::now();
    loop.runFrame(std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame), events);
    last = now;
    const bool drawn = dp->present(loop.canvasDrawList(dp->resources()));
    // The start-up benchmark waits for this line.
    if (startup.line.verbose && drawn && !shown) std::fprintf(stderr, "lumora: first frame shown\n");
    shown = shown || drawn;
    dp->waitForEvents(now + kFramePeriod);
  }
  return 0;
}

}  // namespace lumora::host
