// The headless platform built over a real (tiny) content pack.
#include <gtest/gtest.h>

#include "platform/gui/drawn.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "tests/support/temp_folder.hpp"

using namespace lumora;

namespace {

// Starts the whole headless platform on the small fixture pack and checks what the app would see
// through Platform. A test writes the pack under its own temporary root, builds its options from
// that same root, and constructs a HeadlessPlatform, which reads the scene setup at once. After
// that the test moves things on itself: frames through the clock, answers through pollServices,
// repaints through the gui. Pack and data folder share the root, which is declared first and so
// outlives the platform using it.
HeadlessOptions optionsFor(const std::filesystem::path& root) {
  HeadlessOptions options;
  options.assets = root / "pack";
  options.dataDir = root / "data";
  options.screen = {1920, 1080};
  options.deviceModel = "iPad8,1";
  options.seed = 3;
  return options;
}

TEST(HeadlessPlatform, BuildsTheSceneSetupWithClockDrivenChannels) {
  const lumora::testing::TempFolder root("headless-platform");
  lumora::testing::writeFixturePack(root / "pack");
  HeadlessPlatform hp(optionsFor(root.path()));
  Platform& p = hp.platform();

  EXPECT_EQ(p.device.screenSize(), (Vec2{1920, 1080}));
  EXPECT_EQ(p.device.model(), "iPad8,1");
  EXPECT_EQ(hp.gui().screenSize(), (Vec2{1920, 1080}));
  // The fixture's canvas holder lists four strips at its top level; the bar checked below is named
  // by a view nested inside one of them.
  EXPECT_GE(p.canvases.holder().size(), 4u);
  ASSERT_NE(p.canvases.clickMask(), nullptr);
  EXPECT_NE(p.canvases.bar("bannerScroll"), nullptr);

  SceneObject* own = p.scene.find("UI");
  ASSERT_NE(own, nullptr);
  // The words channel is picked by its index further down, so the count is asserted first to keep
  // that access in range.
  ASSERT_EQ(own->audioChannels.size(), 5u);
  SceneObject* surface = p.scene.find("VideoManager");
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->film, nullptr);
  EXPECT_EQ(surface->film->streamingAssetsPath(), (root / "pack" / "StreamingAssets").string());

  // A clip from the pack plays for its real length on the app clock.
  AudioChannel* words = own->audioChannels[2];
  words->setClip(p.resources.clip("Sounds/words/cat"));
  ASSERT_NE(words->clip(), nullptr);
  EXPECT_NEAR(words->clip()->length(), 0.5, 0.01);
  words->play();
  // 24 frames are 0.4 s of a 0.5 s clip, so it is still playing. The 12 frames after that bring it
  // to 0.6 s, past the end.
  for (int i = 0; i < 24; ++i) p.clock.beginFrame(1.0 / 60);
  EXPECT_TRUE(words->isPlaying());
  EXPECT_NEAR(words->time(), 0.4, 1e-6);
  for (int i = 0; i < 12; ++i) p.clock.beginFrame(1.0 / 60);
  EXPECT_FALSE(words->isPlaying());

  // The services write into the data folder.
  p.analytics.logEvent("Home_Screen", "Event", 1);
  EXPECT_TRUE(p.files.exists("analytics.jsonl"));
  EXPECT_TRUE(std::filesystem::exists(root / "data" / "analytics.jsonl"));
}

// The app reads its settings and the scene setup's values through Platform, never from the files.
TEST(HeadlessPlatform, HandsTheAppItsSettingsAndTheParsedSceneSettings) {
  const lumora::testing::TempFolder root("headless-settings");
  // Seven instead of the fixture's default of 12, so the value checked below must have come from
  // this pack's scene.json.
  lumora::testing::writeFixturePack(root / "pack", 7);
  HeadlessOptions options = optionsFor(root.path());
  options.settings.links["website"] = "https://example.org";
  options.settings.books = {"https://example.org/b1"};
  options.settings.mailingList.listId = "L1";
  HeadlessPlatform hp(options);
  const Platform& p = hp.platform();
  EXPECT_EQ(p.settings.links.at("website"), "https://example.org");
  EXPECT_EQ(p.settings.books, options.settings.books);
  EXPECT_EQ(p.settings.mailingList.listId, "L1");
  EXPECT_EQ(p.sceneSettings.totalScenes, 7);
  EXPECT_EQ(p.sceneSettings.font2, std::string(lumora::testing::kFixtureBoldFont));
}

TEST(HeadlessPlatform, ReviewAndHttpAnswerAtTheNextPoll) {
  const lumora::testing::TempFolder root("headless-poll");
  lumora::testing::writeFixturePack(root / "pack");
  HeadlessPlatform hp(optionsFor(root.path()));
  // Both requests are made before the single poll, which has to answer the review flow and the
  // HTTP call alike.
  const auto request = hp.platform().review.createManager()->requestReviewFlow();
  const auto response = hp.platform().http.get({"https://lists.example.org/x", {}});
  EXPECT_FALSE(request.ready());
  EXPECT_FALSE(response.ready());
  hp.pollServices();
  EXPECT_TRUE(request.ready());
  EXPECT_TRUE(response.ready());
}

// The last repaint's draw list is read between frames (state's _gui, a screenshot), after calls
// that may each release resources: what it shows stays loaded until a repaint no longer shows it.
TEST(HeadlessPlatform, TheLastRepaintsPicturesOutliveReleasesBetweenFrames) {
  const lumora::testing::TempFolder root("headless-held");
  lumora::testing::writeFixturePack(root / "pack");
  HeadlessPlatform hp(optionsFor(root.path()));
  gui::Gui& g = hp.gui();
  media::MediaResources& resources = hp.resources();
  // Runs one complete repaint pass, with or without the picture. Each pass draws a new list, so
  // repaint(false) is what makes the last list stop showing the texture.
  const auto repaint = [&](bool withPicture) {
    gui::Event event;
    event.type = gui::EventType::Repaint;
    g.beginPass(event);
    if (withPicture) {
      // The same texture goes in twice, once as a plain picture and once inside a button, because
      // the draw list describes the two separately and both must still be valid after the
      // releases.
      g.drawTexture({10, 10, 100, 100}, resources.texture("UI/common/white"));
      g.button({200, 10, 100, 100}, resources.texture("UI/common/white"), gui::Style{});
    }
    g.endPass();
  };
  repaint(true);
  const std::size_t loaded = resources.loadedTextures();
  // Released twice in a row: a texture that merely survived the first call, and was not held by
  // the draw list, could still go at the second.
  resources.releaseUnused();
  resources.releaseUnused();
  ASSERT_EQ(resources.loadedTextures(), loaded);
  const gui::DrawnView view = gui::describeDrawList(g.drawList(), g.screenSize());
  ASSERT_FALSE(view.pictures.empty());
  EXPECT_EQ(view.pictures.front().path, "UI/common/white");
  EXPECT_EQ(view.buttons.at(0).picture, "UI/common/white");
  repaint(false);
  resources.releaseUnused();
  resources.releaseUnused();
  // Exactly one fewer: both uses shared one loaded texture, and it goes once no draw list shows
  // it.
  EXPECT_EQ(resources.loadedTextures(), loaded - 1);
}

TEST(HeadlessPlatform, AMissingOrBrokenSceneSetupNamesTheFile) {
  const lumora::testing::TempFolder root("headless-broken");
  lumora::testing::writeFixturePack(root / "pack");
  std::filesystem::remove(root / "pack" / "scene.json");
  // A plain try block instead of EXPECT_THROW, because the message matters too: it must contain
  // the full path of the missing file.
  try {
    HeadlessPlatform hp(optionsFor(root.path()));
    FAIL() << "a pack without scene.json must not start";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((root / "pack" / "scene.json").string()), std::string::npos) << e.what();
  }
  // Valid JSON this time, but without any of the objects the app needs, so the failure comes from
  // the content and not from the parsing.
  std::ofstream(root / "pack" / "scene.json") << R"({"objects": [], "canvasHolder": []})";
  EXPECT_THROW(HeadlessPlatform{optionsFor(root.path())}, std::runtime_error);
}

}  // namespace
