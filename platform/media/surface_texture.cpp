/*
 * Keeps one picture's size and opacity for its whole life, and its RGBA surface only while it is
 * useful. A picture with a file behind it can shrink or release the surface and decode it again
 * later; an empty m_file marks one made in memory, whose pixels must stay. The size fields
 * describe the whole picture, even beside a shrunk surface.
 */
#include "surface_texture.hpp"

#include <utility>

#include "box_filter.hpp"

namespace lumora::media {

SurfaceTexture::SurfaceTexture(std::string path, SDL_Surface* rgba)
    : m_path(std::move(path)), m_pixels(rgba) {
  if (!rgba) return;
  m_width = rgba->w;
  m_height = rgba->h;
  m_alpha = alphaOf(rgba);
  m_opaque = m_alpha.empty();
}

SurfaceTexture::SurfaceTexture(std::string path, std::filesystem::path file, DecodedPicture picture)
    : m_path(std::move(path)),
      m_file(std::move(file)),
      m_width(picture.width),
      m_height(picture.height),
      m_opaque(picture.opaque),
      m_alpha(std::move(picture.alpha)),
      m_pixels(std::exchange(picture.rgba, nullptr)),
      m_pixelsReduction(picture.reduction) {}

SurfaceTexture::~SurfaceTexture() { SDL_FreeSurface(m_pixels); }

float SurfaceTexture::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  if (m_alpha.empty()) return 1;
  // In a picture 100 wide, (3, 2) reads byte 2 * 100 + 3 = 203; a value of 51 there gives 0.2.
  return m_alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] / 255.0f;
}

bool SurfaceTexture::decodePixelsInto(void* pixels, int pitch) const {
  if (m_file.empty()) return false;
  // media:: is needed, as the member of the same name hides the free function.
  const std::string problem = media::decodePixelsInto(m_file, m_width, m_height, pixels, pitch);
  if (problem.empty()) return true;
  SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "resources: %s %s: not drawn", m_file.string().c_str(), problem.c_str());
  if (m_damaged) m_damaged(problem);
  return false;
}

void SurfaceTexture::shrinkPixels(int reduction) {
  // Once shrunk, pixels are not shrunk again, even by a larger reduction.
  if (!m_pixels || m_file.empty() || m_pixelsReduction != 0 || reduction <= 0) return;
  if (SDL_Surface* shrunk = shrunkCopy(m_pixels, reduction)) {
    SDL_FreeSurface(std::exchange(m_pixels, shrunk));
    m_pixelsReduction = reduction;
  }
}

std::size_t SurfaceTexture::heldBytes() const {
  const std::size_t pixels = m_pixels ? static_cast<std::size_t>(m_pixels->pitch) * static_cast<std::size_t>(m_pixels->h) : 0;
  return m_alpha.size() + pixels;
}

std::size_t SurfaceTexture::copyBytes(int reduction) const {
  return static_cast<std::size_t>(reducedSize(m_width, reduction)) * static_cast<std::size_t>(reducedSize(m_height, reduction)) * 4;
}

void SurfaceTexture::releasePixels() {
  if (!m_file.empty()) SDL_FreeSurface(std::exchange(m_pixels, nullptr));
}

}  // namespace lumora::media
