#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "fixtures.hpp"
#include "platform/media/media_resources.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/file_text.hpp"

namespace lumora::media {
namespace {

class MediaResourcesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<testing::TempFolder>("media");
    root = folder->path();
    // Opaque white with one fully transparent and one half transparent pixel.
    ASSERT_TRUE(testing::writePng(root / "UI/Home/Logo.png", 4, 4, 0xffffffff, {{{1, 2}, 0xff000000}, {{3, 0}, 0x00ff0080}}));
    ASSERT_TRUE(testing::writePng(root / "UI/scenes/other.png", 2, 3, 0x00ff00ff));
    testing::writeWav(root / "Sounds/Effects/advanceGame.ogg", 0.25);
    testing::writeWav(root / "Sounds/Background_Music.ogg", 1.5);
    std::ofstream(root / "Sounds/broken.ogg") << "not a sound";
    std::ofstream(root / "UI/broken.png") << "not a picture";
    std::ofstream(root / "Skin.JSON") << R"({"font":"x"})";
  }
  static void TearDownTestSuite() { folder.reset(); }

  static inline std::unique_ptr<testing::TempFolder> folder;
  static inline std::filesystem::path root;
  MediaResources resources{root};
};

TEST_F(MediaResourcesTest, LookUpIgnoresLetterCaseAndReturnsTheLoadedPicture) {
  const Texture* logo = resources.texture("UI/home/logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width(), 4);
  EXPECT_EQ(logo->height(), 4);
  // The file on disk is UI/Home/Logo.png. Both spellings must give the same pointer, or the
  // picture would be held twice under two keys.
  EXPECT_EQ(resources.texture("ui/HOME/Logo"), logo);
  EXPECT_EQ(resources.texture("UI/home/logo"), logo);
  EXPECT_EQ(resources.loadedTextures(), 1u);
  EXPECT_TRUE(resources.missing().empty());
}

TEST_F(MediaResourcesTest, PicturesKeepPerPixelOpacity) {
  const Texture* logo = resources.texture("UI/home/logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_FLOAT_EQ(logo->alphaAt(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(logo->alphaAt(1, 2), 0.0f);
  // The pixel was written as 0x00ff0080, and its low byte 0x80 is 128, so the opacity is about
  // 0.502.
  EXPECT_NEAR(logo->alphaAt(3, 0), 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(logo->alphaAt(2, 1), 1.0f);
  EXPECT_FALSE(static_cast<const SurfaceTexture*>(logo)->opaque());
  const auto* other = static_cast<const SurfaceTexture*>(resources.texture("UI/scenes/other"));
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->opaque());
  // One step outside each edge of the 4 x 4 picture reads as transparent rather than out of
  // bounds, so 4 is already outside.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) EXPECT_EQ(logo->alphaAt(x, y), 0.0f) << x << "," << y;
}

// A picture for hit tests reads the same opacity as one to draw, with no pixels kept; one to draw
// keeps its opacity when the renderer has its copy and its pixels go.
TEST_F(MediaResourcesTest, OpacityOutlivesThePixels) {
  MediaResources hitTests(root, false, PictureUse::HitTestsOnly);
  std::size_t copies = 0;
  for (const char* path : {"UI/home/logo", "UI/scenes/other"}) {
    const auto* drawn = static_cast<const SurfaceTexture*>(resources.texture(path));
    const auto* tested = static_cast<const SurfaceTexture*>(hitTests.texture(path));
    ASSERT_TRUE(drawn && tested) << path;
    ASSERT_NE(drawn->pixels(), nullptr) << path;
    EXPECT_EQ(tested->pixels(), nullptr) << path;
    EXPECT_EQ(tested->opaque(), drawn->opaque()) << path;
    resources.releasePixels({drawn});
    EXPECT_EQ(drawn->pixels(), nullptr) << path;
    copies += drawn->decodedBytes();
    EXPECT_EQ(resources.pictureBytes(), hitTests.pictureBytes() + copies) << path << ": the GPU copy besides the opacity";
    std::vector<std::uint8_t> again(drawn->decodedBytes());
    ASSERT_TRUE(drawn->decodePixelsInto(again.data(), drawn->width() * 4)) << path;
    for (int y = 0; y < drawn->height(); ++y)
      for (int x = 0; x < drawn->width(); ++x) {
        const float alpha = again[static_cast<std::size_t>((y * drawn->width() + x) * 4 + 3)] / 255.0f;
        EXPECT_EQ(drawn->alphaAt(x, y), alpha) << path << " " << x << "," << y;
        EXPECT_EQ(tested->alphaAt(x, y), alpha) << path << " " << x << "," << y;
      }
  }
}

// What the budget counts: each picture's opacity (4 x 4 logo: 16 bytes; the 2 x 3 picture is
// opaque), its pixels while kept and its GPU copy, both at the window's reduction; a picture for
// hit tests only holds its opacity alone.
TEST_F(MediaResourcesTest, TheBudgetCountsWhatThePicturesHold) {
  struct Case {
    const char* when;
    int reduction;
    bool pixelsReleased;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"whole, pixels kept", 0, false, 16 + 2 * 64 + 2 * 24},
      {"whole, the renderer has its copies", 0, true, 16 + 64 + 24},
      {"halved, pixels kept", 1, false, 16 + 2 * (2 * 2 * 4) + 2 * (1 * 2 * 4)},
      {"halved, the renderer has its copies", 1, true, 16 + 2 * 2 * 4 + 1 * 2 * 4},
      {"quartered, the renderer has its copies", 2, true, 16 + 4 + 4},
  };
  for (const Case& c : cases) {
    MediaResources drawn(root);
    drawn.setPictureReduction(c.reduction);
    const std::vector<const Texture*> pictures{drawn.texture("UI/home/logo"), drawn.texture("UI/scenes/other")};
    ASSERT_EQ(std::count(pictures.begin(), pictures.end(), nullptr), 0) << c.when;
    if (c.pixelsReleased) drawn.releasePixels(pictures);
    EXPECT_EQ(drawn.pictureBytes(), c.bytes) << c.when;
  }
  MediaResources hitTests(root, false, PictureUse::HitTestsOnly);
  hitTests.texture("UI/home/logo");
  hitTests.texture("UI/scenes/other");
  EXPECT_EQ(hitTests.pictureBytes(), 16u);
}

// For a window's reduction, a picture keeps its pixels shrunk, those loaded already too, while hit
// tests still read every pixel's opacity; a picture made in memory, with no file to decode it whole
// again from, keeps its pixels whole.
TEST_F(MediaResourcesTest, PicturesKeepTheirPixelsShrunkForTheWindowAndTheirOpacityWhole) {
  const auto* other = static_cast<const SurfaceTexture*>(resources.texture("UI/scenes/other"));
  ASSERT_TRUE(other && other->pixels());
  EXPECT_EQ(other->pixels()->w, 2);
  resources.setPictureReduction(1);
  EXPECT_EQ(other->pixelsReduction(), 1);
  EXPECT_EQ(other->pixels()->w, 1);
  EXPECT_EQ(other->pixels()->h, 2) << "an edge row makes a pixel of its own";

  const auto* logo = static_cast<const SurfaceTexture*>(resources.texture("UI/home/logo"));
  ASSERT_TRUE(logo && logo->pixels());
  EXPECT_EQ(logo->pixelsReduction(), 1);
  EXPECT_EQ(logo->pixels()->w, 2);
  EXPECT_EQ(logo->width(), 4);
  EXPECT_FLOAT_EQ(logo->alphaAt(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(logo->alphaAt(0, 2), 1.0f);

  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SurfaceTexture inMemory("made", made);
  inMemory.shrinkPixels(1);
  EXPECT_EQ(inMemory.pixels(), made);
  EXPECT_EQ(inMemory.pixelsReduction(), 0);
}

TEST_F(MediaResourcesTest, MissingPathsAreRecordedOnceInFirstAskedOrderAndDamagedOnesApart) {
  EXPECT_EQ(resources.texture("UI/none"), nullptr);
  EXPECT_EQ(resources.clip("Sounds/words/none"), nullptr);
  EXPECT_EQ(resources.texture("UI/none"), nullptr);
  EXPECT_EQ(resources.texture("UI/broken"), nullptr);  // there but not a picture
  EXPECT_EQ(resources.texture("UI/broken"), nullptr);
  EXPECT_EQ(resources.texture("Sounds/Effects/advanceGame"), nullptr);  // a sound is not a picture
  EXPECT_EQ(resources.missing(), (std::vector<std::string>{"UI/none", "Sounds/words/none", "Sounds/Effects/advanceGame"}));
  ASSERT_EQ(resources.damaged().size(), 1u) << "there, but not a picture";
  EXPECT_EQ(resources.damaged()[0].path, "UI/broken.png");
  EXPECT_EQ(resources.damaged()[0].problem, "is not a PNG picture");
}

// The PNG chunk checksum (CRC-32 over type and data), so a forged header passes the decoder's
// own check and only the size cap can stop it.
std::uint32_t chunkCrc(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied only when the bit shifted out was 1.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores its numbers with the highest byte first: 65535 becomes 00 00 ff ff. It overwrites
// four bytes in place, so the string must already reach past `at` + 3.
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// A picture whose header claims a size it does not have would make the decoder allocate 4 bytes a
// claimed pixel: it is refused before decoding, and listed as damaged.
TEST(MediaResourcesPictures, AnOversizedHeaderIsRefusedBeforeDecoding) {
  const testing::TempFolder root("media-oversized");
  ASSERT_TRUE(testing::writePng(root / "UI/small.png", 4, 4, 0xffffffff));
  const std::string png = testing::fileText(root / "UI/small.png");
  const struct {
    const char* name;
    std::uint32_t width, height;
  } claims[] = {{"huge", 65535, 65535}, {"wide", 8193, 1}, {"tall", 1, 8193}};
  for (const auto& claim : claims) {
    std::string forged = png;
    putBigEndian(forged, 16, claim.width);
    putBigEndian(forged, 20, claim.height);
    putBigEndian(forged, 29, chunkCrc(forged.substr(12, 17)));
    std::ofstream(root / "UI" / (std::string(claim.name) + ".png"), std::ios::binary) << forged;
  }
  std::ofstream(root / "UI/bitmap.png", std::ios::binary) << "BM not a PNG";

  MediaResources resources(root.path());
  ::testing::internal::CaptureStderr();
  for (const auto& claim : claims) EXPECT_EQ(resources.texture(std::string("UI/") + claim.name), nullptr) << claim.name;
  EXPECT_EQ(resources.texture("UI/bitmap"), nullptr);
  EXPECT_EQ(resources.texture("UI/huge"), nullptr);  // asked again: no second line
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("huge.png is 65535 x 65535 pixels, over the 8192 a side a picture may have: not loaded"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("bitmap.png is not a PNG picture"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;
  EXPECT_TRUE(resources.missing().empty()) << "they are there, only damaged";
  std::vector<std::string> damaged;
  for (const auto& d : resources.damaged()) damaged.push_back(d.path + ": " + d.problem);
  EXPECT_EQ(damaged, (std::vector<std::string>{
                         "UI/huge.png: is 65535 x 65535 pixels, over the 8192 a side a picture may have",
                         "UI/wide.png: is 8193 x 1 pixels, over the 8192 a side a picture may have",
                         "UI/tall.png: is 1 x 8193 pixels, over the 8192 a side a picture may have",
                         "UI/bitmap.png: is not a PNG picture"}));
  EXPECT_NE(resources.texture("UI/small"), nullptr);
}

TEST_F(MediaResourcesTest, ClipsReportTheirRealLengthInBothFolderSpellings) {
  const AudioClip* effect = resources.clip("Sounds/Effects/advanceGame");
  ASSERT_NE(effect, nullptr);
  // 0.25 s at 22050 Hz is cut to 5512 whole frames, about 0.24998 s, hence the tolerance.
  EXPECT_NEAR(effect->length(), 0.25, 0.001);
  EXPECT_EQ(effect->path(), "Sounds/Effects/advanceGame");
  // The clip keeps the path it was first asked by, and the other spelling finds that same object.
  EXPECT_EQ(resources.clip("Sounds/effects/advanceGame"), effect);
}

// The music is opened to stream, apart from the same file loaded whole; a file that is not a
// sound is damaged either way.
TEST_F(MediaResourcesTest, MusicStreamsWithItsRealLengthAndDamageIsReported) {
  const AudioClip* music = resources.music("Sounds/background_music");
  ASSERT_NE(music, nullptr);
  EXPECT_NE(dynamic_cast<const StreamedClip*>(music), nullptr);
  EXPECT_NEAR(music->length(), 1.5, 0.001);
  EXPECT_EQ(music->path(), "Sounds/background_music");
  EXPECT_EQ(resources.music("sounds/BACKGROUND_music"), music);
  const AudioClip* whole = resources.clip("Sounds/background_music");
  ASSERT_NE(dynamic_cast<const MixClip*>(whole), nullptr);
  EXPECT_NEAR(whole->length(), music->length(), 0.001);
  EXPECT_EQ(resources.loadedClips(), 2u);

  EXPECT_EQ(resources.music("Sounds/broken"), nullptr);
  EXPECT_EQ(resources.music("Sounds/none"), nullptr);
  ASSERT_EQ(resources.damaged().size(), 1u);
  EXPECT_EQ(resources.damaged()[0].path, "Sounds/broken.ogg");
  EXPECT_EQ(resources.missing(), std::vector<std::string>{"Sounds/none"});
}

TEST_F(MediaResourcesTest, BlankTextureIsOneTransparentPixel) {
  const Texture* blank = resources.blankTexture();
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->width(), 1);
  EXPECT_EQ(blank->height(), 1);
  EXPECT_EQ(blank->alphaAt(0, 0), 0.0f);
  EXPECT_EQ(resources.blankTexture(), blank);
}

TEST_F(MediaResourcesTest, ReadTextFindsPackFilesInAnyCase) {
  std::string text;
  // Unlike pictures and clips, text files are asked for with their extension, and its letter case
  // is ignored too.
  EXPECT_TRUE(resources.readText("skin.json", text));
  EXPECT_EQ(text, R"({"font":"x"})");
  EXPECT_FALSE(resources.readText("scene.json", text));
}

TEST_F(MediaResourcesTest, ReleaseKeepsWhatWasUsedSinceThePreviousRelease) {
  const Texture* logo = resources.texture("UI/home/logo");
  ASSERT_NE(resources.texture("UI/scenes/other"), nullptr);
  resources.releaseUnused();  // both were used since start: kept
  EXPECT_EQ(resources.loadedTextures(), 2u);
  EXPECT_EQ(resources.texture("UI/home/logo"), logo);
  resources.releaseUnused();  // only the logo was asked for again
  EXPECT_EQ(resources.loadedTextures(), 1u);
  EXPECT_EQ(resources.texture("ui/home/LOGO"), logo);
  // The request just above protects the logo through this release; with none in between, the next
  // one drops it.
  resources.releaseUnused();
  resources.releaseUnused();
  EXPECT_EQ(resources.loadedTextures(), 0u);
  // Asked for again after it went: loaded anew, not reported missing.
  const Texture* again = resources.texture("UI/scenes/other");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->height(), 3);
  EXPECT_TRUE(resources.missing().empty());
}

TEST_F(MediaResourcesTest, ReleaseKeepsTheStillPictureAndClipsOnChannels) {
  SceneObjects scene;
  SceneObject& still = scene.add("homeTemp");
  SceneObject& ui = scene.add("UI");
  testing::RecordingChannel channel;  // holds a clip, as the scene's channels do between plays
  ui.audioChannels.push_back(&channel);
  holdSceneObjects(resources, scene);

  still.mainTexture = resources.texture("UI/scenes/other");
  channel.setClip(resources.clip("Sounds/effects/advanceGame"));
  testing::RecordingChannel musicChannel;
  ui.audioChannels.push_back(&musicChannel);
  musicChannel.setClip(resources.music("Sounds/background_music"));
  ASSERT_NE(still.mainTexture, nullptr);
  ASSERT_NE(channel.clip(), nullptr);
  ASSERT_NE(musicChannel.clip(), nullptr);
  ASSERT_NE(resources.texture("UI/home/logo"), nullptr);
  ASSERT_NE(resources.music("Sounds/effects/advanceGame"), nullptr);  // streamed, on no channel
  for (int i = 0; i < 3; ++i) resources.releaseUnused();

  EXPECT_EQ(resources.loadedTextures(), 1u);  // the logo went, the still stayed
  EXPECT_EQ(resources.loadedClips(), 2u);     // the streamed effect went, the music stayed
  EXPECT_NEAR(musicChannel.clip()->length(), 1.5, 0.001);
  EXPECT_EQ(still.mainTexture->height(), 3);
  EXPECT_NEAR(channel.clip()->length(), 0.25, 0.001);
  EXPECT_EQ(resources.texture("UI/scenes/other"), still.mainTexture);

  still.mainTexture = nullptr;
  channel.setClip(nullptr);
  musicChannel.setClip(nullptr);
  resources.releaseUnused();  // the still was asked for again above
  resources.releaseUnused();
  EXPECT_EQ(resources.loadedTextures(), 0u);
  EXPECT_EQ(resources.loadedClips(), 0u);
}

// Building on an absent folder must not fail; requests simply come back null. The blank texture is
// still there because it does not come from the pack.
TEST(MediaResourcesFolder, AMissingPackFolderLoadsNothingAndRecordsIt) {
  MediaResources resources("/nonexistent/lumora-pack");
  EXPECT_EQ(resources.texture("UI/home/logo"), nullptr);
  EXPECT_EQ(resources.missing(), std::vector<std::string>{"UI/home/logo"});
  EXPECT_NE(resources.blankTexture(), nullptr);
}

}  // namespace
}  // namespace lumora::media
