// What the app takes from the platform and gives back: taps on the canvas strips' picture buttons
// reach the app's operations by name, and the scene setup's values come parsed through Platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless_platform.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "ui_harness.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::testing {
namespace {

bool anyStripActive(UiHarness& h) {
  for (const CanvasNode* node : h.platform().canvases.holder())
    if (node->active) return true;
  return false;
}

void tap(UiHarness& h, Vec2 at) {
  h.down(at);
  h.up(at);
}

TEST(CanvasButtons, ATapCallsTheOperationTheButtonNames) {
  UiHarness h;
  h.call("hideCanvas", {true});  // the strips show, as on the play-more page
  ASSERT_TRUE(anyStripActive(h));
  tap(h, h.canvasCentre("hideButton"));  // calls hideCanvas 0
  EXPECT_FALSE(anyStripActive(h));
}

TEST(CanvasButtons, AnOperationTheAppLacksIsLoggedOncePerTapAndChangesNothing) {
  UiHarness h;
  h.call("hideCanvas", {true});
  const nlohmann::json before = h.state();
  ::testing::internal::CaptureStderr();
  tap(h, h.canvasCentre("strayButton"));
  const std::string log = ::testing::internal::GetCapturedStderr();
  const std::string line = "lumora: canvas button noSuchOperation(7): unknown operation \"noSuchOperation\"\n";
  ASSERT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "logged more than once: " << log;
  EXPECT_TRUE(anyStripActive(h));
  EXPECT_EQ(h.state()["currentScreenName"], before["currentScreenName"]);
}

// The platform outlives the app in every host; a tap after the app has gone must not reach it.
// The scene setup is read once, by the platform: the app takes its values from there.
TEST(PlatformWiring, TheAppReadsTheParsedSceneSettingsAndStopsListeningWhenItGoes) {
  const TempFolder root("platform-wiring");
  writeFixturePack(root / "pack", 7);
  HeadlessOptions options;
  options.assets = root / "pack";
  options.dataDir = root / "data";
  HeadlessPlatform hp(options);
  std::filesystem::remove(root / "pack" / "scene.json");
  {
    UI ui(hp.platform());
    ui.start();
    EXPECT_EQ(ui.stateJson()["totalScenes"], 7);
    EXPECT_TRUE(hp.canvases().onButton);
  }
  EXPECT_FALSE(hp.canvases().onButton);
}

}  // namespace
}  // namespace lumora::testing
