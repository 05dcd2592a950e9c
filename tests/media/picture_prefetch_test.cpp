// Decoding ahead by the scene setup's plan, and the device's reclaim within the picture budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "fixtures.hpp"
#include "platform/media/media_resources.hpp"
#include "tests/support/stand_ins.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::media {
namespace {

class PicturePrefetch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = std::make_unique<testing::TempFolder>("prefetch");
    const std::filesystem::path root = folder->path();
    // A page with its objects, the next page, and a file in the plan that is not a picture.
    for (const char* name : {"UI/scenes/One/background-bw.png", "UI/scenes/one/cat-bw-spelling.png",
                             "UI/scenes/one/cat-color-spelling.png", "UI/scenes/two/background-bw.png",
                             "UI/scenes/two/dog-bw-spelling.png", "Stills/one.png"})
      ASSERT_TRUE(testing::writePng(root / name, 16, 8, 0x336699ff, {{{3, 2}, 0x00000000}}));
    std::ofstream(root / "UI/scenes/two/broken-bw-scene.png") << "not a picture";
  }
  static void TearDownTestSuite() { folder.reset(); }

  void SetUp() override {
    resources.setPrefetchPlan({{"UI/scenes/one/background-bw", {"Stills/one", "ui/scenes/ONE/*-color-*"}},
                               {"Stills/one", {"UI/scenes/two/*-bw", "UI/scenes/two/*-bw-*", "UI/nowhere/*"}}});
    resources.setLoadObserver([this](const std::string& path, double, bool ahead) { loads.emplace_back(path, ahead); });
  }

  void waitForDecoding() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (resources.prefetchedPicturesDone() < resources.prefetchedPictures() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  static inline std::unique_ptr<testing::TempFolder> folder;
  MediaResources resources{folder->path()};
  std::vector<std::pair<std::string, bool>> loads;  // path as asked, decoded ahead
};

TEST_F(PicturePrefetch, APageDecodesWhatItsPlanNamesAheadAndHandsItOverOnAsking) {
  ASSERT_NE(resources.texture("UI/scenes/one/background-bw"), nullptr);
  EXPECT_EQ(resources.prefetchedPictures(), 2u) << "the still and the one colour picture";
  waitForDecoding();
  const Texture* colour = resources.texture("UI/scenes/one/cat-color-spelling");
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->width(), 16);
  EXPECT_EQ(colour->alphaAt(3, 2), 0.0f);
  EXPECT_EQ(colour->alphaAt(4, 2), 1.0f);
  EXPECT_EQ(colour->path(), "UI/scenes/one/cat-color-spelling");
  EXPECT_EQ(resources.texture("UI/scenes/one/cat-color-spelling"), colour);
  EXPECT_EQ(resources.prefetchedPictures(), 1u);
  EXPECT_EQ(loads.back(), (std::pair<std::string, bool>{"UI/scenes/one/cat-color-spelling", true}));
  EXPECT_FALSE(loads.front().second) << "the page itself was decoded when asked for";
  EXPECT_TRUE(resources.missing().empty());
}

TEST_F(PicturePrefetch, APictureDecodedAheadCarriesThePlanOn) {
  ASSERT_NE(resources.texture("UI/scenes/one/background-bw"), nullptr);
  waitForDecoding();
  ASSERT_NE(resources.texture("stills/ONE"), nullptr);
  // The next page: its picture, its object and the file that is no picture; nothing from a folder
  // the pack does not have.
  EXPECT_EQ(resources.prefetchedPictures(), 4u);
  waitForDecoding();
  EXPECT_NE(resources.texture("UI/scenes/two/dog-bw-spelling"), nullptr);
  EXPECT_EQ(resources.texture("UI/scenes/two/broken-bw-scene"), nullptr);
  EXPECT_TRUE(resources.missing().empty());
  ASSERT_EQ(resources.damaged().size(), 1u);
  EXPECT_EQ(resources.damaged()[0].path, "UI/scenes/two/broken-bw-scene.png");
}

// What the renderer is offered to upload ahead is the very texture the app is handed when it asks;
// a picture that would not decode is not offered, and is reported when asked for.
TEST_F(PicturePrefetch, PicturesReadyAheadAreTheTexturesTheAppIsHanded) {
  ASSERT_NE(resources.texture("UI/scenes/one/background-bw"), nullptr);
  waitForDecoding();
  ASSERT_NE(resources.texture("Stills/one"), nullptr);
  waitForDecoding();
  const std::vector<const Texture*> ready = resources.picturesReadyAhead();
  ASSERT_EQ(ready.size(), 3u) << "the colour picture, the next page and its object; not the broken file";
  EXPECT_EQ(resources.prefetchedPictures(), 3u);
  const Texture* dog = resources.texture("UI/scenes/two/dog-bw-spelling");
  EXPECT_NE(std::find(ready.begin(), ready.end(), dog), ready.end());
  EXPECT_EQ(dog->path(), "UI/scenes/two/dog-bw-spelling") << "named as the app asked for it";
  EXPECT_EQ(loads.back(), (std::pair<std::string, bool>{"UI/scenes/two/dog-bw-spelling", true}));
  EXPECT_EQ(resources.picturesReadyAhead().size(), 2u);
  EXPECT_EQ(resources.texture("UI/scenes/two/broken-bw-scene"), nullptr);
  EXPECT_TRUE(resources.missing().empty());
  ASSERT_EQ(resources.damaged().size(), 1u);
  EXPECT_EQ(resources.damaged()[0].path, "UI/scenes/two/broken-bw-scene.png");
}

// The decoding thread shrinks what it decodes for the window, so the frame only uploads it.
TEST_F(PicturePrefetch, PicturesDecodedAheadAreShrunkOnTheDecodingThread) {
  resources.setPictureReduction(1);
  ASSERT_NE(resources.texture("UI/scenes/one/background-bw"), nullptr);
  waitForDecoding();
  const std::vector<const Texture*> ready = resources.picturesReadyAhead();
  ASSERT_EQ(ready.size(), 2u);
  for (const Texture* picture : ready) {
    const auto* decoded = static_cast<const SurfaceTexture*>(picture);
    ASSERT_NE(decoded->pixels(), nullptr) << picture->path();
    EXPECT_EQ(decoded->pixelsReduction(), 1) << picture->path();
    EXPECT_EQ(decoded->pixels()->w, 8) << picture->path();
    EXPECT_EQ(picture->alphaAt(3, 2), 0.0f) << picture->path();
  }
}

TEST_F(PicturePrefetch, WhatNobodyAskedForGoesWithThePictureThatAskedForIt) {
  ASSERT_NE(resources.texture("UI/scenes/one/background-bw"), nullptr);
  resources.releaseUnused();  // the page was used since the start: it stays, and so does its plan
  EXPECT_EQ(resources.prefetchedPictures(), 2u);
  resources.releaseUnused();  // the page has gone
  EXPECT_EQ(resources.loadedTextures(), 0u);
  EXPECT_EQ(resources.prefetchedPictures(), 0u);
  // Asked for later, it is decoded then, the same picture.
  const Texture* still = resources.texture("Stills/one");
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->height(), 8);
  EXPECT_FALSE(loads.back().second);
}

// Named by a second picture (the home screen's stills both name the first page), a picture decoded
// ahead stays while that one does, though the first has gone.
TEST_F(PicturePrefetch, APictureNamedAgainStaysAsLongAsTheLastToNameIt) {
  resources.setPrefetchPlan({{"UI/scenes/one/background-bw", {"UI/scenes/two/*-bw"}},
                             {"UI/scenes/one/cat-bw-spelling", {"UI/scenes/two/*-bw"}}});
  ASSERT_NE(resources.texture("UI/scenes/one/background-bw"), nullptr);
  ASSERT_NE(resources.texture("UI/scenes/one/cat-bw-spelling"), nullptr);
  EXPECT_EQ(resources.prefetchedPictures(), 1u);
  resources.releaseUnused();
  ASSERT_NE(resources.texture("UI/scenes/one/cat-bw-spelling"), nullptr);
  resources.releaseUnused();  // the page has gone, the object that named the next page too stays
  EXPECT_EQ(resources.loadedTextures(), 1u);
  EXPECT_EQ(resources.prefetchedPictures(), 1u);
  resources.releaseUnused();
  EXPECT_EQ(resources.prefetchedPictures(), 0u);
}

// The first frame's pictures are loaded before the scene setup's plan is read: the plan, when it
// comes, names what they decode ahead.
TEST_F(PicturePrefetch, APlanThatComesLaterDecodesAheadForWhatIsLoadedAlready) {
  resources.setPrefetchPlan({});
  ASSERT_NE(resources.texture("UI/scenes/one/background-bw"), nullptr);
  EXPECT_EQ(resources.prefetchedPictures(), 0u);
  resources.setPrefetchPlan({{"UI/scenes/one/background-bw", {"Stills/one"}}});
  EXPECT_EQ(resources.prefetchedPictures(), 1u);
  waitForDecoding();
  EXPECT_EQ(resources.picturesReadyAhead().size(), 1u);
}

// Held (while the program starts), decoding ahead waits; a picture asked for meanwhile is decoded
// at once, and what is left is decoded once the hold ends.
TEST_F(PicturePrefetch, HeldDecodingAheadWaitsButAPictureAskedForIsDecodedAtOnce) {
  resources.holdDecodingAhead(true);
  ASSERT_NE(resources.texture("UI/scenes/one/background-bw"), nullptr);
  ASSERT_EQ(resources.prefetchedPictures(), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(resources.prefetchedPicturesDone(), 0u);
  const Texture* colour = resources.texture("UI/scenes/one/cat-color-spelling");
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->width(), 16);
  EXPECT_EQ(resources.prefetchedPictures(), 1u);
  resources.holdDecodingAhead(false);
  waitForDecoding();
  EXPECT_EQ(resources.prefetchedPicturesDone(), 1u);
}

TEST_F(PicturePrefetch, ThePeriodicTrimKeepsWhatFitsTheBudgetAndFreesTheLeastRecentFirst) {
  resources.setPrefetchPlan({});
  const char* const a = "UI/scenes/one/background-bw";
  const char* const b = "UI/scenes/two/background-bw";
  const char* const c = "Stills/one";
  ASSERT_NE(resources.texture(a), nullptr);
  const std::size_t onePicture = resources.pictureBytes();  // the three are alike
  resources.setPictureBudget(2 * onePicture);
  for (const char* path : {b, c}) ASSERT_NE(resources.texture(path), nullptr);
  EXPECT_EQ(resources.pictureBytes(), 3 * onePicture);
  resources.trimUnused();  // over budget, but all three were asked for since the last trim
  EXPECT_EQ(resources.loadedTextures(), 3u);

  ASSERT_NE(resources.texture(b), nullptr);
  ASSERT_NE(resources.texture(c), nullptr);
  resources.trimUnused();  // the one not asked for goes; the other two fit
  EXPECT_EQ(resources.loadedTextures(), 2u);
  EXPECT_EQ(resources.pictureBytes(), 2 * onePicture);
  ASSERT_NE(resources.texture(c), nullptr);
  resources.trimUnused();
  EXPECT_EQ(resources.loadedTextures(), 2u) << "within the budget nothing goes";

  resources.setPictureBudget(onePicture);
  loads.clear();
  resources.trimUnused();  // the one asked for longest ago goes first
  EXPECT_NE(resources.texture(c), nullptr);
  EXPECT_TRUE(loads.empty()) << "the one asked for last was still there";
  EXPECT_EQ(resources.loadedTextures(), 1u);

  // A held picture stays whatever the budget.
  SceneObjects scene;
  scene.add("homeTemp").mainTexture = resources.texture(c);
  holdSceneObjects(resources, scene);
  resources.setPictureBudget(0);
  for (int i = 0; i < 2; ++i) resources.trimUnused();
  EXPECT_EQ(resources.loadedTextures(), 1u);
  EXPECT_EQ(resources.texture(c), scene.find("homeTemp")->mainTexture);
  EXPECT_EQ(resources.pictureBytes(), onePicture);
  EXPECT_TRUE(resources.missing().empty());
}

// On a window a quarter the canvas's size, a page's copy is a sixteenth of its decoded size: three
// pictures whose decoded size is over the budget fit it by what they hold, so none goes.
TEST_F(PicturePrefetch, TheTrimCountsPicturesAtWhatTheyHoldNotAtTheirDecodedSize) {
  resources.setPrefetchPlan({});
  std::vector<const Texture*> pictures;
  for (const char* path : {"UI/scenes/one/background-bw", "UI/scenes/two/background-bw", "Stills/one"})
    pictures.push_back(resources.texture(path));
  ASSERT_EQ(std::count(pictures.begin(), pictures.end(), nullptr), 0);
  resources.setPictureReduction(2);
  resources.releasePixels(pictures);  // the renderer has its copies
  const std::size_t decoded = 16 * 8 * 4, opacity = 16 * 8, copy = 4 * 2 * 4;
  EXPECT_EQ(resources.pictureBytes(), 3 * (opacity + copy));
  resources.setPictureBudget(2 * decoded);
  for (int i = 0; i < 2; ++i) resources.trimUnused();
  EXPECT_EQ(resources.loadedTextures(), 3u);

  resources.setPictureBudget(2 * (opacity + copy));
  for (int i = 0; i < 2; ++i) resources.trimUnused();
  EXPECT_EQ(resources.loadedTextures(), 2u) << "over the budget by what they hold, one goes";
}

}  // namespace
}  // namespace lumora::media
