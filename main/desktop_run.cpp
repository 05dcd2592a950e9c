// The desktop run: the desktop platform, the app and the host loop, one measured frame after
// another, each drawn and shown, until the app quits or the window is closed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/ui.hpp"
#include "folder_lock.hpp"
#include "host_loop.hpp"
#include "platform/sdl/desktop_platform.hpp"
#include "runs.hpp"

namespace lumora::host {

namespace {

// A stall (a dragged window, a slow disk) counts as at most this long, so animations and scroll
// inertia do not jump across the screen afterwards.
constexpr double kLongestFrame = 0.25;

DesktopOptions optionsOf(const Startup& startup) {
  DesktopOptions options;
  static_cast<PlatformOptions&>(options) = platformOptionsOf(startup);
  options.window.width = startup.line.windowWidth;
  options.window.height = startup.line.windowHeight;
  options.window.fullscreen = startup.line.fullscreen;
  const UI::FirstFrameResources first = UI::firstFrameResources();
  options.preloadPictures = first.pictures;
  options.preloadClips = first.clips;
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
    dp->present(loop.canvasDrawList(dp->resources()));
    // The start-up benchmark waits for this line.
    if (startup.line.verbose && !shown) std::fprintf(stderr, "lumora: first frame shown\n");
    shown = true;
  }
  return 0;
}

}  // namespace lumora::host
