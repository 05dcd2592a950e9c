#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/media/media_resources.hpp"
#include "platform/media/box_filter.hpp"
#include "platform/render/picture_reduction.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "test_text.hpp"
#include "tests/media/fixtures.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::render {
namespace {

using Pixel = std::array<Uint8, 4>;

TEST(PictureReduction, ThePowerOfTwoThatStillFillsTheDrawable) {
  struct Case {
    int drawableHeight;
    int reduction;
  };
  const Case cases[] = {
      {2160, 0}, {1536, 0}, {1080, 0}, {769, 0},  // more than half the canvas: full size
      {768, 1},  {600, 1},  {385, 1},             // a 1024x768 window: half
      {384, 2},  {100, 2},                        // a quarter at most
      {0, 0},                                     // no drawable yet
  };
  for (const Case& c : cases) EXPECT_EQ(pictureReduction(c.drawableHeight), c.reduction) << c.drawableHeight;
}

TEST(BoxReduce, AveragesBlocksWeightedByOpacityAndKeepsTheEdges) {
  // 3x3 pixels halved: one full block, two cut by an edge, the corner pixel alone.
  const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 255, 0, 0}, halfWhite{255, 255, 255, 128};
  const Pixel src[3][3] = {
      {red, blue, halfWhite},
      {blue, red, clear},
      {clear, halfWhite, red},
  };
  Pixel dst[2][2]{};
  media::boxReduce(&src[0][0][0], 3, 3, 3 * 4, 1, &dst[0][0][0], 2 * 4);
  EXPECT_EQ(dst[0][0], (Pixel{128, 0, 128, 255})) << "four opaque pixels averaged";
  EXPECT_EQ(dst[0][1], (Pixel{255, 255, 255, 64})) << "the clear pixel's green does not bleed in";
  EXPECT_EQ(dst[1][0], (Pixel{255, 255, 255, 64})) << "cut by the bottom edge";
  EXPECT_EQ(dst[1][1], red) << "the corner alone";

  const Pixel allClear[1][1]{clear};
  Pixel none{1, 1, 1, 1};
  media::boxReduce(&allClear[0][0][0], 1, 1, 4, 2, none.data(), 4);
  EXPECT_EQ(none, (Pixel{0, 0, 0, 0}));
}

// Red on the left half (columns 0 to width / 2 - 1), green on the right.
std::unique_ptr<media::SurfaceTexture> redGreenPicture(int width, int rows) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, rows, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < rows; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < width; ++x) {
      const Pixel p = x < width / 2 ? Pixel{255, 0, 0, 255} : Pixel{0, 255, 0, 255};
      std::copy(p.begin(), p.end(), row + x * 4);
    }
  }
  return std::make_unique<media::SurfaceTexture>("red-green", s);
}

// The same as a pack file: red on the left half, green on the right.
bool writeRedGreenPng(const std::filesystem::path& file, int width, int rows) {
  std::vector<std::pair<SDL_Point, std::uint32_t>> redLeft;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width / 2; ++x) redLeft.push_back({{x, y}, 0xff0000ffu});
  return testing::writePng(file, width, rows, 0x00ff00ffu, redLeft);
}

int textureWidth(SDL_Texture* texture) {
  int w = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
  return w;
}

TEST(PictureResolution, CopiesFitTheOutputAndAreUploadedAgainWhenItGrows) {
  SoftwareTarget target{8, 8};
  testing::TestText text;
  const auto picture = redGreenPicture(4, 4);
  struct Step {
    int outputHeight;
    int width;  // of the GPU copy
  };
  const Step steps[] = {
      {384, 1},   // a quarter
      {768, 2},   // grown: uploaded again at half
      {300, 2},   // shrunk: the half-size copy stays
      {1536, 4},  // full size
  };
  TextureCache fitted{target.renderer(), text.rasterizer(), PictureResolution::FitOutput};
  TextureCache full{target.renderer(), text.rasterizer()};
  for (const Step& s : steps) {
    fitted.fitOutput(s.outputHeight);
    full.fitOutput(s.outputHeight);
    EXPECT_EQ(textureWidth(fitted.picture(picture.get()).texture), s.width) << s.outputHeight;
    EXPECT_EQ(textureWidth(full.picture(picture.get()).texture), 4) << s.outputHeight << ": screenshots keep every pixel";
  }
  EXPECT_EQ(fitted.pictureCount(), 1u);
}

// Uploaded ahead in bands whose row counts are not whole blocks, a reduced picture still shows
// whole, its halves where they belong.
TEST(PictureResolution, AReducedPictureUploadedAheadInBandsShowsWhole) {
  SoftwareTarget target{64, 64};  // a quarter of the canvas height and less: reduced by 4
  testing::TestText text;
  FrameRenderer renderer{target.renderer(), text.rasterizer(), PictureResolution::FitOutput};
  renderer.draw({});
  const int width = 1001;  // bands of 1047 rows: not whole blocks of 4
  const int rows = static_cast<int>(TextureCache::kUploadAheadBytes / (width * 4)) * 5 / 2 + 3;
  const auto picture = redGreenPicture(width, rows);
  renderer.uploadAhead({picture.get()});
  renderer.uploadAhead({picture.get()});
  gui::DrawList list;
  gui::QuadCommand quad;
  quad.texture = picture.get();
  quad.rect = {0, 0, 64, 64};
  list.commands.push_back(quad);
  renderer.draw({nullptr, nullptr, &list});
  // Every row of the copy was uploaded, each in its place.
  for (int y : {0, 20, 40, 63}) {
    EXPECT_EQ(target.pixel(16, y), 0xff0000ffu) << y;
    EXPECT_EQ(target.pixel(48, y), 0x00ff00ffu) << y;
  }
}

// A pack picture whose pixels went once its copy was whole is decoded again, and shrunk, when the
// window grows past what its copy shows.
TEST(PictureResolution, APictureWhosePixelsWentIsDecodedAgainWhenTheWindowGrows) {
  testing::TempFolder folder("resolution");
  ASSERT_TRUE(writeRedGreenPng(folder.path() / "UI/halves.png", 8, 4));
  media::MediaResources pack(folder.path());
  const Texture* picture = pack.texture("UI/halves");
  ASSERT_TRUE(picture);
  SoftwareTarget target{8, 8};
  testing::TestText text;
  TextureCache fitted{target.renderer(), text.rasterizer(), PictureResolution::FitOutput};
  fitted.fitOutput(300);
  EXPECT_EQ(textureWidth(fitted.picture(picture).texture), 2);
  pack.releasePixels(fitted.takeUploaded());
  ASSERT_EQ(static_cast<const media::SurfaceTexture*>(picture)->pixels(), nullptr);

  fitted.fitOutput(768);
  SDL_Texture* grown = fitted.picture(picture).texture;
  ASSERT_EQ(textureWidth(grown), 4);
  SDL_RenderCopy(target.renderer(), grown, nullptr, nullptr);
  EXPECT_EQ(target.pixel(0, 4), 0xff0000ffu);
  EXPECT_EQ(target.pixel(7, 4), 0x00ff00ffu);
}

// The pack may keep a picture's pixels shrunk already (for the window it was decoded for): a copy
// of the same reduction takes them as they are, a smaller one shrinks them further, a larger one
// (the window grew) decodes the picture again. Each shows the picture whole, and the pack's pixels
// are of no more use afterwards.
TEST(PictureResolution, PixelsKeptShrunkAreUploadedAsTheyAreOrShrunkFurtherOrDecodedAgain) {
  testing::TempFolder folder("kept-shrunk");
  ASSERT_TRUE(writeRedGreenPng(folder.path() / "UI/halves.png", 16, 8));
  struct Case {
    int kept;          // reduction of the pixels the pack keeps
    int outputHeight;  // of the copy's window
    int copyWidth;
  };
  const Case cases[] = {{1, 768, 8}, {1, 384, 4}, {2, 768, 8}, {0, 1536, 16}, {2, 384, 4}};
  for (const Case& c : cases) {
    media::MediaResources pack(folder.path());
    pack.setPictureReduction(c.kept);
    const auto* picture = static_cast<const media::SurfaceTexture*>(pack.texture("UI/halves"));
    ASSERT_TRUE(picture && picture->pixels());
    ASSERT_EQ(picture->pixelsReduction(), c.kept);
    SoftwareTarget target{16, 16};
    testing::TestText text;
    TextureCache fitted{target.renderer(), text.rasterizer(), PictureResolution::FitOutput};
    fitted.fitOutput(c.outputHeight);
    SDL_Texture* copy = fitted.picture(picture).texture;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(textureWidth(copy), c.copyWidth) << c.kept << " " << c.outputHeight;
    SDL_RenderCopy(target.renderer(), copy, nullptr, nullptr);
    for (int y : {1, 8, 14}) {
      EXPECT_EQ(target.pixel(1, y), 0xff0000ffu) << c.kept << " " << c.outputHeight << " row " << y;
      EXPECT_EQ(target.pixel(14, y), 0x00ff00ffu) << c.kept << " " << c.outputHeight << " row " << y;
    }
    EXPECT_EQ(fitted.takeUploaded(), std::vector<const Texture*>{picture}) << c.kept << " " << c.outputHeight;
  }
}

}  // namespace
}  // namespace lumora::render
