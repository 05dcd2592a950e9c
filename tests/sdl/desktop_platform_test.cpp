// The desktop platform on SDL's offscreen drivers: assembled from the same options as the headless
// one, handing the app the same things, and naming what stops it from starting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/sdl/desktop_platform.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora {
namespace {

class DesktopPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::writeFixturePack(root / "pack", 7);
    options.assets = root / "pack";
    options.dataDir = root / "data";
    options.deviceModel = "iPad8,1";
    options.window.width = 640;
    options.window.height = 480;
  }

  const testing::TempFolder root{"desktop-platform"};
  DesktopOptions options;
};

TEST_F(DesktopPlatformTest, HandsTheAppTheSceneSetupSettingsAndServices) {
  options.settings.links["website"] = "https://example.org";
  DesktopPlatform dp(options);
  Platform& p = dp.platform();
  EXPECT_EQ(p.device.screenSize(), (Vec2{640, 480}));
  EXPECT_EQ(p.device.model(), "iPad8,1");
  EXPECT_EQ(p.settings.links.at("website"), "https://example.org");
  EXPECT_EQ(p.sceneSettings.totalScenes, 7);
  const SceneObject* ui = p.scene.find("UI");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->audioChannels.size(), 5u);
  const SceneObject* films = p.scene.find("VideoManager");
  ASSERT_NE(films, nullptr);
  EXPECT_NE(films->film, nullptr);
  EXPECT_GE(p.canvases.holder().size(), 4u);
  p.analytics.logEvent("Home_Screen", "Event", 1);
  EXPECT_TRUE(std::filesystem::exists(root / "data" / "analytics.jsonl"));

  // A frame with nothing to show draws and presents; no window event is waiting.
  EXPECT_TRUE(dp.pollEvents().empty());
  dp.updateFilms();
  dp.pollServices();
  dp.present(gui::DrawList{});
  EXPECT_FALSE(dp.quitRequested());
  p.device.quit();
  EXPECT_TRUE(dp.quitRequested());
}

// The first frame's pictures are decoded while the window opens and shrunk for it there (a 480
// pixel tall window shows the canvas at less than half), so the first frame only uploads them.
TEST_F(DesktopPlatformTest, ThePreloadedPicturesAreShrunkForTheWindow) {
  options.preloadPictures = {"UI/home/homeReverse", "UI/common/white"};
  DesktopPlatform dp(options);
  for (const std::string& path : options.preloadPictures) {
    const auto* picture = static_cast<const media::SurfaceTexture*>(dp.resources().texture(path));
    ASSERT_TRUE(picture && picture->pixels()) << path;
    EXPECT_EQ(picture->pixelsReduction(), 1) << path;
    EXPECT_EQ(picture->pixels()->w, picture->width() / 2) << path;
  }
}

// A window that cannot open ends the preloading, without anything to shrink for, and says why.
TEST_F(DesktopPlatformTest, NoWindowEndsThePreloadingAndSaysWhy) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  options.preloadPictures = {"UI/home/homeReverse"};
  EXPECT_THROW(DesktopPlatform dp(options), std::runtime_error);
}

TEST_F(DesktopPlatformTest, ABrokenSceneSetupNamesTheFile) {
  std::ofstream(root / "pack" / "scene.json") << R"({"objects": [], "canvasHolder": []})";
  try {
    DesktopPlatform dp(options);
    FAIL() << "a pack with a broken scene.json must not start";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((root / "pack" / "scene.json").string()), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lumora
