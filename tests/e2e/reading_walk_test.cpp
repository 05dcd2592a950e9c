// A child reads the first scene of the book on the pack this build made, through the control
// mode, on a 4:3 and a 16:9 screen: play on the home screen, a tap on a sentence word, a tap on
// the picture, the word spelled by dragging its tiles into the wells, the colour reveal with the
// scene's film and sentence, the arrows, and the next scene. Every tap lands on what the last
// frame drew (state's _gui); nothing the page asks for is missing from the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/e2e/drawn_items.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

const fs::path kPack = LUMORA_PACK_DIR;

class ReadingWalk : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!fs::exists(kPack / "scene.json")) GTEST_SKIP() << "no content pack at " << kPack;
    app = std::make_unique<ControlProcess>(
        std::vector<std::string>{"--screen", GetParam(), "--data-dir", (root / "data").string(), "--seed", "5"});
  }

  json picture(const std::string& path) { return lastDrawn(app->state(), "pictures", "path", path); }

  // Polls `state` once a second of app time until `done` holds; false after `seconds`.
  template <class Done>
  bool waitFor(Done done, int seconds) {
    for (int second = 0; second < seconds; ++second) {
      if (done(app->state())) return true;
      app->ok("wait 1");
    }
    return done(app->state());
  }

  // Drags the n-th tile drawn into the n-th well drawn.
  void dragTileToWell(int n) {
    const json s = app->state();
    json tile, well;
    int tiles = 0, wells = 0;
    for (const json& b : s["_gui"]["buttons"])
      if (b["style"] == "objectHolder_box_blue" && tiles++ == n) tile = b;
    for (const json& p : s["_gui"]["pictures"])
      if (p["path"] == "UI/scenes/letter_well" && wells++ == n) well = p;
    ASSERT_FALSE(tile.is_null()) << "tile " << n;
    ASSERT_FALSE(well.is_null()) << "well " << n;
    const json from = visibleMiddle(tile), to = visibleMiddle(well);
    std::ostringstream drag;
    drag << "drag " << from[0].get<double>() << " " << from[1].get<double>() << " " << to[0].get<double>() << " "
         << to[1].get<double>() << " 8";
    app->ok(drag.str());
    app->ok("wait 0.6");  // the tile flies home into its well
  }

  std::vector<std::string> events() { return analyticsEventNames(root / "data"); }

  lumora::testing::TempFolder root{"e2e-reading"};
  std::unique_ptr<ControlProcess> app;
};

// The page writes a sentence word's row at the strip's top rounded to whole units and the activity
// recognises the word by the same rule, so a strip at a fractional height still opens the word's
// text activity with its caption, and asks for no picture.
TEST_P(ReadingWalk, ASentenceWordOpensItsCaptionOnAStripAtAFractionalHeight) {
  ASSERT_TRUE(waitFor([](const json& s) { return s["ends"] == true && s["_film"]["playing"] == false; }, 30));
  app->ok("set Dtext 3");  // the grown-up's start level: level 3 spells the sentence words
  app->ok("set phraseYpos 1320.6");
  app->ok("frames 2");
  tapOn(*app, lastDrawn(app->state(), "buttons", "style", "playBTN"), "the play button");
  ASSERT_EQ(app->state()["level_selection"], 3);
  app->ok("frames 2");
  // At level 3 the page draws the word to spell where the sentence has it.
  tapOn(*app, lastDrawn(app->state(), "texts", "text", "sat"), "the word sat");
  EXPECT_EQ(app->state()["gamescene_points"][0][1][2], "1321") << "the row is written at the rounded top";
  ASSERT_TRUE(waitFor([](const json& st) { return st["gamescene_activity"] == true; }, 3));
  app->ok("frames 2");
  const json s = app->state();
  EXPECT_EQ(s["blueboxText"], "sat");
  EXPECT_EQ(s["ObjectHolderText"], "sat") << "the level-3 caption";
  EXPECT_EQ(s["spellingTexture"], "") << "a sentence word has no picture";
  EXPECT_TRUE(lastDrawn(s, "buttons", "caption", "sat").value("style", "") == "objectHolder") << "the caption is drawn";
  EXPECT_TRUE(s["_missing"].empty()) << s["_missing"];
}

TEST_P(ReadingWalk, TheFirstSceneFromItsFirstTapToTheNextScene) {
  ASSERT_TRUE(waitFor([](const json& s) { return s["ends"] == true && s["_film"]["playing"] == false; }, 30));
  app->ok("frames 2");
  tapOn(*app, lastDrawn(app->state(), "buttons", "style", "playBTN"), "the play button");
  json s = app->state();
  ASSERT_EQ(s["currentScreenName"], "gamescene");
  ASSERT_EQ(s["currentGameNo"], 0);
  app->ok("frames 2");

  // A word of the sentence is said; at level 1 "sat" has nothing to spell.
  tapOn(*app, lastDrawn(app->state(), "texts", "text", "sat."), "the word sat");
  s = app->state();
  EXPECT_EQ(s["_audio"][2]["clip"], "Sounds/words/sat");
  EXPECT_EQ(s["button_lock"], false);

  // Sam: his word 0.4 s after the tap, his spelling 0.7 s later.
  tapOn(*app, picture("UI/scenes/sam-sat/Sam-bw-spelling"), "Sam");
  app->ok("wait 0.5");
  EXPECT_EQ(app->state()["_audio"][2]["clip"], "Sounds/words/Sam");
  app->ok("wait 1.2");
  s = app->state();
  ASSERT_EQ(s["gamescene_activity"], true);
  ASSERT_EQ(s["blueboxText"], "Sam");
  for (int n = 0; n < 3; ++n) dragTileToWell(n);
  EXPECT_EQ(app->state()["dictionary"]["Answer_found_blue_0"], 3);

  // The word is read, the picture flies back and the page turns to colour: frame by frame, the
  // line art's opacity falls smoothly from full (by at most a frame's share of the 2/3 s fade), and
  // while it is still opaque the coloured Sam is drawn over it.
  double lastAlpha = 1, lastNow = app->state()["_now"].get<double>();
  bool revealed = false;
  for (int frame = 0; frame < 900 && !revealed; ++frame) {
    app->ok("frames 1");
    const json st = app->send("state _gui _now _audio")["state"];
    const double at = st["_now"].get<double>();
    const json page = lastDrawn(st, "pictures", "path", "UI/scenes/sam-sat/background-bw");
    if (page.is_null()) continue;  // the spelling activity is up
    const double alpha = page["alpha"].get<double>();
    EXPECT_LE(lastAlpha - alpha, (at - lastNow) / (2.0 / 3.0) + 0.02) << "frame " << frame;
    if (alpha > 0.999 && st["_audio"][3]["clip"] == "Sounds/effects/colorScene") {
      EXPECT_FALSE(lastDrawn(st, "pictures", "path", "UI/scenes/sam-sat/Sam-color-spelling").is_null())
          << "frame " << frame << ": the opaque page hides the still and Sam is gone";
    }
    revealed = alpha == 0;
    lastAlpha = alpha;
    lastNow = at;
  }
  ASSERT_TRUE(revealed) << "the page never faded";
  ASSERT_TRUE(waitFor([](const json& st) { return st["_audio"][3]["clip"] == "Sounds/effects/colorScene"; }, 10));
  ASSERT_TRUE(waitFor([](const json& st) { return st["startPhraseReading"] == true; }, 5)) << "the film and its sentence";
  EXPECT_EQ(app->state()["MoviePath"], "sam-sat.mp4");
  std::ifstream progress(root / "data" / "myDB.txt");
  std::string first;
  std::getline(progress, first);
  EXPECT_EQ(first, "1") << "saved once the colour shows";

  ASSERT_TRUE(waitFor([](const json& st) { return st["sceneCompleted"] == true && st["dropDownArrow"] == false; }, 15));
  s = app->state();
  EXPECT_EQ(s["dropDownArrowY"], 1257.0) << "scene 0 keeps the low stop on every screen";
  EXPECT_EQ(s["scene_completion"]["Level1_status"][0], 1);
  const std::vector<std::string> sent = events();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "Level_1_sam_sat_Completed"), sent.end());
  EXPECT_TRUE(s["_missing"].empty()) << s["_missing"];

  tapOn(*app, picture("UI/buttons/rightArrow"), "the next arrow");
  s = app->state();
  EXPECT_EQ(s["currentGameNo"], 1);
  EXPECT_EQ(s["sceneCompleted"], false);
  EXPECT_EQ(events().back(), "Level_1_pet_cat_Played");
  app->ok("frames 2");
  EXPECT_TRUE(app->state()["_missing"].empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadingWalk, ::testing::Values("2048x1536", "1920x1080"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
