// Reading a frame back: an offscreen software target (headless runs) and PNG files.
#pragma once

#include <SDL.h>

#include <string>

namespace lumora::render {

// An RGBA surface with a software renderer drawing into it.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height);
  ~SoftwareTarget();
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  bool ok() const { return m_renderer != nullptr; }
  SDL_Renderer* renderer() const { return m_renderer; }
  SDL_Surface* surface() const { return m_surface; }
  // Colour of one pixel as 0xRRGGBBAA; 0 outside the surface.
  Uint32 pixel(int x, int y) const;
  // Writes what has been drawn as a PNG, straight from the target (which it leaves opaque); false
  // (with a log line) on failure.
  bool savePng(const std::string& path);

 private:
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
};

}  // namespace lumora::render
