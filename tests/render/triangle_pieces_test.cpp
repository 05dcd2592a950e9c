// Turned pictures on the software renderer: cut into pieces small enough for SDL's rasteriser,
// with nothing of the picture lost or drawn twice, and drawn whole at real screen sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/gui/draw_list.hpp"
#include "platform/media/media_resources.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/render/triangle_pieces.hpp"
#include "test_text.hpp"

namespace lumora::render {
namespace {

struct Turned {
  const char* name;
  Vec2 output;
  Rect rect;
  float degrees;
  Vec2 texture;
};

// The idle wiggle's picture at the size that crashed, and pictures turned over every edge.
const Turned kCases[] = {
    {"wiggle at 2048x1536", {2048, 1536}, {660, 250, 730, 860}, 1.7f, {849, 1000}},
    {"wiggle at 2732x2048", {2732, 2048}, {880, 333, 973, 1147}, -1.7f, {849, 1000}},
    {"over the left and top", {1920, 1080}, {-300, -200, 900, 800}, 20, {1024, 1024}},
    {"over the right and bottom", {1024, 768}, {700, 500, 700, 600}, -35, {512, 700}},
    {"larger than the output", {1920, 1080}, {-1000, -1000, 4000, 3000}, 5, {2048, 2048}},
    {"turned a quarter", {2048, 1536}, {100, 100, 1500, 1300}, 90, {3326, 1536}},
    {"wholly outside", {1024, 768}, {1100, 100, 300, 300}, 10, {256, 256}},
};

gui::Matrix turnAboutCentre(const Rect& r, float degrees) {
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  return gui::Matrix::translate(cx, cy) * gui::Matrix::rotate(degrees) * gui::Matrix::translate(-cx, -cy);
}

TrianglePieces piecesOf(const Turned& c) {
  const gui::Matrix m = turnAboutCentre(c.rect, c.degrees);
  const Rect& r = c.rect;
  const TexturedPoint corners[4] = {{m.apply({r.x, r.y}), {0, 0}},
                                    {m.apply({r.xMax(), r.y}), {1, 0}},
                                    {m.apply({r.xMax(), r.yMax()}), {1, 1}},
                                    {m.apply({r.x, r.yMax()}), {0, 1}}};
  return softwarePieces(corners, c.output, c.texture);
}

double cross(Vec2 a, Vec2 b, Vec2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

TEST(TrianglePieces, EveryTriangleStaysUnderTheRasterisersBound) {
  for (const Turned& c : kCases) {
    const TrianglePieces pieces = piecesOf(c);
    ASSERT_EQ(pieces.indices.size() % 3, 0u) << c.name;
    const double largestTexel = std::max(c.texture.x, c.texture.y);
    for (std::size_t i = 0; i < pieces.indices.size(); i += 3) {
      const Vec2 a = pieces.points[pieces.indices[i]].position, b = pieces.points[pieces.indices[i + 1]].position,
                 d = pieces.points[pieces.indices[i + 2]].position;
      // What the rasteriser multiplies: the texel by eight times the area in pixels.
      EXPECT_LT(std::fabs(cross(a, b, d)) * 4 * largestTexel, double(1u << 31)) << c.name << " triangle " << i / 3;
      for (const Vec2 p : {a, b, d}) {
        EXPECT_GE(p.x, 0) << c.name;
        EXPECT_LE(p.x, c.output.x) << c.name;
        EXPECT_GE(p.y, 0) << c.name;
        EXPECT_LE(p.y, c.output.y) << c.name;
      }
    }
  }
}

// Sampled on a grid off the pixel lattice: every point of the picture on the output lies in
// exactly one triangle, every point off it in none, and each corner keeps the texture fraction the
// transform gives it.
TEST(TrianglePieces, PiecesCoverThePictureOnTheOutputOnceWithItsTextureFractions) {
  for (const Turned& c : kCases) {
    const TrianglePieces pieces = piecesOf(c);
    const gui::Matrix toRect = turnAboutCentre(c.rect, c.degrees).inverse();
    int inside = 0;
    for (float y = 0.37f; y < c.output.y; y += 13.1f) {
      for (float x = 0.61f; x < c.output.x; x += 12.7f) {
        int covering = 0;
        for (std::size_t i = 0; i < pieces.indices.size(); i += 3)
          covering += inTriangle({x, y}, pieces.points[pieces.indices[i]].position,
                                 pieces.points[pieces.indices[i + 1]].position,
                                 pieces.points[pieces.indices[i + 2]].position);
        const bool onPicture = c.rect.contains(toRect.apply({x, y}));
        ASSERT_EQ(covering, onPicture ? 1 : 0) << c.name << " at " << x << ", " << y;
        inside += onPicture;
      }
    }
    if (std::string(c.name) != "wholly outside") {
      EXPECT_GT(inside, 100) << c.name;
    }
    for (const TexturedPoint& p : pieces.points) {
      const Vec2 local = toRect.apply(p.position);
      EXPECT_NEAR(p.uv.x, (local.x - c.rect.x) / c.rect.width, 1e-3) << c.name;
      EXPECT_NEAR(p.uv.y, (local.y - c.rect.y) / c.rect.height, 1e-3) << c.name;
    }
  }
}

TEST(TrianglePieces, ASmallTurnedPictureStaysTwoTrianglesAndOddCornersDrawNothing) {
  const TexturedPoint small[4] = {{{10, 10}, {0, 0}}, {{60, 14}, {1, 0}}, {{56, 64}, {1, 1}}, {{6, 60}, {0, 1}}};
  EXPECT_EQ(softwarePieces(small, {64, 64}, {64, 64}).indices.size(), 6u);
  TexturedPoint broken[4] = {{{10, 10}, {0, 0}}, {{NAN, 14}, {1, 0}}, {{56, 64}, {1, 1}}, {{6, 60}, {0, 1}}};
  EXPECT_TRUE(softwarePieces(broken, {64, 64}, {64, 64}).indices.empty());
  broken[1].position = {INFINITY, 14};
  EXPECT_TRUE(softwarePieces(broken, {64, 64}, {64, 64}).indices.empty());
}

// Played back on the software renderer at its real size: a picture red on its left half and green
// on its right lands where the transform puts it, over the edges too (under the sanitizers a
// read outside the texture fails here).
TEST(TrianglePieces, TurnedPicturesDrawWholeOnTheSoftwareRenderer) {
  for (const Turned& c : kCases) {
    const int tw = static_cast<int>(c.texture.x), th = static_cast<int>(c.texture.y);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect leftHalf{0, 0, tw / 2, th}, rightHalf{tw / 2, 0, tw - tw / 2, th};
    SDL_FillRect(s, &leftHalf, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &rightHalf, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    const auto picture = std::make_unique<media::SurfaceTexture>("halves", s);

    SoftwareTarget target{static_cast<int>(c.output.x), static_cast<int>(c.output.y)};
    testing::TestText text;
    FrameRenderer renderer{target.renderer(), text.rasterizer()};
    gui::QuadCommand quad;
    quad.texture = picture.get();
    quad.rect = c.rect;
    quad.transform = turnAboutCentre(c.rect, c.degrees);
    gui::DrawList list;
    list.commands.push_back(quad);
    renderer.draw({nullptr, nullptr, &list});

    const gui::Matrix& m = quad.transform;
    const Rect& r = c.rect;
    for (const float v : {0.1f, 0.5f, 0.9f}) {
      for (const auto& [u, colour] : {std::pair{0.2f, 0xff0000ffu}, std::pair{0.8f, 0x00ff00ffu}}) {
        const Vec2 p = m.apply({r.x + u * r.width, r.y + v * r.height});
        if (p.x < 0 || p.y < 0 || p.x >= c.output.x || p.y >= c.output.y) continue;
        EXPECT_EQ(target.pixel(static_cast<int>(p.x), static_cast<int>(p.y)), colour)
            << c.name << " at (" << u << ", " << v << ")";
      }
    }
  }
}

}  // namespace
}  // namespace lumora::render
