// The desktop run: the desktop platform, the app and the desktop loop (desktop_loop.hpp), one
// measured frame after another until the app quits or the window is closed. A frame that looks as
// the one on the screen is not drawn or shown again, so a still page costs next to nothing.
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/ui.hpp"
#include "content/app_icon.hpp"
#include "desktop_loop.hpp"
#include "folder_lock.hpp"
#include "platform/sdl/desktop_platform.hpp"
#include "runs.hpp"

namespace lumora::host {

namespace {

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
  DesktopLoop loop(*dp, ui);
  ui.start();

  bool shown = false;
  while (!dp->quitRequested()) {
    if (comeForwardAsked()) dp->bringForward();
    const bool drawn = loop.runFrame();
    // The start-up benchmark waits for this line.
    if (startup.line.verbose && drawn && !shown) std::fprintf(stderr, "lumora: first frame shown\n");
    shown = shown || drawn;
    loop.waitForNextFrame();
  }
  return 0;
}

}  // namespace lumora::host
