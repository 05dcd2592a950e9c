// A pack picture as the app and the renderers see it: its size and per-pixel opacity (what hit
// tests read) for as long as it is loaded, and its RGBA pixels only until a renderer has its own
// copy. A picture loaded for hit tests only never keeps them; a renderer that needs them again
// decodes them from the picture's file.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picture_decoder.hpp"
#include "platform/resources.hpp"

namespace lumora::media {

class SurfaceTexture final : public Texture {
 public:
  // A picture made in memory (tests, the blank picture): takes ownership of an
  // SDL_PIXELFORMAT_RGBA32 surface and keeps it, as there is no file to decode it again from.
  SurfaceTexture(std::string path, SDL_Surface* rgba);
  // A picture decoded from `file`; `picture` decoded (its width is not 0).
  SurfaceTexture(std::string path, std::filesystem::path file, DecodedPicture picture);
  ~SurfaceTexture() override;
  SurfaceTexture(const SurfaceTexture&) = delete;
  SurfaceTexture& operator=(const SurfaceTexture&) = delete;

  int width() const override { return m_width; }
  int height() const override { return m_height; }
  float alphaAt(int x, int y) const override;
  const std::string& path() const override { return m_path; }
  // A picture decoded ahead takes the app's spelling of its path when first asked for.
  void renamePath(std::string asked) { m_path = std::move(asked); }

  // The RGBA pixels while kept, shrunk by pixelsReduction(); nullptr once released, or when the
  // picture was loaded for hit tests only.
  const SDL_Surface* pixels() const { return m_pixels; }
  int pixelsReduction() const { return m_pixelsReduction; }
  // Keeps the pixels shrunk by `reduction` from now on, if they are kept whole and there is a file
  // to decode them whole again from.
  void shrinkPixels(int reduction);
  // The pixels decoded again from the file into RGBA rows at `pixels`, for a renderer that needs
  // them when they are not kept; false (with a log line) when the file will not decode.
  bool decodePixelsInto(void* pixels, int pitch) const;
  // Told why, when the file will not decode then (a picture damaged since it was first read, or
  // one whose pixels were not needed until it was drawn).
  void whenDamaged(std::function<void(const std::string& problem)> report) { m_damaged = std::move(report); }
  // A renderer has its copy: the pixels go, unless there is no file to decode them again from.
  void releasePixels();
  // 4 bytes a pixel: what the picture takes decoded whole.
  std::size_t decodedBytes() const {
    return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4;
  }
  // What it holds while loaded: its opacity (unless opaque) and its pixels while kept.
  std::size_t heldBytes() const;
  // Its GPU copy's size when made `reduction` times halved (as a window's copies are).
  std::size_t copyBytes(int reduction) const;

  // Expires when the picture is freed: renderers keep their GPU copy exactly as long, and tell it
  // from a later picture that comes back at the same address.
  std::weak_ptr<const void> lifetime() const { return m_lifetime; }
  // Every pixel fully opaque: drawn without blending, much cheaper on the software renderer.
  bool opaque() const { return m_opaque; }

 private:
  std::string m_path;
  std::filesystem::path m_file;  // empty for a picture made in memory
  int m_width = 0, m_height = 0;
  bool m_opaque = false;
  std::vector<std::uint8_t> m_alpha;  // row by row; empty when opaque
  SDL_Surface* m_pixels = nullptr;
  int m_pixelsReduction = 0;
  std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
  std::function<void(const std::string& problem)> m_damaged;
};

}  // namespace lumora::media
