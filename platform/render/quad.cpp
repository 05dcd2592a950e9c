#include "quad.hpp"

#include <cmath>

namespace lumora::render {

SDL_Color toSdlColor(const Color& color) {
  auto byte = [](float f) { return static_cast<Uint8>(std::lround(clamp01(f) * 255.0f)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& rect, const Rect& uv,
              const gui::Matrix& transform, const Color& tint) {
  const SDL_Color color = toSdlColor(tint);
  if (color.a == 0) return;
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
