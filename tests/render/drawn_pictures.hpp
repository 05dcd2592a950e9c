// Pictures and quads for renderer tests: a pack picture of one colour, and a quad command of it.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/gui/draw_list.hpp"
#include "platform/media/media_resources.hpp"

namespace lumora::render {

// A w x h pack picture of one colour, 0xRRGGBBAA.
inline std::unique_ptr<media::SurfaceTexture> solidTexture(int w, int h, Uint32 rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                                      static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)));
  return std::make_unique<media::SurfaceTexture>("solid", s);
}

inline gui::QuadCommand quad(const Texture* texture, Rect rect, gui::Matrix transform = {}, Color tint = {}) {
  gui::QuadCommand q;
  q.texture = texture;
  q.rect = rect;
  q.transform = transform;
  q.tint = tint;
  return q;
}

}  // namespace lumora::render
