// A turned or mirrored picture cut into triangles that SDL's software rasteriser draws safely.
//
// That rasteriser (SDL 2.26 and 2.28) multiplies a corner's texel coordinate by the triangle's
// doubled area in half-pixel units, eight times its area in pixels, in a 32-bit int. Past 2^31 the
// product wraps and the texture is read far outside its pixels: a picture 1000 texels tall turned
// by a degree and drawn 730x860 pixels large crashes it. So the quad is clipped to the output and
// cut into horizontal bands thin enough that every triangle stays well under that bound.
#pragma once

#include <vector>

#include "platform/geometry.hpp"

namespace lumora::render {

struct TexturedPoint {
  Vec2 position;  // output pixels
  Vec2 uv;        // texture fractions
};

struct TrianglePieces {
  std::vector<TexturedPoint> points;
  std::vector<int> indices;  // three per triangle
};

// Largest triangle area (pixels) times largest texel coordinate: half of what wraps.
inline constexpr double kMaxAreaTimesTexel = double(1u << 31) / 8 / 2;

// `corners` is a convex quad in order around its outline. Bands share their cut points exactly,
// so neighbouring pieces meet without a gap or an overlap.
TrianglePieces softwarePieces(const TexturedPoint (&corners)[4], Vec2 outputSize, Vec2 textureSize);

}  // namespace lumora::render
