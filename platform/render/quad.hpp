// One textured quad through a full affine transform, as two triangles of SDL_RenderGeometry, so
// rotated pictures and tints cost the same as plain ones on every renderer.
#pragma once

#include <SDL.h>

#include "platform/geometry.hpp"
#include "platform/gui/draw_list.hpp"

namespace lumora::render {

SDL_Color toSdlColor(const Color& color);

// Draws `uv` (texture fractions) of `texture` over `rect`, mapped to pixels by `transform`, with
// the vertex colour `tint` (multiplies colour and opacity). An opaque texture under an opaque
// tint is copied without blending.
void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& rect, const Rect& uv,
              const gui::Matrix& transform, const Color& tint, bool opaque = false);

}  // namespace lumora::render
