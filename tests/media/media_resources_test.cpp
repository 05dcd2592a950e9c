#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "fixtures.hpp"
#include "platform/media/media_resources.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/temp_folder.hpp"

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
  EXPECT_NEAR(logo->alphaAt(3, 0), 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(logo->alphaAt(2, 1), 1.0f);
  EXPECT_FALSE(static_cast<const SurfaceTexture*>(logo)->opaque());
  const auto* other = static_cast<const SurfaceTexture*>(resources.texture("UI/scenes/other"));
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->opaque());
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) EXPECT_EQ(logo->alphaAt(x, y), 0.0f) << x << "," << y;
}

TEST_F(MediaResourcesTest, MissingPathsAreRecordedOnceInFirstAskedOrder) {
  EXPECT_EQ(resources.texture("UI/none"), nullptr);
  EXPECT_EQ(resources.clip("Sounds/words/none"), nullptr);
  EXPECT_EQ(resources.texture("UI/none"), nullptr);
  EXPECT_EQ(resources.texture("UI/broken"), nullptr);  // there but not a picture
  EXPECT_EQ(resources.texture("UI/broken"), nullptr);
  EXPECT_EQ(resources.texture("Sounds/Effects/advanceGame"), nullptr);  // a sound is not a picture
  EXPECT_EQ(resources.missing(),
            (std::vector<std::string>{"UI/none", "Sounds/words/none", "UI/broken", "Sounds/Effects/advanceGame"}));
}

TEST_F(MediaResourcesTest, ClipsReportTheirRealLengthInBothFolderSpellings) {
  const AudioClip* effect = resources.clip("Sounds/Effects/advanceGame");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->length(), 0.25, 0.001);
  EXPECT_EQ(effect->path(), "Sounds/Effects/advanceGame");
  EXPECT_EQ(resources.clip("Sounds/effects/advanceGame"), effect);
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
  ASSERT_NE(still.mainTexture, nullptr);
  ASSERT_NE(channel.clip(), nullptr);
  ASSERT_NE(resources.texture("UI/home/logo"), nullptr);
  for (int i = 0; i < 3; ++i) resources.releaseUnused();

  EXPECT_EQ(resources.loadedTextures(), 1u);  // the logo went, the still stayed
  EXPECT_EQ(resources.loadedClips(), 1u);
  EXPECT_EQ(still.mainTexture->height(), 3);
  EXPECT_NEAR(channel.clip()->length(), 0.25, 0.001);
  EXPECT_EQ(resources.texture("UI/scenes/other"), still.mainTexture);

  still.mainTexture = nullptr;
  channel.setClip(nullptr);
  resources.releaseUnused();  // the still was asked for again above
  resources.releaseUnused();
  EXPECT_EQ(resources.loadedTextures(), 0u);
  EXPECT_EQ(resources.loadedClips(), 0u);
}

TEST(MediaResourcesFolder, AMissingPackFolderLoadsNothingAndRecordsIt) {
  MediaResources resources("/nonexistent/lumora-pack");
  EXPECT_EQ(resources.texture("UI/home/logo"), nullptr);
  EXPECT_EQ(resources.missing(), std::vector<std::string>{"UI/home/logo"});
  EXPECT_NE(resources.blankTexture(), nullptr);
}

}  // namespace
}  // namespace lumora::media
