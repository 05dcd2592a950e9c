#include "quad.hpp"

#include <cmath>

namespace lumora::render {

SDL_Color toSdlColor(const Color& color) {
  auto byte = [](float f) { return static_cast<Uint8>(std::lround(clamp01(f) * 255.0f)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& rect, const Rect& uv,
              const gui::Matrix& transform, const Color& tint, bool opaque) {
  const SDL_Color color = toSdlColor(tint);
  if (color.a == 0) return;
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (transform.b == 0 && transform.c == 0 && transform.a > 0 && transform.d > 0) {
    // Unturned and unmirrored: a plain copy, several times faster than triangles on the
    // software renderer (headless screenshots, machines without a GPU).
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const SDL_Rect source{static_cast<int>(std::lround(uv.x * w)), static_cast<int>(std::lround(uv.y * h)),
                          static_cast<int>(std::lround(uv.width * w)), static_cast<int>(std::lround(uv.height * h))};
    const Vec2 topLeft = transform.apply({rect.x, rect.y});
    const SDL_FRect target{topLeft.x, topLeft.y, rect.width * transform.a, rect.height * transform.d};
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(renderer, texture, &source, &target);
    return;
  }
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const Vec2 corners[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
  const SDL_FPoint texCoords[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = transform.apply(corners[i]);
    vertices[i] = {{p.x, p.y}, color, texCoords[i]};
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  static bool reported = false;  // once: a renderer that cannot draw geometry fails every frame
  if (SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6) != 0 && !reported) {
    reported = true;
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "render: quads not drawn: %s", SDL_GetError());
  }
}

}  // namespace lumora::render
