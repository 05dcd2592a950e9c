// The desktop window and its renderer.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

namespace lumora::sdl {

struct WindowOptions {
  int width = 1024, height = 768;
  bool fullscreen = false;
  std::string title = "Lumora";
  std::filesystem::path icon;  // a PNG the desktop shows for the window; none when "" or unreadable
};

// "WxH" (for example "1280x800") with both sides from 1 to 16384; false for anything else.
bool parseWindowSize(const std::string& text, int& width, int& height);

// After the video system started: "" when it drives a display, else a line saying that it fell
// back to a driver that shows nothing ("offscreen", "dummy") though nobody asked for one.
std::string invisibleDriverProblem();

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window with a vsync'd accelerated renderer (software when there is none);
  // false with `problem` saying why when no window can be made or nobody would see it.
  // `windowMade` is told the window's height in pixels as soon as the window is there, before its
  // renderer, the slowest part, is made.
  bool open(const WindowOptions& options, std::string& problem,
            const std::function<void(int pixelHeight)>& windowMade = {});
  void toggleFullscreen();
  // Restored if minimised and raised above other windows, as far as the window manager lets it.
  void bringForward();

  SDL_Window* window() const { return m_window; }
  SDL_Renderer* renderer() const { return m_renderer; }

 private:
  void setIcon(const std::filesystem::path& file);

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
};

}  // namespace lumora::sdl
