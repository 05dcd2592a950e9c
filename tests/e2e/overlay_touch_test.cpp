// An overlay that is up takes every touch: on the pack this build made, taps land where the last
// repaint drew (`_gui`) a button of the overlay or of the screen beneath it, and the state shows
// that nothing beneath answered. The stated exceptions of the modal layer answer as before.
// Skipped when the build made no pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/drawn_items.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

class OverlayTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    pack = LUMORA_PACK_DIR;
    if (!fs::exists(pack / "scene.json")) GTEST_SKIP() << "no content pack at " << pack;
    app = std::make_unique<ControlProcess>(std::vector<std::string>{
        "--assets", pack.string(), "--data-dir", (temp.path() / "data").string(), "--screen", "2048x1536"});
    app->ok("wait 1");
  }

  // The last-drawn button of that style, which must be drawn.
  json button(const std::string& style) {
    const json found = lastDrawn(app->state(), "buttons", "style", style);
    EXPECT_FALSE(found.is_null()) << "no button of style " << style << " is drawn";
    return found;
  }
  // Taps the lower part of a drawn item, a little above its bottom edge.
  void tapLowerPart(const json& item) {
    const DrawnBox box(item["visible"]);
    app->ok("tap " + std::to_string(box.middleX()) + " " + std::to_string(box.y + box.height - 12));
  }
  // The clip the words channel (the third of the component's object) holds, "" for none.
  std::string wordClip() {
    const json channel = app->state()["_audio"][2];
    return channel["clip"].is_string() ? channel["clip"].get<std::string>() : std::string();
  }

  lumora::testing::TempFolder temp{"e2e-overlay"};
  fs::path pack;
  std::unique_ptr<ControlProcess> app;
};

TEST_F(OverlayTouch, TheResetPopupsCrossClosesItAndLeavesTheStartLevel) {
  app->ok("set currentScreenName \"Options\"");
  app->ok("set resetPopup true");
  app->ok("frames 2");
  ASSERT_EQ(app->state()["Dtext"], 0);
  // The cross of the popup, drawn over the right level arrow's tap area.
  const DrawnBox cross(button("close")["visible"]);
  ASSERT_TRUE(cross.contains(1600, 400));
  app->ok("tap 1600 400");
  const json s = app->state();
  EXPECT_EQ(s["resetPopup"], false);
  EXPECT_EQ(s["Dtext"], 0);
}

TEST_F(OverlayTouch, UnderTheLevelEndOverlayOnlyItsButtonsAnswer) {
  app->ok("call hitPlay");
  app->ok("wait 1");
  app->ok("set roadBlockscreen true");
  app->ok("frames 2");
  const std::string before = wordClip();

  // The menu tab of the scene screen still shows, but opens nothing.
  const json tab = lastDrawn(app->state(), "buttons", "style", "tab");
  ASSERT_FALSE(tab.is_null());
  EXPECT_EQ(tab["enabled"], false);
  tapOn(*app, tab, "the menu tab");
  app->ok("frames 30");
  EXPECT_EQ(app->state()["scene_menu"], false);
  EXPECT_EQ(app->state()["roadBlockscreen"], true);

  // "Play again" over the sentence: its lower part replays the level and speaks no word.
  tapLowerPart(button("roadblockReplayBTN"));
  const json s = app->state();
  EXPECT_EQ(s["roadBlockscreen"], false);
  EXPECT_EQ(s["currentGameNo"], 0);
  EXPECT_EQ(s["gamescene_activity"], false);
  EXPECT_EQ(wordClip(), before) << "a word of the sentence beneath was spoken";
}

TEST_F(OverlayTouch, UnderTheNewsletterPopupTheAboutScreenOpensNothing) {
  app->ok("set currentScreenName \"About\"");
  app->ok("set AboutscrollPosition [0, 1085]");
  app->ok("frames 2");
  app->ok("set popupEnable true");
  app->ok("frames 2");
  for (const char* style : {"moreapps", "findbooks", "writeareview"}) {
    const json under = button(style);
    EXPECT_EQ(under["enabled"], false) << style;
    tapOn(*app, under, style);
  }
  EXPECT_TRUE(app->state()["_links"].empty()) << app->state()["_links"].dump();
  EXPECT_EQ(app->state()["popupEnable"], true);
}

// The stated exception of the scene menu: a touch below its bar closes it, and nothing there answers.
TEST_F(OverlayTouch, ATouchBelowTheSceneMenuClosesItAndOpensNothingBeneath) {
  app->ok("call hitPlay");
  app->ok("wait 1");
  tapOn(*app, button("tab"), "the menu tab");
  app->ok("wait 1");
  ASSERT_EQ(app->state()["scene_menu_slidedown_y"], 0);
  const std::string before = wordClip();
  // A sentence word beneath the menu's mask.
  const json word = lastDrawn(app->state(), "buttons", "style", "objectHolder_text");
  ASSERT_FALSE(word.is_null());
  EXPECT_EQ(word["enabled"], false);
  tapOn(*app, word, "a sentence word");
  app->ok("wait 1.5");
  const json s = app->state();
  EXPECT_EQ(s["scene_menu"], false);
  EXPECT_EQ(s["gamescene_activity"], false);
  EXPECT_EQ(wordClip(), before);
}

}  // namespace
