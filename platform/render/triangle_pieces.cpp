#include "triangle_pieces.hpp"

#include <algorithm>
#include <cmath>

namespace lumora::render {

namespace {

using Outline = std::vector<TexturedPoint>;

// Where the edge from a to b crosses the line `axis` = value (0: x, 1: y). Computed from the
// endpoints in one fixed order, so the two pieces on either side of a cut get the same point.
TexturedPoint crossing(TexturedPoint a, TexturedPoint b, int axis, float value) {
  const auto along = [axis](const TexturedPoint& p) { return axis == 0 ? p.position.x : p.position.y; };
  if (along(b) < along(a) || (along(b) == along(a) && b.position.x < a.position.x)) std::swap(a, b);
  const float t = (value - along(a)) / (along(b) - along(a));
  TexturedPoint p{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
  (axis == 0 ? p.position.x : p.position.y) = value;
  return p;
}

// The part of a convex outline on one side of the line `axis` = value.
Outline clipped(const Outline& outline, int axis, float value, bool keepAbove) {
  const auto inside = [&](const TexturedPoint& p) {
    const float v = axis == 0 ? p.position.x : p.position.y;
    return keepAbove ? v >= value : v <= value;
  };
  Outline kept;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const TexturedPoint& a = outline[i];
    const TexturedPoint& b = outline[(i + 1) % outline.size()];
    if (inside(a)) kept.push_back(a);
    if (inside(a) != inside(b)) kept.push_back(crossing(a, b, axis, value));
  }
  return kept;
}

// The part of a convex outline between y0 and y1, from the outline's own edges: the points where
// an edge crosses a band's line are the same for the band above and the band below.
Outline band(const Outline& outline, float y0, float y1) {
  Outline piece;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const TexturedPoint& a = outline[i];
    const TexturedPoint& b = outline[(i + 1) % outline.size()];
    if (a.position.y >= y0 && a.position.y <= y1) piece.push_back(a);
    const auto crosses = [&](float y) {
      return (a.position.y < y && y < b.position.y) || (b.position.y < y && y < a.position.y);
    };
    const bool down = b.position.y > a.position.y;
    const float lines[2] = {down ? y0 : y1, down ? y1 : y0};  // in the order the edge meets them
    for (const float y : lines)
      if (crosses(y)) piece.push_back(crossing(a, b, 1, y));
  }
  return piece;
}

void addFan(const Outline& piece, TrianglePieces& pieces) {
  if (piece.size() < 3) return;
  const int first = static_cast<int>(pieces.points.size());
  pieces.points.insert(pieces.points.end(), piece.begin(), piece.end());
  for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i)
    pieces.indices.insert(pieces.indices.end(), {first, first + i, first + i + 1});
}

}  // namespace

TrianglePieces softwarePieces(const TexturedPoint (&corners)[4], Vec2 outputSize, Vec2 textureSize) {
  TrianglePieces pieces;
  float largestTexel = 1;
  for (const TexturedPoint& c : corners) {
    if (!std::isfinite(c.position.x) || !std::isfinite(c.position.y) || !std::isfinite(c.uv.x) ||
        !std::isfinite(c.uv.y))
      return pieces;
    largestTexel = std::max({largestTexel, std::fabs(c.uv.x) * textureSize.x, std::fabs(c.uv.y) * textureSize.y});
  }
  Outline outline(std::begin(corners), std::end(corners));
  outline = clipped(outline, 0, 0, true);
  outline = clipped(outline, 0, outputSize.x, false);
  outline = clipped(outline, 1, 0, true);
  outline = clipped(outline, 1, outputSize.y, false);
  if (outline.size() < 3) return pieces;

  const auto [left, right] = std::minmax_element(outline.begin(), outline.end(), [](auto& p, auto& q) {
    return p.position.x < q.position.x;
  });
  const auto [top, bottom] = std::minmax_element(outline.begin(), outline.end(), [](auto& p, auto& q) {
    return p.position.y < q.position.y;
  });
  // A band piece lies inside its band's slice of the outline's box; so does each of its triangles.
  const double width = std::max(1.0, static_cast<double>(right->position.x - left->position.x));
  const float bandHeight = static_cast<float>(std::max(1.0, std::floor(kMaxAreaTimesTexel / largestTexel / width)));
  const float y0 = top->position.y, y1 = bottom->position.y;
  if (y1 - y0 <= bandHeight) {
    addFan(outline, pieces);
    return pieces;
  }
  for (float from = y0; from < y1; from += bandHeight) addFan(band(outline, from, std::min(from + bandHeight, y1)), pieces);
  return pieces;
}

}  // namespace lumora::render
