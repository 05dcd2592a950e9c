/*
 * Brings up SDL video, then the window, then its renderer, and reports the first failure as text
 * for the user. The later calls act on the window that open() stored and do nothing when there is
 * none, apart from the icon, which open() itself sets.
 */
#include "window.hpp"

#include <charconv>

#include "platform/media/picture_decoder.hpp"

namespace lumora::sdl {

// Splits at the first x, so "1280x720" gives 1280 and 720. The outputs are written only when both
// halves are valid, so a caller's defaults survive a bad text.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto number = [](const char* first, const char* last, int& out) {
    // The whole half must be digits: "720x2" stops early and fails, as do an empty half, a leading
    // space and a number too large for int.
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && out >= 1 && out <= 16384;
  };
  int w = 0, h = 0;
  if (!number(text.data(), text.data() + x, w) || !number(text.data() + x + 1, text.data() + text.size(), h))
    return false;
  width = w;
  height = h;
  return true;
}

// Needs the video system to be running, since SDL names no current driver before that. An empty
// result means there is nothing to report.
std::string invisibleDriverProblem() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return {};
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return {};
  // Asked for by name: a test or a grown-up who knows what they are doing.
  if (const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER); asked && SDL_strcasestr(asked, name.c_str())) return {};
  return "no display to open a window on (the video system fell back to its \"" + name +
         "\" driver, which shows nothing): start lumora from a desktop session, or pass --headless";
}

SdlWindow::~SdlWindow() {
  // The renderer draws into the window, so it goes first.
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
}

bool SdlWindow::open(const WindowOptions& options, std::string& problem,
                     const std::function<void(int pixelHeight)>& windowMade) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    problem = std::string("no video: ") + SDL_GetError();
    return false;
  }
  if (problem = invisibleDriverProblem(); !problem.empty()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  if (!m_window) {
    problem = "cannot open a " + std::to_string(options.width) + "x" + std::to_string(options.height) +
              " window: " + SDL_GetError();
    return false;
  }
  if (!options.icon.empty()) setIcon(options.icon);
  // Called before the slow renderer creation, so the caller's other work can start meanwhile. It
  // may therefore have run even when open() returns false.
  if (windowMade) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_window, &w, &h);
    windowMade(h);
  }
  m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!m_renderer) {
    // The error text is logged before the second attempt, which could replace it.
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "window: no accelerated renderer (%s); drawing in software", SDL_GetError());
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m_renderer) {
    problem = std::string("no renderer for the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

void SdlWindow::setIcon(const std::filesystem::path& file) {
  media::DecodedPicture icon = media::decodePicture(file);
  // A missing or damaged icon costs only a log line; the window still opens.
  if (!icon.rgba) {
    SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "window: no icon: %s: %s", file.c_str(), icon.problem.c_str());
    return;
  }
  SDL_SetWindowIcon(m_window, icon.rgba);
  // SDL makes its own copy of the icon, so the decoded surface can be freed here.
  SDL_FreeSurface(icon.rgba);
}

void SdlWindow::toggleFullscreen() {
  if (!m_window) return;
  const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "window: fullscreen switch refused: %s", SDL_GetError());
}

void SdlWindow::bringForward() {
  if (!m_window) return;
  // Raising alone need not bring back a minimized window, so it is restored first.
  if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(m_window);
  SDL_RaiseWindow(m_window);
}

}  // namespace lumora::sdl
