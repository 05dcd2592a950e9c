/*
 * Draws into an in-memory surface through SDL's software renderer and writes that memory out as a
 * PNG. The constructor makes the surface, then the renderer on it; if either fails the renderer
 * stays null, which savePng() checks before it touches any pixels.
 */
#include "screenshot.hpp"

#include <png.h>

#include <cstring>

namespace lumora::render {

SoftwareTarget::SoftwareTarget(int width, int height) {
  m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
  if (!m_renderer) SDL_LogError(SDL_LOG_CATEGORY_RENDER, "render: no software target %dx%d: %s", width, height, SDL_GetError());
}

SoftwareTarget::~SoftwareTarget() {
  // The renderer goes first, since it draws into the surface.
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  SDL_FreeSurface(m_surface);
}

Uint32 SoftwareTarget::pixel(int x, int y) const {
  if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return 0;
  const auto* p = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
  // RGBA32 fixes the byte order in memory, so bytes 18, 52, 86, 255 give 0x123456FF on any
  // machine.
  return (Uint32{p[0]} << 24) | (Uint32{p[1]} << 16) | (Uint32{p[2]} << 8) | p[3];
}

namespace {

bool saveOpaquePng(SDL_Surface* rgba, const std::string& path) {
  // The frame is opaque; what the renderer leaves in the alpha byte is not opacity.
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, which can exceed four bytes times the width.
    auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) row[x * 4 + 3] = 255;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgba->w);
  image.height = static_cast<png_uint_32>(rgba->h);
  image.format = PNG_FORMAT_RGBA;  // the surface's bytes, in that order
  // The stride is counted in components, which at 8 bits each equals the pitch in bytes.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0) return true;
  SDL_LogError(SDL_LOG_CATEGORY_RENDER, "screenshot: cannot write %s: %s", path.c_str(), image.message);
  return false;
}

}  // namespace

bool SoftwareTarget::savePng(const std::string& path) {
  if (!m_renderer || SDL_RenderFlush(m_renderer) != 0) {
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "screenshot: cannot finish the frame: %s", SDL_GetError());
    return false;
  }
  return saveOpaquePng(m_surface, path);
}

}  // namespace lumora::render
