#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/film.hpp"
#include "platform/film_frame.hpp"
#include "platform/media/media_resources.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "drawn_pictures.hpp"
#include "still_frame_film.hpp"
#include "test_text.hpp"
#include "tests/media/fixtures.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::render {
namespace {

constexpr Uint32 kBlack = 0x000000ff, kRed = 0xff0000ff, kGreen = 0x00ff00ff;

Uint8 red(Uint32 c) { return static_cast<Uint8>(c >> 24); }

class FrameRendererTest : public ::testing::Test {
 protected:
  void render(const gui::DrawList& list, const SceneObjects* scene = nullptr) {
    renderer.draw({scene, nullptr, &list});
  }
  // Counts pixels of the colour inside [x0, x1) x [y0, y1).
  int count(Uint32 colour, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += target.pixel(x, y) == colour;
    return n;
  }

  SoftwareTarget target{64, 64};
  testing::TestText text;
  FrameRenderer renderer{target.renderer(), text.rasterizer()};
  std::unique_ptr<media::SurfaceTexture> redTexture = solidTexture(2, 2, kRed);
};

TEST_F(FrameRendererTest, QuadLandsOnItsRectangleThroughTheTransform) {
  struct Case {
    const char* name;
    Rect rect;
    gui::Matrix transform;
    SDL_Rect expected;  // screen pixels covered
  };
  const Case cases[] = {
      {"identity", {10, 20, 30, 16}, {}, {10, 20, 30, 16}},
      {"translated", {0, 0, 8, 8}, gui::Matrix::translate(40, 4), {40, 4, 8, 8}},
      {"scaled then moved", {2, 3, 10, 5}, gui::Matrix::translate(4, 0) * gui::Matrix::scale(2, 2), {8, 6, 20, 10}},
  };
  for (const Case& c : cases) {
    gui::DrawList list;
    list.commands.push_back(quad(redTexture.get(), c.rect, c.transform));
    render(list);
    const SDL_Rect& e = c.expected;
    EXPECT_EQ(count(kRed, e.x, e.y, e.x + e.w, e.y + e.h), e.w * e.h) << c.name;
    EXPECT_EQ(count(kRed, 0, 0, 64, 64), e.w * e.h) << c.name << ": red outside the rectangle";
  }
}

// A rectangle millions or billions of pixels wide (a script's odd values) is drawn where it lies on
// the output, to its edge; the whole of it scaled at once would need gigabytes.
TEST_F(FrameRendererTest, AQuadFarLargerThanTheOutputShowsItsVisiblePart) {
  struct Case {
    Rect rect;
    int redFrom, redTo;  // columns
  };
  const Case cases[] = {
      {{32, 0, 4e9f, 64}, 32, 64},
      {{32 - 2e7f, 0, 2e7f, 64}, 0, 32},
      {{-2e9f, -2e9f, 4e9f, 4e9f}, 0, 64},
      {{100, 0, 4e9f, 64}, 0, 0},
  };
  for (const Case& c : cases) {
    gui::DrawList list;
    list.commands.push_back(quad(redTexture.get(), c.rect));
    render(list);
    const int width = c.redTo - c.redFrom;
    EXPECT_EQ(count(kRed, c.redFrom, 0, c.redTo, 64), width * 64) << c.rect.x;
    EXPECT_EQ(count(kRed, 0, 0, 64, 64), width * 64) << c.rect.x << ": red outside the rectangle";
  }
}

// A 30 x 30 frame picture, a red ring 10 wide around a green middle, nine-sliced by its border
// onto 60 x 40: the ring keeps its 10 pixels; stretched whole it would be 20 wide and 13 high.
TEST_F(FrameRendererTest, ANineSlicedQuadKeepsItsBorderAtItsOwnSize) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  const SDL_Rect middle{10, 10, 10, 10};
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  const media::SurfaceTexture frame("frame", s);
  gui::DrawList list;
  gui::QuadCommand q = quad(&frame, {2, 2, 60, 40});
  q.border = {10, 10, 10, 10};
  list.commands.push_back(q);
  render(list);
  EXPECT_EQ(count(kRed, 2, 2, 12, 42), 400) << "left edge";
  EXPECT_EQ(count(kRed, 52, 2, 62, 42), 400) << "right edge";
  EXPECT_EQ(count(kRed, 12, 2, 52, 12), 400) << "top edge";
  EXPECT_EQ(count(kGreen, 12, 12, 52, 32), 800) << "the middle stretches";
}

TEST_F(FrameRendererTest, RotationTurnsAboutThePivot) {
  // A bar 20 wide, 4 high centred on (32, 32), turned a quarter about its centre: 4 wide, 20 high.
  const gui::Matrix turn = gui::Matrix::translate(32, 32) * gui::Matrix::rotate(90) * gui::Matrix::translate(-32, -32);
  gui::DrawList list;
  list.commands.push_back(quad(redTexture.get(), {22, 30, 20, 4}, turn));
  render(list);
  EXPECT_EQ(count(kRed, 30, 22, 34, 42), 80);
  EXPECT_EQ(count(kRed, 0, 0, 64, 64), 80);
  EXPECT_EQ(target.pixel(24, 32), kBlack);  // where the unturned bar would be
}

TEST_F(FrameRendererTest, TintScalesColourAndOpacity) {
  const auto white = solidTexture(1, 1, 0xffffffff);
  gui::DrawList list;
  list.commands.push_back(quad(white.get(), {0, 0, 32, 32}, {}, {1, 1, 1, 0.5f}));
  list.commands.push_back(quad(white.get(), {32, 0, 32, 32}, {}, {0, 1, 0, 1}));
  list.commands.push_back(quad(white.get(), {0, 32, 32, 32}, {}, {1, 1, 1, 0}));
  render(list);
  const Uint32 half = target.pixel(10, 10);
  EXPECT_NEAR(red(half), 128, 2);
  EXPECT_EQ(half >> 8 & 0xff, half >> 24);  // grey: white at half opacity over black
  EXPECT_EQ(target.pixel(40, 10), kGreen);
  EXPECT_EQ(target.pixel(10, 40), kBlack);
}

TEST_F(FrameRendererTest, TransparentPixelsShowWhatLiesBeneath) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  auto* p = static_cast<Uint8*>(s->pixels);
  const Uint8 pixels[8] = {0, 255, 0, 255, 0, 0, 255, 0};  // green, then blue with no opacity
  std::copy(pixels, pixels + 8, p);
  media::SurfaceTexture holed("holed", s);
  ASSERT_FALSE(holed.opaque());
  gui::DrawList list;
  list.commands.push_back(quad(redTexture.get(), {0, 0, 64, 64}));  // opaque: copied unblended
  list.commands.push_back(quad(&holed, {0, 0, 64, 32}));
  render(list);
  EXPECT_EQ(target.pixel(10, 10), kGreen);
  EXPECT_EQ(target.pixel(50, 10), kRed);
  EXPECT_EQ(target.pixel(50, 50), kRed);
}

TEST_F(FrameRendererTest, ClipRectanglesNestAndPop) {
  gui::DrawList list;
  list.commands.push_back(gui::ClipPush{{0, 0, 32, 64}});
  list.commands.push_back(quad(redTexture.get(), {0, 0, 64, 16}));
  list.commands.push_back(gui::ClipPush{{0, 0, 0, 0}});  // an empty clip hides everything under it
  list.commands.push_back(quad(redTexture.get(), {0, 16, 64, 16}));
  list.commands.push_back(gui::ClipPop{});
  list.commands.push_back(quad(redTexture.get(), {0, 32, 64, 8}));
  list.commands.push_back(gui::ClipPop{});
  list.commands.push_back(quad(redTexture.get(), {0, 48, 64, 8}));
  render(list);
  EXPECT_EQ(count(kRed, 0, 0, 64, 16), 32 * 16);
  EXPECT_EQ(count(kRed, 0, 16, 64, 32), 0);
  EXPECT_EQ(count(kRed, 0, 32, 64, 40), 32 * 8);
  EXPECT_EQ(count(kRed, 0, 48, 64, 56), 64 * 8);
}

TEST_F(FrameRendererTest, MissingTextureDrawsNothing) {
  gui::DrawList list;
  list.commands.push_back(quad(nullptr, {0, 0, 64, 64}));
  render(list);
  EXPECT_EQ(count(kBlack, 0, 0, 64, 64), 64 * 64);
}

// The widest run of lit pixels in a row band, a measure of how large the text came out.
int litWidth(const SoftwareTarget& t, int y0, int y1) {
  int left = 1 << 30, right = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < t.surface()->w; ++x)
      if (red(t.pixel(x, y)) > 100) left = std::min(left, x), right = std::max(right, x);
  return right < 0 ? 0 : right - left + 1;
}

TEST(FrameRendererText, TextIsRasterisedAtItsOnScreenSizeAndCached) {
  SoftwareTarget target{400, 100};
  testing::TestText text;
  FrameRenderer renderer{target.renderer(), text.rasterizer()};
  auto run = [](float scale) {
    gui::TextCommand t;
    t.text = "cat sat";
    t.font = testing::kTestFont;
    t.size = 20;
    t.rect = {5, 5, 100, 30};
    t.transform = gui::Matrix::scale(scale, scale);
    t.color = {1, 0, 0, 1};
    gui::DrawList list;
    list.commands.push_back(t);
    return list;
  };
  const gui::DrawList normal = run(1), doubled = run(2);
  renderer.draw({nullptr, nullptr, &normal});
  const int small = litWidth(target, 0, 100);
  renderer.draw({nullptr, nullptr, &doubled});
  const int large = litWidth(target, 0, 100);
  ASSERT_GT(small, 30);
  EXPECT_NEAR(large, 2 * small, 4);
  EXPECT_EQ(text.rasterised, 2);  // one raster per on-screen size
  renderer.draw({nullptr, nullptr, &doubled});
  EXPECT_EQ(text.rasterised, 2);
  EXPECT_EQ(renderer.cache().textCount(), 2u);
  for (int i = 0; i <= TextureCache::kKeepFrames + 1; ++i) renderer.draw({nullptr, nullptr, &doubled});
  EXPECT_EQ(renderer.cache().textCount(), 1u);  // the size no longer drawn was dropped
}

// A picture's GPU copy lives as long as the picture, drawn or not, and a picture loaded later at
// the same address is uploaded afresh.
TEST_F(FrameRendererTest, PictureCopyLivesAsLongAsThePicture) {
  gui::DrawList page;
  page.commands.push_back(quad(redTexture.get(), {0, 0, 64, 64}));
  const gui::DrawList nothing;
  render(page);
  for (int i = 0; i <= TextureCache::kKeepFrames + 1; ++i) render(nothing);
  EXPECT_EQ(renderer.cache().pictureCount(), 1u) << "out of sight, still loaded: kept";

  // Freed and another picture made in its place: whichever address it gets, the red copy is not reused.
  redTexture.reset();
  render(nothing);
  EXPECT_EQ(renderer.cache().pictureCount(), 0u) << "freed: its copy went with it";
  std::unique_ptr<media::SurfaceTexture> green = solidTexture(2, 2, kGreen);
  page.commands[0] = quad(green.get(), {0, 0, 64, 64});
  render(page);
  EXPECT_EQ(count(kGreen, 0, 0, 64, 64), 64 * 64);
}

// A picture uploaded ahead a band at a time shows whole when first drawn, rows not yet sent included.
TEST_F(FrameRendererTest, APictureUploadedAheadInBandsShowsWhole) {
  const int rows = static_cast<int>(TextureCache::kUploadAheadBytes / (64 * 4)) * 5 / 2;  // two and a half calls
  std::unique_ptr<media::SurfaceTexture> tall = solidTexture(64, rows, kGreen);
  renderer.uploadAhead({tall.get(), redTexture.get()});
  renderer.uploadAhead({tall.get(), redTexture.get()});
  gui::DrawList list;
  list.commands.push_back(quad(tall.get(), {0, 0, 64, 32}));
  list.commands.push_back(quad(redTexture.get(), {0, 32, 64, 32}));
  render(list);
  EXPECT_EQ(count(kGreen, 0, 0, 64, 32), 64 * 32);
  EXPECT_EQ(count(kRed, 0, 32, 64, 64), 64 * 32);
  EXPECT_EQ(renderer.cache().pictureCount(), 2u);
  EXPECT_EQ(renderer.takeUploaded(), (std::vector<const Texture*>{tall.get(), redTexture.get()}));
}

// A pack picture draws the same from the pixels it kept as from pixels decoded again for the copy:
// one loaded for hit tests only, or one whose pixels went once another renderer had its copy.
TEST_F(FrameRendererTest, APackPictureDrawsTheSameWhetherItsPixelsWereKeptOrNot) {
  testing::TempFolder folder("render");
  ASSERT_TRUE(testing::writePng(folder.path() / "UI/half.png", 4, 2, kGreen, {{{0, 0}, kRed}, {{1, 0}, kRed}, {{0, 1}, kRed}, {{1, 1}, kRed}}));
  media::MediaResources drawnPack(folder.path());
  media::MediaResources hitTestPack(folder.path(), false, media::PictureUse::HitTestsOnly);
  const Texture* drawn = drawnPack.texture("UI/half");
  const Texture* tested = hitTestPack.texture("UI/half");
  ASSERT_TRUE(drawn && tested);
  const auto expectHalves = [this](FrameRenderer& by, const Texture* picture, const char* name) {
    gui::DrawList list;
    list.commands.push_back(quad(picture, {0, 0, 64, 64}));
    by.draw({nullptr, nullptr, &list});
    // Sampled smoothly between the two middle pixels' centres, 16 screen pixels each side of them.
    EXPECT_EQ(count(kRed, 0, 0, 24, 64), 24 * 64) << name;
    EXPECT_EQ(count(kGreen, 40, 0, 64, 64), 24 * 64) << name;
  };
  expectHalves(renderer, tested, "hit tests only");
  EXPECT_TRUE(renderer.takeUploaded().empty()) << "it kept no pixels to let go";

  expectHalves(renderer, drawn, "kept pixels");
  EXPECT_EQ(renderer.takeUploaded(), std::vector<const Texture*>{drawn});
  drawnPack.releasePixels({drawn});
  EXPECT_EQ(static_cast<const media::SurfaceTexture*>(drawn)->pixels(), nullptr);
  expectHalves(renderer, drawn, "the copy made already");
  FrameRenderer another{target.renderer(), text.rasterizer()};
  expectHalves(another, drawn, "decoded again for another renderer");
}

// A picture whose file no longer decodes is tried once a frame, however often the frame asks for
// it (a covering layer is looked at before it is drawn), and again in the next frame.
TEST_F(FrameRendererTest, APictureThatWillNotDecodeIsTriedOnceAFrame) {
  testing::TempFolder folder("render");
  ASSERT_TRUE(testing::writePng(folder.path() / "UI/page.png", 4, 4, kGreen, {}));
  media::MediaResources pack(folder.path(), false, media::PictureUse::HitTestsOnly);
  auto* page = const_cast<media::SurfaceTexture*>(static_cast<const media::SurfaceTexture*>(pack.texture("UI/page")));
  ASSERT_TRUE(page && page->opaque());
  std::ofstream(folder.path() / "UI/page.png", std::ios::binary) << "no longer a picture";
  int tries = 0;
  page->whenDamaged([&](const std::string&) { ++tries; });
  gui::DrawList list;
  list.commands.push_back(quad(page, {0, 0, 64, 64}));  // over the whole output: a covering layer
  list.commands.push_back(quad(page, {0, 0, 32, 32}));
  render(list);
  EXPECT_EQ(tries, 1);
  render(list);
  EXPECT_EQ(tries, 2);
}

class ScenePictureTest : public ::testing::Test {
 protected:
  ScenePictureTest() {
    still.localScale = film.localScale = {25, 11.60803f, 0.96f};
    still.mainTexture = green.get();
    film.film = &player;
  }
  void render() { renderer.draw({&scene, nullptr, nullptr}); }
  bool filmShown() const { return red(target.pixel(400, 150)) > 200; }

  // 800 x 300 is wider than the page: scale 300/1536, canvas offset 200 px. The picture
  // rectangle (-820, 0, 3688, 1536) spans x 39.8 to 760.2 on screen.
  SoftwareTarget target{800, 300};
  testing::TestText text;
  FrameRenderer renderer{target.renderer(), text.rasterizer()};
  std::unique_ptr<media::SurfaceTexture> green = solidTexture(4, 4, kGreen);
  SceneObjects scene;
  SceneObject& still = scene.add("homeTemp");
  SceneObject& film = scene.add("VideoManager");
  StillFrameFilm player;
};

TEST_F(ScenePictureTest, StillFillsThePagePictureRectangle) {
  film.localPosition = {0, -1000, 9.99f};
  render();
  EXPECT_EQ(target.pixel(400, 150), kGreen);
  EXPECT_EQ(target.pixel(42, 1), kGreen);
  EXPECT_EQ(target.pixel(758, 298), kGreen);
  EXPECT_EQ(target.pixel(37, 150), kBlack);
  EXPECT_EQ(target.pixel(763, 150), kBlack);
}

TEST_F(ScenePictureTest, FilmCoversTheStillOnlyWhenInViewOnAndDecoded) {
  struct Case {
    const char* name;
    float y;
    bool rendererOn;
    std::int64_t frameIndex;
    bool shown;
  };
  const Case cases[] = {
      {"in view", 0, true, 0, true},
      {"parked", -1000, true, 0, false},
      {"renderer off", 0, false, 0, false},
      {"nothing decoded", 0, true, -1, false},
  };
  for (const Case& c : cases) {
    film.localPosition = {0, c.y, 9.99f};
    film.rendererEnabled = c.rendererOn;
    player.frame.index = c.frameIndex;
    render();
    EXPECT_EQ(filmShown(), c.shown) << c.name;
    if (!c.shown) {
      EXPECT_EQ(target.pixel(400, 150), kGreen) << c.name;
    }
    EXPECT_EQ(target.pixel(37, 150), kBlack) << c.name;
  }
}

TEST_F(ScenePictureTest, FilmPictureIsUploadedWhenItsSerialChanges) {
  film.localPosition = {0, 0, 9.99f};
  player.frame.serial = 1;
  render();
  ASSERT_TRUE(filmShown());

  // A new film restarts at index 0 in the same buffer: only the serial tells the pictures apart.
  player.planes->y.assign(64, 16);
  render();
  EXPECT_TRUE(filmShown()) << "same serial: the uploaded picture stays";
  player.frame.serial = 2;
  render();
  EXPECT_FALSE(filmShown()) << "new serial: the dark picture is uploaded";
}

}  // namespace
}  // namespace lumora::render
