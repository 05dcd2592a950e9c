// The spelling activity played through the control mode on the content pack this build made, as
// a script would: a word is opened the way the page opens it, then tiles are dragged from where
// `state` says they are to the wells. Every findable word of the book at every level, with the
// order and corner rules and the distractors tried on the way; slow frames after the last drop;
// and the back key during a word's reading.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "content/book.hpp"
#include "tests/e2e/drawn_items.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/support/temp_folder.hpp"
#include "content/book_rules.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

namespace book = lumora::content;

using lumora::content::strippedWord;

class SpellingPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path pack = LUMORA_PACK_DIR;
    if (!fs::exists(pack / "scene.json")) GTEST_SKIP() << "no content pack at " << pack;
    data = std::make_unique<lumora::testing::TempFolder>("e2e-spelling");
    app = std::make_unique<ControlProcess>(std::vector<std::string>{"--data-dir", data->path().string(), "--seed", "3"});
  }
  void TearDown() override { app.reset(); }

  // The scene screen of `scene` at `level`, with each sentence-only word given a box over the
  // sentence the way the page lays it out (unless the page has already done so).
  void enterScene(int scene, int level) {
    app->ok("set currentScreenName \"gamescene\"");
    app->ok("set currentGameNo " + std::to_string(scene));
    app->ok("set level_selection " + std::to_string(level));
    app->ok("call checkForWordCount");
    app->ok("call init_AnswerFound");
    app->ok("frames 2");
    json s = app->state();
    json points = s["gamescene_points"], rects = s["wordRectarray"];
    const int required = s["wordinscene_count"][scene];
    for (int i = 0; i < 7 && !book::kGamesceneText[scene][i].empty(); ++i) {
      const std::string word = strippedWord(std::string(book::kGamesceneText[scene][i]));
      if (rects[i][0] == 0.0) rects[i] = {40 + 280 * i, 1320, 260, 150};
      for (int j = 0; j < required; ++j) {
        json& row = points[scene][j];
        if (row[0] != word || row[1] != "0") continue;
        for (int c = 0; c < 4; ++c) row[c + 1] = std::to_string(rects[i][c].get<int>());
        break;
      }
    }
    app->ok("set gamescene_points " + points.dump());
    app->ok("set wordRectarray " + rects.dump());
  }

  // Opens entry j as a tap on the page does and waits for the picture to settle.
  json open(int scene, int j) {
    json s = app->state();
    const json& row = s["gamescene_points"][scene][j];
    if (row[2] == "1320")
      for (int i = 0; i < 7; ++i)
        if (std::to_string(s["wordRectarray"][i][0].get<int>()) == row[1].get<std::string>())
          app->ok("set spellingTextcoord " + std::to_string(i));
    app->ok("set topGraphic " + std::to_string(j));
    app->ok("call delayObjectSelect");
    app->ok("wait 1.5");
    s = app->state();
    EXPECT_EQ(s["gamescene_activity"], true);
    EXPECT_EQ(s["gamescene_activity_no"], j);
    return s;
  }

  // The screen box (x, y, width, height) of the n-th drawn button or picture of a kind in the
  // last repaint, as `state` reports it under _gui.
  static json drawn(const json& s, const char* list, const char* key, const std::string& value, int n) {
    for (const json& item : s["_gui"][list])
      if (item[key] == value && n-- == 0) return item["screen"];
    ADD_FAILURE() << "no " << value << " drawn";
    return json{0, 0, 0, 0};
  }
  // Tile k where it is drawn: the tile button at its place (a lifted tile is drawn last, so the
  // order of the buttons is not always the order of the tiles).
  static json drawnTile(const json& s, int k) {
    const json& at = s["dummybox_array"][k];
    for (const json& item : s["_gui"]["buttons"])
      if (item["style"] == "objectHolder_box_blue" && item["canvas"][0] == at[0] && item["canvas"][1] == at[1])
        return item["screen"];
    return drawn(s, "buttons", "style", "objectHolder_box_blue", k);
  }
  static json drawnWell(const json& s, int w) { return drawn(s, "pictures", "path", "UI/scenes/letter_well", w); }

  // Presses tile k where it is drawn and drags it so that its top-left lands at (x, y); the
  // state afterwards. The screen is 2048 x 1536, so canvas units are screen pixels.
  json drag(const json& s, int k, double x, double y) {
    const json box = drawnTile(s, k);
    const json& at = s["dummybox_array"][k];
    EXPECT_EQ(box[0], at[0]);
    EXPECT_EQ(box[1], at[1]);
    const double fromX = box[0].get<double>() + box[2].get<double>() / 2, fromY = box[1].get<double>() + box[3].get<double>() / 2;
    std::ostringstream command;
    command << "drag " << fromX << " " << fromY << " " << fromX + x - at[0].get<double>() << " "
            << fromY + y - at[1].get<double>() << " 8";
    app->ok(command.str());
    return app->state();
  }
  json toWell(const json& s, int k, int w, double dx = 7, double dy = -5) {
    const json box = drawnWell(s, w);
    EXPECT_EQ(box[0], s["answerbox_array"][w][0]);
    EXPECT_EQ(box[1], s["answerbox_array"][w][1]);
    return drag(s, k, box[0].get<double>() + dx, box[1].get<double>() + dy);
  }

  // A place in the open upper area where tile k covers no other tile.
  static std::pair<double, double> openSpot(const json& s, int k) {
    for (const auto& [x, y] : {std::pair{900.0, 40.0}, {600.0, 40.0}, {1200.0, 40.0}, {900.0, 700.0}, {600.0, 700.0}}) {
      bool clear = true;
      for (std::size_t other = 0; other < s["blueboxText"].get<std::string>().size(); ++other) {
        const json& at = s["dummybox_array"][other];
        if (static_cast<int>(other) != k && std::abs(at[0].get<double>() - x) < 250 && std::abs(at[1].get<double>() - y) < 250)
          clear = false;
      }
      if (clear) return {x, y};
    }
    ADD_FAILURE() << "no open spot";
    return {900, 40};
  }

  static int count(const json& s, int j) { return s["dictionary"]["Answer_found_blue_" + std::to_string(j)]; }
  static std::string effect(const json& s) { return s["_audio"][3]["clip"].is_string() ? s["_audio"][3]["clip"].get<std::string>() : ""; }

  std::unique_ptr<lumora::testing::TempFolder> data;
  std::unique_ptr<ControlProcess> app;
};

TEST_F(SpellingPlay, EveryFindableWordOfTheBookIsSpelledAtEveryLevel) {
  int spelled = 0;
  for (int level = 1; level <= 4; ++level) {
    for (int scene = 0; scene < book::kSceneCount; ++scene) {
      enterScene(scene, level);
      const int required = level <= 2 ? book::kObjectWordCount[scene] : book::kAllWordCount[scene];
      for (int j = 0; j < required; ++j) {
        json s = app->state();
        if (count(s, j) == static_cast<int>(s["gamescene_points"][scene][j][0].get<std::string>().size())) continue;  // a twin
        s = open(scene, j);
        const std::string word = s["gamescene_points"][scene][j][0];
        const int n = static_cast<int>(word.size());
        SCOPED_TRACE("level " + std::to_string(level) + " scene " + std::to_string(scene) + " \"" + word + "\"");
        EXPECT_EQ(s["blueboxText"].get<std::string>().substr(0, static_cast<std::size_t>(n)), word);

        if (level >= 2 && n >= 2) {
          // Only left to right: the second letter first is refused.
          s = toWell(s, 1, 1);
          EXPECT_EQ(count(s, j), 0);
          EXPECT_EQ(s["dummybox_array"][1], s["bluebox_array"][1]);
        }
        if (level >= 3) {
          // Only over a well's middle: a tile on its well's corner is refused.
          s = toWell(s, 0, 0, -200, -200);
          EXPECT_EQ(count(s, j), 0);
          EXPECT_EQ(effect(s), "Sounds/effects/tileDropped");
        }
        if (level == 4) {
          const std::string distractors = s["blueboxString"];
          ASSERT_EQ(distractors.size(), 3u);
          EXPECT_EQ(std::set<char>(distractors.begin(), distractors.end()).size(), 3u);
          for (char c : distractors) EXPECT_EQ(word.find(c), std::string::npos) << c;
          for (int w = 0; w < n; ++w) {
            s = toWell(s, n + w % 3, w);
            EXPECT_EQ(effect(s), "Sounds/effects/tileMismatch");
            EXPECT_EQ(s["dummybox_array"][n + w % 3], s["bluebox_array"][n + w % 3]);
          }
          const auto [x, y] = openSpot(s, n + 2);
          s = drag(s, n + 2, x, y);
          EXPECT_EQ(s["bluebox_array"][n + 2], (json{x, y})) << "kept where dropped in the open";
        }

        // Level 1 takes any order: right to left. Each accepted tile counts one letter.
        for (int i = 0; i < n; ++i) {
          const int k = level == 1 ? n - 1 - i : i;
          s = toWell(s, k, k);
          EXPECT_EQ(effect(s), "Sounds/effects/tileMatch");
          EXPECT_EQ(count(s, j), i + 1);
          app->ok("wait 0.5");
          s = app->state();
        }
        EXPECT_EQ(s["startwordReading"], true);
        app->ok("wait 6");
        s = app->state();
        EXPECT_EQ(s["gamescene_activity"], false);
        EXPECT_EQ(s["jumpBack"], false);
        EXPECT_EQ(s["jumpBackMid"], false);
        EXPECT_EQ(count(s, j), n);
        ++spelled;
      }
      const json s = app->state();
      EXPECT_EQ(s["AllThreeFound"], required) << "level " << level << " scene " << scene;
      EXPECT_TRUE(s["_missing"].empty()) << s["_missing"].dump();
    }
  }
  EXPECT_GE(spelled, 130);
}

// A tile held under the finger is drawn over everything, the other tiles and the top buttons
// included; wherever it is let go, it never comes to rest over a top button or the back button.
TEST_F(SpellingPlay, AHeldTileIsDrawnOnTopAndRestsClearOfTheButtons) {
  enterScene(1, 4);
  json s = open(1, 1);  // "cat" and three distractors
  const int tiles = static_cast<int>(s["blueboxText"].get<std::string>().size());
  std::vector<json> buttons;
  for (const char* style : {"homeBTN", "levelBTN", "tab", "leftArrowGrey"})
    buttons.push_back(drawn(s, "buttons", "style", style, 0));
  for (int k = 0; k < tiles; ++k) {
    for (const json& target : buttons) {
      s = app->state();
      const json box = drawnTile(s, k);
      const double fromX = box[0].get<double>() + 125, fromY = box[1].get<double>() + 125;
      const double toX = target[0].get<double>() + target[2].get<double>() / 2, toY = target[1].get<double>() + target[3].get<double>() / 2;
      app->ok("down " + std::to_string(fromX) + " " + std::to_string(fromY));
      app->ok("move " + std::to_string(toX) + " " + std::to_string(toY));
      const json held = app->state();
      // The held tile is the last tile drawn, and it comes after the top buttons.
      int lastTile = -1, lastButton = -1, index = 0;
      for (const json& b : held["_gui"]["buttons"]) {
        if (b["style"] == "objectHolder_box_blue") lastTile = index;
        if (b["style"] == "homeBTN" || b["style"] == "levelBTN" || b["style"] == "tab") lastButton = index;
        ++index;
      }
      const json& top = held["_gui"]["buttons"][lastTile];
      EXPECT_EQ(top["canvas"][0], held["dummybox_array"][k][0]) << "tile " << k << " is not the last tile drawn";
      EXPECT_GT(lastTile, lastButton) << "tile " << k << " is drawn under a top button";
      app->ok("up " + std::to_string(toX) + " " + std::to_string(toY));
      app->ok("wait 0.5");
      s = app->state();
      const json& rest = s["dummybox_array"][k];
      const double x = rest[0].get<double>(), y = rest[1].get<double>();
      for (const json& b : buttons) {
        const bool over = x < b[0].get<double>() + b[2].get<double>() && b[0].get<double>() < x + 250 &&
                          y < b[1].get<double>() + b[3].get<double>() && b[1].get<double>() < y + 250;
        EXPECT_FALSE(over) << "tile " << k << " rests at " << rest << " over the button at " << b;
      }
    }
  }
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  EXPECT_EQ(s["gamescene_activity"], true) << "no button was pressed by a tile";
}

// A tile that lies mostly on its own well is taken there, though its edge touches the empty well
// beside it.
TEST_F(SpellingPlay, ADropGoesToTheWellItCoversMost) {
  enterScene(0, 1);
  json s = open(0, 0);  // "Sam"
  const json well = drawnWell(s, 1);
  s = drag(s, 1, well[0].get<double>() - 25, well[1].get<double>());
  EXPECT_EQ(effect(s), "Sounds/effects/tileMatch");
  EXPECT_EQ(count(s, 0), 1);
  app->ok("wait 0.5");
  s = app->state();
  EXPECT_EQ(s["dummybox_array"][1][0], s["answerbox_array"][1][0]) << "in its own well";
  EXPECT_EQ(s["dummybox_array"][1][1], s["answerbox_array"][1][1]);
}

// While the finished word is read, picking up a tile or tapping the picture does not cut into the
// reading, and the back button, which takes no press then, is drawn faded.
TEST_F(SpellingPlay, NothingTheChildDoesDuringTheReadingCutsItOff) {
  enterScene(0, 4);
  json s = open(0, 0);  // "Sam" and three distractors
  for (int k = 0; k < 3; ++k) {
    s = toWell(s, k, k);
    app->ok("wait 0.5");
    s = app->state();
  }
  ASSERT_TRUE(s["startwordReading"].get<bool>());
  for (int step = 0; step < 30 && app->state()["letter_timer"] != 1; ++step) app->ok("frames 3");
  ASSERT_EQ(app->state()["letter_timer"], 1);
  const json reading = app->state()["_audio"][2];
  EXPECT_EQ(reading["clip"], "Sounds/phonemes/a");
  s = app->state();
  const json distractor = drawnTile(s, 3);
  app->ok("tap " + std::to_string(distractor[0].get<double>() + 125) + " " + std::to_string(distractor[1].get<double>() + 125));
  const json picture = s["spelling_pos"];
  app->ok("tap " + std::to_string(picture[0].get<double>() + picture[2].get<double>() / 2) + " " +
          std::to_string(picture[1].get<double>() + picture[3].get<double>() / 2));
  s = app->state();
  EXPECT_EQ(s["_audio"][2]["clip"], "Sounds/phonemes/a") << "the letter being read was replaced";
  EXPECT_EQ(s["draggable_obj"], -1) << "no tile was picked up";
  const json back = lastDrawn(s, "buttons", "style", "leftArrowGrey");
  EXPECT_EQ(back["enabled"], false);
  json backPicture;
  for (const json& p : s["_gui"]["pictures"])
    if (p["canvas"] == back["canvas"]) backPicture = p;
  ASSERT_FALSE(backPicture.is_null()) << "the back button's picture";
  EXPECT_LT(backPicture["alpha"].get<double>(), 1) << "the back button looks pressable";
}

TEST_F(SpellingPlay, WithQuarterSecondFramesAfterTheLastDropTheWordIsStillRead) {
  enterScene(1, 2);
  json s = open(1, 1);
  s = toWell(s, 0, 0);
  app->ok("wait 0.5");
  s = toWell(app->state(), 1, 1);
  app->ok("wait 0.5");
  s = toWell(app->state(), 2, 2);
  app->ok("frames 40 0.25");
  s = app->state();
  EXPECT_EQ(s["gamescene_activity"], false);
  EXPECT_EQ(s["startwordReading"], false);
  EXPECT_EQ(s["jumpBackMid"], false);
  EXPECT_EQ(s["AllThreeFound"], 1);
  EXPECT_EQ(s["gamescene_points"][1][1], (json{"cat", "1249", "814", "453", "508"}));
}

TEST_F(SpellingPlay, BackDuringAWordsReadingThenPlayingOnCompletesTheScene) {
  enterScene(3, 1);  // the bag, the map and Sam
  for (int j = 0; j < 3; ++j) {
    json s = open(3, j);
    const int n = static_cast<int>(s["gamescene_points"][3][j][0].get<std::string>().size());
    for (int k = 0; k < n; ++k) {
      s = toWell(s, k, k);
      app->ok("wait 0.5");
      s = app->state();
    }
    if (j == 0) {
      ASSERT_EQ(s["grow"], true) << "the reading runs";
      app->ok("back");
      s = app->state();
      EXPECT_EQ(s["gamescene_activity"], false);
      EXPECT_EQ(count(s, 0), 3) << "the spelled word is kept";
      app->ok("wait 1.5");
    } else {
      app->ok("wait 6");
    }
  }
  const json s = app->state();
  EXPECT_EQ(s["AllThreeFound"], 3);
  EXPECT_EQ(s["wordinscene_count"][3], 3);
}

}  // namespace
