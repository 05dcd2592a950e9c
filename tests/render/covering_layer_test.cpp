/*
 * Checks the search for the last draw command that hides everything beneath it, and what the
 * renderer does with the answer. The first two tests run the search alone on hand-built draw lists
 * and compare the index it returns. The other two draw on a software target, then read pixels back
 * and count the renderer's cached pictures, so they show both that nothing visible is dropped and
 * that hidden pictures still get their copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "platform/media/media_resources.hpp"
#include "platform/render/covering_layer.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "drawn_pictures.hpp"
#include "test_text.hpp"

namespace lumora::render {
namespace {

// Packed as RGBA with red in the top byte, the same order in which the target's pixels are read
// back below.
constexpr Uint32 kRed = 0xff0000ff, kGreen = 0x00ff00ff;
constexpr Vec2 kOutput{64, 48};

const Rect kWhole{0, 0, kOutput.x, kOutput.y};

// Owns the textures that the quads point to by raw pointer, so it has to outlive every draw list
// built from it.
struct Pictures {
  std::unique_ptr<media::SurfaceTexture> green = solidTexture(2, 2, kGreen);
  std::unique_ptr<media::SurfaceTexture> red = solidTexture(2, 2, kRed);
  std::unique_ptr<media::SurfaceTexture> seeThrough = solidTexture(2, 2, 0xff000080);
  // A quad without a picture is never opaque. The unchecked cast holds because each texture used
  // in these tests is a SurfaceTexture.
  OpaquePicture opaque = [](const Texture* t) { return t && static_cast<const media::SurfaceTexture*>(t)->opaque(); };
};

// Over a green picture at the back, one more command (or clip around it) that may or may not hide it.
struct Case {
  const char* name;
  std::vector<gui::DrawCommand> top;
  bool hidesTheBack;
};

std::vector<Case> cases(const Pictures& p) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  gui::QuadCommand sliced = quad(p.red.get(), kWhole);
  sliced.border = {1, 1, 1, 1};
  // Several rows fill the output on purpose, so that one property alone decides. The turned quad
  // spans -40 to 104 by -40 to 88 and still covers 64 x 48 after 3 degrees; the mirrored one lands
  // exactly on 0 to 64; the clip is as large as the output. All three must still count as not
  // covering. The NaN row matters because ordered comparisons with NaN are false, which a
  // carelessly turned bounds test would take for a pass.
  return {
      {"an opaque picture over the whole output", {quad(p.red.get(), kWhole)}, true},
      {"larger than the output, off every edge", {quad(p.red.get(), {-10.5f, -3, 90, 60})}, true},
      {"scaled onto the output", {quad(p.red.get(), {0, 0, 32, 24}, gui::Matrix::scale(2, 2))}, true},
      {"a pixel short on the right", {quad(p.red.get(), {0, 0, 63, 48})}, false},
      {"half a pixel short at the bottom", {quad(p.red.get(), {0, 0, 64, 47.5f})}, false},
      {"with transparent pixels", {quad(p.seeThrough.get(), kWhole)}, false},
      {"at half opacity", {quad(p.red.get(), kWhole, {}, {1, 1, 1, 0.5f})}, false},
      {"tinted but opaque", {quad(p.red.get(), kWhole, {}, {0.5f, 1, 1, 1})}, true},
      {"turned a little", {quad(p.red.get(), {-40, -40, 144, 128}, gui::Matrix::rotate(3))}, false},
      {"mirrored", {quad(p.red.get(), {-64, 0, 64, 48}, gui::Matrix::scale(-1, 1))}, false},
      {"nine-sliced", {sliced}, false},
      {"inside a clip", {gui::ClipPush{{0, 0, 64, 48}}, quad(p.red.get(), kWhole), gui::ClipPop{}}, false},
      {"after a clip closed", {gui::ClipPush{{0, 0, 8, 8}}, gui::ClipPop{}, quad(p.red.get(), kWhole)}, true},
      {"with no picture", {quad(nullptr, kWhole)}, false},
      {"at a position that is not a number", {quad(p.red.get(), {nan, 0, 64, 48})}, false},
  };
}

TEST(CoveringLayer, OnlyAnUprightOpaquePictureOverTheWholeOutsideAnyClipCovers) {
  const Pictures p;
  for (const Case& c : cases(p)) {
    gui::DrawList list;
    list.commands.push_back(quad(p.green.get(), kWhole));
    list.commands.insert(list.commands.end(), c.top.begin(), c.top.end());
    const std::optional<std::size_t> cover = lastCoveringCommand(list, kOutput, p.opaque);
    if (c.hidesTheBack) {
      // In the rows that hide the back the covering quad comes last, even after a closed clip,
      // where it has index 3 of 4 commands.
      EXPECT_EQ(cover, list.commands.size() - 1) << c.name;
    } else {
      // The green quad covers the output itself, so a rejected top gives index 0 rather than no
      // answer.
      EXPECT_EQ(cover, std::optional<std::size_t>(0)) << c.name << ": only the green picture at the back covers";
    }
  }
}

TEST(CoveringLayer, TheLastOfSeveralCoversIsTheOneThatCounts) {
  const Pictures p;
  gui::DrawList list;
  // Red at 0 and green at 1 both cover; the see-through quad at 2 does not, so the answer is 1.
  list.commands = {quad(p.red.get(), kWhole), quad(p.green.get(), kWhole), quad(p.seeThrough.get(), kWhole)};
  EXPECT_EQ(lastCoveringCommand(list, kOutput, p.opaque), std::optional<std::size_t>(1));
  // Leaves just the see-through quad, so nothing covers and the result is empty.
  list.commands.erase(list.commands.begin(), list.commands.begin() + 2);
  EXPECT_EQ(lastCoveringCommand(list, kOutput, p.opaque), std::nullopt);
}

// On the renderer: a back that the top layer leaves to see still shows; one it hides keeps its GPU
// copy all the same, ready for when it shows again.
TEST(CoveringLayer, TheRendererLeavesOutOnlyWhatIsHidden) {
  const Pictures p;
  // Read from right to left: the middle goes to the origin, turns there and goes back. The quad
  // stays centred, but its corners swing off those of the output and bare pixel (0, 0).
  const gui::Matrix turnAboutTheMiddle =
      gui::Matrix::translate(32, 24) * gui::Matrix::rotate(3) * gui::Matrix::translate(-32, -24);
  struct Drawn {
    const char* name;
    std::vector<gui::DrawCommand> top;
    // Each point lies where the top leaves the back to see: column 63 beside a quad that ends at
    // 63, or x = 50 beyond a clip that ends at 32. Under a see-through top any point would do.
    std::optional<SDL_Point> backShowsAt;  // none: the back is hidden
  };
  const Drawn cases[] = {
      {"covered", {quad(p.red.get(), {-10.5f, -3, 90, 60})}, std::nullopt},
      {"a pixel short on the right", {quad(p.red.get(), {0, 0, 63, 48})}, SDL_Point{63, 20}},
      {"with transparent pixels", {quad(p.seeThrough.get(), kWhole)}, SDL_Point{20, 20}},
      {"at half opacity", {quad(p.red.get(), kWhole, {}, {1, 1, 1, 0.5f})}, SDL_Point{20, 20}},
      {"turned about its middle", {quad(p.red.get(), kWhole, turnAboutTheMiddle)}, SDL_Point{0, 0}},
      {"clipped to the left half", {gui::ClipPush{{0, 0, 32, 48}}, quad(p.red.get(), kWhole), gui::ClipPop{}},
       SDL_Point{50, 20}},
  };
  for (const Drawn& c : cases) {
    // A new target and renderer for each row, so the picture count below starts from nothing.
    SoftwareTarget target{static_cast<int>(kOutput.x), static_cast<int>(kOutput.y)};
    testing::TestText text;
    FrameRenderer renderer{target.renderer(), text.rasterizer()};
    gui::DrawList list;
    list.commands.push_back(quad(p.green.get(), kWhole));
    list.commands.insert(list.commands.end(), c.top.begin(), c.top.end());
    renderer.draw({nullptr, nullptr, &list});
    if (c.backShowsAt) {
      // Picks out the green byte. Under a half-opaque red the green back comes to about 127 of
      // 255, so a limit of 100 accepts both a blended and a bare back.
      const Uint32 seen = target.pixel(c.backShowsAt->x, c.backShowsAt->y);
      EXPECT_GT(seen >> 16 & 0xff, 100u) << c.name << ": the green back should show at its point";
    } else {
      EXPECT_EQ(target.pixel(0, 0), kRed) << c.name;
      EXPECT_EQ(target.pixel(63, 47), kRed) << c.name;
      // Two pictures, red and the hidden green: skipping the drawing must not skip the upload.
      EXPECT_EQ(renderer.cache().pictureCount(), 2u) << c.name << ": the hidden picture has no copy";
    }
  }
}

// The still behind a scene page and the clear to black are hidden by a page picture over the
// whole output, and a film over the whole output hides the still.
TEST(CoveringLayer, APagePictureHidesTheStillBehindIt) {
  const Pictures p;
  SoftwareTarget target{static_cast<int>(kOutput.x), static_cast<int>(kOutput.y)};
  testing::TestText text;
  FrameRenderer renderer{target.renderer(), text.rasterizer()};
  SceneObjects scene;
  SceneObject& still = scene.add("homeTemp");
  still.localScale = {25, 11.60803f, 0.96f};
  still.mainTexture = p.green.get();
  gui::DrawList page;
  page.commands.push_back(quad(p.red.get(), kWhole));
  renderer.draw({&scene, nullptr, &page});
  EXPECT_EQ(target.pixel(10, 10), kRed);
  EXPECT_EQ(renderer.cache().pictureCount(), 2u) << "the still has no copy ready under the page";

  // The same renderer draws again with an empty page, so the still has to come back once nothing
  // covers it.
  page.commands.clear();
  renderer.draw({&scene, nullptr, &page});
  EXPECT_EQ(target.pixel(10, 10), kGreen) << "without the page the still shows";
}

}  // namespace
}  // namespace lumora::render
