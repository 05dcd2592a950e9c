/*
 * Puts the desktop platform, the app and the host loop together on a private X server and times
 * them one frame per call. frame() and drawn() need an open() that returned true, as they use what
 * it creates without a check. Mouse and key calls only queue SDL events, which the app gets when
 * the next frame() polls. Picture loads add up in m_loading until frame() hands them out and
 * starts afresh.
 */
#include "realtime_desktop.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/gui/drawn.hpp"
#include "platform/media/picture_memory.hpp"
#include "platform/sdl/window.hpp"
#include "process_memory.hpp"

namespace lumora::bench {

namespace {

// As the desktop run counts a stall.
constexpr double kLongestFrame = 0.25;
constexpr auto kRefresh = std::chrono::microseconds(16667);

}  // namespace

bool RealTimeDesktop::open(const std::filesystem::path& pack, const std::filesystem::path& dataDir,
                           const std::string& window, std::string& problem) {
  DesktopOptions options;
  if (!sdl::parseWindowSize(window, options.window.width, options.window.height)) {
    problem = "not a window size: " + window;
    return false;
  }
  // The screen is 64 pixels larger each way than the window: 1088x832 for 1024x768. The server has
  // to run first, because SDL finds it through DISPLAY, set from it below.
  const auto xvfb = testing::findProgram("Xvfb");
  const std::string screen = std::to_string(options.window.width + 64) + "x" + std::to_string(options.window.height + 64);
  if (!xvfb || !m_server.start(*xvfb, screen, dataDir.parent_path() / "xvfb.log")) {
    problem = "no Xvfb";
    return false;
  }
  ::setenv("DISPLAY", m_server.display().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  options.assets = pack;
  options.dataDir = dataDir;
  media::returnPictureMemoryWhenFreed();  // as the program does at start
  options.deviceModel = "Desktop";
  const UI::FirstFrameResources first = UI::firstFrameResources();  // as the program preloads them
  options.preloadPictures = first.pictures;
  options.preloadMusic = first.music;
  try {
    m_platform = std::make_unique<DesktopPlatform>(options);
  } catch (const std::runtime_error& e) {
    problem = e.what();
    return false;
  }
  // Needs the platform, whose device gives the output size. With output 2048 wide and a 1024
  // window the factor is 0.5, so a press at x 600 is sent as window x 300.
  m_windowScale = {static_cast<float>(options.window.width) / screenSize().x,
                   static_cast<float>(options.window.height) / screenSize().y};
  // Any loads during start() below count in the first frame's figures, since only frame() clears
  // them.
  m_platform->resources().setLoadObserver([this](const std::string& path, double seconds, bool decodedAhead) {
    m_loading.pictureSeconds += seconds;
    if (seconds <= m_slowestPictureSeconds) return;
    m_slowestPictureSeconds = seconds;
    m_loading.slowestPicture = path + (decodedAhead ? " (decoded ahead)" : "");
  });
  m_ui = std::make_unique<UI>(m_platform->platform());
  m_loop = std::make_unique<host::HostLoop>(host::framePartsOf(*m_platform), *m_ui);
  m_ui->start();
  m_last = m_next = Clock::now();
  return true;
}

RealTimeDesktop::~RealTimeDesktop() {
  // The app before the platform it was given, the platform (and its window) before the server.
  m_loop.reset();
  m_ui.reset();
  m_platform.reset();
}

FrameTime RealTimeDesktop::frame() {
  const auto begin = Clock::now();
  const std::vector<gui::Event> events = m_platform->pollEvents();
  const auto app = Clock::now();
  // The step runs from one frame's begin to the next, so it includes the pacing sleep; a gap of
  // 0.4 s moves the app by only 0.25 s.
  m_loop->runFrame(std::min(std::chrono::duration<double>(begin - m_last).count(), kLongestFrame), events);
  const auto appEnd = Clock::now();
  m_last = begin;
  const bool drawn = m_platform->present(m_loop->canvasDrawList(m_platform->resources()));
  const auto end = Clock::now();
  // Taken after present(), so pictures loaded while drawing belong to this frame. The slowest time
  // is kept apart from m_loading and has to be zeroed with it, or a later frame's quicker pictures
  // would go unnamed.
  FrameTime time = std::exchange(m_loading, {});
  time.drawn = drawn;
  m_slowestPictureSeconds = 0;
  time.seconds = std::chrono::duration<double>(end - begin).count();
  time.appSeconds = std::chrono::duration<double>(appEnd - app).count();
  time.residentBytes = residentBytesNow();
  // Steps from the last mark, not from now, so a slightly late wake-up does not delay the frames
  // after it.
  m_next += kRefresh;
  if (m_next < end) m_next = end;  // fell behind: the next frame starts at once, as after a missed refresh
  std::this_thread::sleep_until(m_next);
  return time;
}

void RealTimeDesktop::pushMouse(Uint32 type, Vec2 at) {
  SDL_Event event{};
  const int x = static_cast<int>(at.x * m_windowScale.x), y = static_cast<int>(at.y * m_windowScale.y);
  if (type == SDL_MOUSEMOTION) {
    event.motion.type = type;
    event.motion.x = x;
    event.motion.y = y;
    // Motion between press() and release() carries the held button, which makes it a drag.
    event.motion.state = m_mouseDown ? SDL_BUTTON_LMASK : 0;
  } else {
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

void RealTimeDesktop::press(Vec2 at) {
  m_mouseDown = true;
  pushMouse(SDL_MOUSEBUTTONDOWN, at);
}

void RealTimeDesktop::move(Vec2 at) { pushMouse(SDL_MOUSEMOTION, at); }

void RealTimeDesktop::release(Vec2 at) {
  m_mouseDown = false;
  pushMouse(SDL_MOUSEBUTTONUP, at);
}

void RealTimeDesktop::backKey() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
  }
}

gui::DrawnView RealTimeDesktop::drawn() { return gui::describeDrawList(m_platform->gui().drawList(), screenSize()); }

}  // namespace lumora::bench
