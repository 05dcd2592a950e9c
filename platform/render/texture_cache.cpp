#include "texture_cache.hpp"

#include <algorithm>
#include <utility>

#include "picture_reduction.hpp"
#include "platform/media/box_filter.hpp"
#include "platform/media/media_resources.hpp"

namespace lumora::render {

using media::boxReduce;
using media::reducedSize;

namespace {

// The pixels the pack keeps, if the copy can be made from them: no more shrunk than the copy.
const SDL_Surface* usablePixels(const media::SurfaceTexture& media, int copyReduction) {
  return media.pixelsReduction() <= copyReduction ? media.pixels() : nullptr;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, TextRasterizer rasterizer, PictureResolution resolution)
    : m_renderer(renderer), m_rasterizer(std::move(rasterizer)), m_resolution(resolution) {}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : m_pictures) SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : m_texts) SDL_DestroyTexture(entry.value.texture);
}

TextureCache::PictureEntry* TextureCache::entryOf(const Texture* texture) {
  const auto* media = dynamic_cast<const media::SurfaceTexture*>(texture);
  if (!media || media->width() <= 0) return nullptr;
  PictureEntry& entry = m_pictures[texture];
  // At the same address with an expired lifetime: a picture loaded after the old one was freed.
  if (entry.texture && !entry.picture.expired()) return &entry;
  SDL_DestroyTexture(entry.texture);
  entry.picture = media->lifetime();
  entry.rowsUploaded = 0;
  entry.whole = false;
  entry.failedFrame = -1;
  entry.reduction = m_reduction;
  // A picture without its pixels is decoded again into a copy it can lock (on the software
  // renderer, the copy's own memory), not into pixels of its own that stay.
  const int access = usablePixels(*media, m_reduction) ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING;
  entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, access, reducedSize(media->width(), m_reduction),
                                    reducedSize(media->height(), m_reduction));
  if (!entry.texture) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "render: cannot upload %s (%dx%d): %s", media->path().c_str(),
                media->width(), media->height(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return &entry;
}

int TextureCache::upload(PictureEntry& entry, const media::SurfaceTexture& media, int rows) {
  const SDL_Surface* pixels = media.pixels();
  const int shift = entry.reduction - media.pixelsReduction();
  const int block = 1 << shift;
  rows = std::min((rows + block - 1) / block * block, pixels->h - entry.rowsUploaded);
  if (rows <= 0) return 0;
  const Uint8* first = static_cast<const Uint8*>(pixels->pixels) + entry.rowsUploaded * pixels->pitch;
  if (shift == 0) {
    const SDL_Rect band{0, entry.rowsUploaded, pixels->w, rows};
    SDL_UpdateTexture(entry.texture, &band, first, pixels->pitch);
  } else {
    const int width = reducedSize(pixels->w, shift), height = reducedSize(rows, shift);
    m_shrunk.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    boxReduce(first, pixels->w, rows, pixels->pitch, shift, m_shrunk.data(), width * 4);
    const SDL_Rect band{0, entry.rowsUploaded >> shift, width, height};
    SDL_UpdateTexture(entry.texture, &band, m_shrunk.data(), width * 4);
  }
  entry.rowsUploaded += rows;
  entry.whole = entry.rowsUploaded == pixels->h;
  return rows;
}

void TextureCache::decodeAgain(PictureEntry& entry, const media::SurfaceTexture& media) {
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(entry.texture, nullptr, &locked, &pitch) != 0) return;
  if (entry.reduction == 0) {
    entry.whole = media.decodePixelsInto(locked, pitch);
  } else {
    // Whole first, then shrunk into the copy: the full-size pixels last only this call.
    const int fullPitch = media.width() * 4;
    std::vector<Uint8> full(static_cast<std::size_t>(fullPitch) * static_cast<std::size_t>(media.height()));
    if (media.decodePixelsInto(full.data(), fullPitch)) {
      boxReduce(full.data(), media.width(), media.height(), fullPitch, entry.reduction, static_cast<Uint8*>(locked),
                pitch);
      entry.whole = true;
    }
  }
  SDL_UnlockTexture(entry.texture);
}

void TextureCache::fitOutput(int outputHeight) {
  if (m_resolution != PictureResolution::FitOutput) return;
  m_reduction = pictureReduction(outputHeight);
  for (auto& [key, entry] : m_pictures) {
    // A larger reduction means a smaller texture. If the output now needs 1, a copy made with 2 is
    // dropped, while one made with 0 stays, being more than sharp enough.
    if (entry.reduction <= m_reduction) continue;
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;  // made again, larger, when next drawn or uploaded ahead
  }
}

GpuPicture TextureCache::picture(const Texture* texture) {
  PictureEntry* entry = entryOf(texture);
  if (!entry) return {};
  const auto* media = static_cast<const media::SurfaceTexture*>(texture);
  if (!entry->whole && entry->failedFrame != m_frame) {
    if (const SDL_Surface* kept = usablePixels(*media, entry->reduction)) {
      upload(*entry, *media, kept->h);
    } else {
      // Not kept (a picture for hit tests, one whose copy another renderer has, or one to upload
      // again for a grown window), or kept smaller than the copy: decoded again.
      decodeAgain(*entry, *media);
    }
    // Either way the pack's pixels are of no more use to this copy.
    if (media->pixels()) m_uploaded.push_back(texture);
    if (!entry->whole) entry->failedFrame = m_frame;
  }
  return {entry->texture, media->opaque()};
}

void TextureCache::uploadAhead(const std::vector<const Texture*>& pictures) {
  std::size_t budget = kUploadAheadBytes;
  for (const Texture* texture : pictures) {
    const auto& media = *static_cast<const media::SurfaceTexture*>(texture);
    PictureEntry* entry = media.pixels() ? entryOf(texture) : nullptr;
    const SDL_Surface* pixels = entry ? usablePixels(media, entry->reduction) : nullptr;
    if (!pixels || entry->whole) continue;
    const auto rowBytes = static_cast<std::size_t>(pixels->pitch);
    const int rows = upload(*entry, media, static_cast<int>(std::max<std::size_t>(budget / rowBytes, 1)));
    if (entry->whole) m_uploaded.push_back(texture);
    budget -= std::min(budget, static_cast<std::size_t>(rows) * rowBytes);
    if (budget == 0) return;
  }
}

// Leaves the list empty, so a completed copy is reported once.
std::vector<const Texture*> TextureCache::takeUploaded() { return std::exchange(m_uploaded, {}); }

TextTexture TextureCache::text(const std::string& font, int pixelSize, const std::string& text) {
  if (text.empty() || pixelSize <= 0 || !m_rasterizer) return {};
  std::string key;
  key.reserve(font.size() + text.size() + 12);
  // The zero bytes keep the parts apart: without them font "A1" at size 2 and font "A" at size 12
  // would share a key.
  key.append(font).push_back('\0');
  key.append(std::to_string(pixelSize)).push_back('\0');
  key.append(text);
  auto [it, fresh] = m_texts.try_emplace(std::move(key));
  // Set before the early return, so a string found in the cache counts as drawn in this frame too.
  it->second.lastFrame = m_frame;
  if (!fresh) return it->second.value;

  // A string that cannot be rendered stays in the cache as empty, so it is not tried every frame.
  SDL_Surface* surface = m_rasterizer(font, pixelSize, text);
  if (!surface) return {};
  TextTexture& value = it->second.value;
  value.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  value.width = surface->w;
  value.height = surface->h;
  SDL_FreeSurface(surface);
  if (value.texture) {
    SDL_SetTextureBlendMode(value.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(value.texture, SDL_ScaleModeLinear);
  }
  return value;
}

void TextureCache::endFrame() {
  std::erase_if(m_pictures, [&](auto& item) {
    if (!item.second.picture.expired()) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
  // In frame 200 the limit is 20: a string last drawn in frame 20 stays, one from frame 19 goes.
  const std::int64_t oldest = m_frame - kKeepFrames;
  std::erase_if(m_texts, [&](auto& item) {
    if (item.second.lastFrame >= oldest) return false;
    SDL_DestroyTexture(item.second.value.texture);
    return true;
  });
  ++m_frame;
}

}  // namespace lumora::render
