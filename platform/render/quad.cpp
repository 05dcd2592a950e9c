#include "quad.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "triangle_pieces.hpp"

namespace lumora::render {

SDL_Color toSdlColor(const Color& color) {
  auto byte = [](float f) { return static_cast<Uint8>(std::lround(clamp01(f) * 255.0f)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

namespace {

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void renderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount) {
  static bool reported = false;  // once: a renderer that cannot draw geometry fails every frame
  if (SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount) != 0 && !reported) {
    reported = true;
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "render: quads not drawn: %s", SDL_GetError());
  }
}

// The quad in the pieces that SDL's software rasteriser draws without reading past the texture.
void drawSoftwarePieces(SDL_Renderer* renderer, SDL_Texture* texture, const TexturedPoint (&corners)[4],
                        SDL_Color color) {
  int outW = 0, outH = 0, texW = 0, texH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  const TrianglePieces pieces = softwarePieces(corners, {static_cast<float>(outW), static_cast<float>(outH)},
                                               {static_cast<float>(texW), static_cast<float>(texH)});
  if (pieces.indices.empty()) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(pieces.points.size());
  for (const TexturedPoint& p : pieces.points) vertices.push_back({{p.position.x, p.position.y}, color, {p.uv.x, p.uv.y}});
  renderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), pieces.indices.data(),
                 static_cast<int>(pieces.indices.size()));
}

// Two triangles over the four screen points, with their texture fractions and vertex colour.
void drawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const TexturedPoint (&corners)[4], SDL_Color color) {
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  if (isSoftware(renderer)) return drawSoftwarePieces(renderer, texture, corners, color);
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const TexturedPoint& c = corners[i];
    vertices[i] = {{c.position.x, c.position.y}, color, {c.uv.x, c.uv.y}};
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  renderGeometry(renderer, texture, vertices, 4, indices, 6);
}

// A plain copy many times the output's size (only a script's odd values make one): the software
// renderer would scale the whole of it into a buffer first, gigabytes for a rectangle a million
// pixels wide, so only the part on the output is drawn, from the texels that lie under it (to
// within one texel: at such a size one texel covers many pixels).
bool drawnAsVisiblePart(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& target, const Rect& uv,
                        SDL_Color color) {
  int outW = 0, outH = 0, texW = 0, texH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return false;
  if (!(target.w > 4.0f * static_cast<float>(outW) || target.h > 4.0f * static_cast<float>(outH))) return false;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  const double left = std::max<double>(target.x, 0), top = std::max<double>(target.y, 0);
  const double right = std::min<double>(static_cast<double>(target.x) + target.w, outW);
  const double bottom = std::min<double>(static_cast<double>(target.y) + target.h, outH);
  if (!(right > left && bottom > top) || texW <= 0 || texH <= 0) return true;  // nothing of it on the output
  // The texels under [from, to) of the target along one side, at least one.
  const auto texels = [](double from, double to, double start, double size, double uvStart, double uvSize, int count) {
    const auto at = [&](double p) { return (uvStart + uvSize * (p - start) / size) * count; };
    const int first = static_cast<int>(std::clamp(std::floor(at(from)), 0.0, count - 1.0));
    const int last = static_cast<int>(std::clamp(std::ceil(at(to)), first + 1.0, static_cast<double>(count)));
    return std::pair{first, last - first};
  };
  const auto [sx, sw] = texels(left, right, target.x, target.w, uv.x, uv.width, texW);
  const auto [sy, sh] = texels(top, bottom, target.y, target.h, uv.y, uv.height, texH);
  const SDL_Rect source{sx, sy, sw, sh};
  const SDL_FRect visible{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                          static_cast<float>(bottom - top)};
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopyF(renderer, texture, &source, &visible);
  return true;
}

}  // namespace

void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& rect, const Rect& uv,
              const gui::Matrix& transform, const Color& tint, bool opaque) {
  const SDL_Color color = toSdlColor(tint);
  if (color.a == 0) return;
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (transform.b == 0 && transform.c == 0 && transform.a > 0 && transform.d > 0) {
    // Unturned and unmirrored: a plain copy, several times faster than triangles on the
    // software renderer (headless screenshots, machines without a GPU).
    const Vec2 topLeft = transform.apply({rect.x, rect.y});
    const SDL_FRect target{topLeft.x, topLeft.y, rect.width * transform.a, rect.height * transform.d};
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.w) || !std::isfinite(target.h))
      return;
    if (drawnAsVisiblePart(renderer, texture, target, uv, color)) return;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const SDL_Rect source{static_cast<int>(std::lround(uv.x * w)), static_cast<int>(std::lround(uv.y * h)),
                          static_cast<int>(std::lround(uv.width * w)), static_cast<int>(std::lround(uv.height * h))};
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(renderer, texture, &source, &target);
    return;
  }
  const TexturedPoint corners[4] = {{transform.apply({rect.x, rect.y}), {uv.x, uv.y}},
                                    {transform.apply({rect.xMax(), rect.y}), {uv.xMax(), uv.y}},
                                    {transform.apply({rect.xMax(), rect.yMax()}), {uv.xMax(), uv.yMax()}},
                                    {transform.apply({rect.x, rect.yMax()}), {uv.x, uv.yMax()}}};
  drawTriangles(renderer, texture, corners, color);
}

}  // namespace lumora::render
