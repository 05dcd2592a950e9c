// The scene menu and the level picker end to end, on the pack this build made: the scene screen's
// tab and level button open them, taps land on what the last repaint drew (`_gui`), and the
// state shows what they did. Every picture they draw is in the pack. Skipped when the build made
// no pack.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tests/e2e/lumora_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

constexpr const char* kScreens[] = {"2048x1536", "1920x1080"};

// The progress file: scene 0 finished at levels 1 and 4, scene 1 at level 2, scene 2 at level 3,
// scene 3 at every level. Line k holds level 1 + (k - 1) / 12, scene (k - 1) % 12.
std::string progressFile() {
  const std::set<int> finished{1, 37, 14, 27, 4, 16, 28, 40};
  std::string text;
  for (int line = 1; line <= 48; ++line) text += finished.contains(line) ? "1\n" : "0\n";
  return text;
}

// Where each scene's marks sit, from its thumbnail's left edge, and which picture each is.
const std::map<int, std::map<int, std::string>> kMarks{
    {0, {{92, "UI/common/yellow_one"}, {268, "UI/common/yellow_four"}}},
    {1, {{152, "UI/common/yellow_two"}}},
    {2, {{210, "UI/common/yellow_two"}}},
    {3, {{92, "UI/common/yellow_one"}, {152, "UI/common/yellow_two"}, {210, "UI/common/yellow_two"},
         {268, "UI/common/yellow_four"}}}};

bool isMark(const std::string& path) {
  return path == "UI/common/yellow_one" || path == "UI/common/yellow_two" || path == "UI/common/yellow_four";
}

// Every picture of that path the last repaint drew.
std::vector<json> drawn(const json& state, const std::string& path) {
  std::vector<json> found;
  for (const json& picture : state["_gui"]["pictures"])
    if (picture["path"] == path) found.push_back(picture);
  return found;
}

// A drawn box against the expected one, to a hundredth of a unit.
void expectBox(const json& box, std::array<float, 4> expected, const std::string& what) {
  ASSERT_EQ(box.size(), 4u) << what;
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(box[k].get<float>(), expected[k], 0.01) << what << " [" << k << "]";
}

std::string middleOf(const json& box) {
  const double x = box[0].get<double>() + box[2].get<double>() / 2, y = box[1].get<double>() + box[3].get<double>() / 2;
  return std::to_string(static_cast<int>(std::lround(x))) + " " + std::to_string(static_cast<int>(std::lround(y)));
}

// Taps the middle of the visible part of the last drawn picture of that path.
void tapPicture(ControlProcess& app, const std::string& path) {
  const std::vector<json> found = drawn(app.state(), path);
  ASSERT_FALSE(found.empty()) << path << " is not drawn";
  app.ok("tap " + middleOf(found.back()["visible"]));
}

// Taps the middle of the last drawn button of that style.
void tapButton(ControlProcess& app, const std::string& style) {
  const json state = app.state();
  const json* hit = nullptr;
  for (const json& button : state["_gui"]["buttons"])
    if (button["style"] == style) hit = &button;
  ASSERT_NE(hit, nullptr) << "no " << style << " button is drawn";
  app.ok("tap " + middleOf((*hit)["visible"]));
}

class MenuAndPicker : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!fs::exists(pack / "scene.json") || !fs::exists(pack / "skin.json"))
      GTEST_SKIP() << "no content pack at " << pack;
    data = std::make_unique<lumora::testing::TempFolder>(std::string("e2e-menu-") + GetParam());
    std::ofstream(*data / "myDB.txt") << progressFile();
    app = std::make_unique<ControlProcess>(
        std::vector<std::string>{"--data-dir", data->path().string(), "--screen", GetParam()});
    app->ok("wait 1");
    app->ok("call hitPlay");  // level 1 resumes at its first unfinished scene, scene 1
    app->ok("wait 1");
  }

  // The scene screen's tab opens the menu; it is down half a second later.
  void openMenu() {
    tapButton(*app, "tab");
    app->ok("wait 0.5");
    const json state = app->state();
    ASSERT_EQ(state["scene_menu"], true);
    ASSERT_EQ(state["scene_menu_slidedown_y"], 0.0);
  }

  const fs::path pack = LUMORA_PACK_DIR;
  std::unique_ptr<lumora::testing::TempFolder> data;
  std::unique_ptr<ControlProcess> app;  // ends before its data folder goes
};

TEST_P(MenuAndPicker, TheMenuShowsEveryThumbnailWithItsMarksAndFramesTheCurrentScene) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  const json state = app->state();
  const float b = state["BGStretchRatio"];
  EXPECT_EQ(state["currentGameNo"], 1);
  for (int i = 0; i < 12; ++i) {
    const std::vector<json> thumbnail = drawn(state, "UI/menu/scene" + std::to_string(i + 1));
    ASSERT_EQ(thumbnail.size(), 1u) << i;
    const float x0 = 47 + 463.0f * static_cast<float>(i);
    expectBox(thumbnail[0]["canvas"], {-b + x0, 37, 414, 310}, "scene " + std::to_string(i));
  }
  EXPECT_EQ(drawn(state, "UI/common/progress-bar-blank").size(), 12u);
  EXPECT_EQ(drawn(state, "UI/common/progress-bar-outline").size(), 12u);

  std::map<int, std::map<int, std::string>> marks;
  for (const json& picture : state["_gui"]["pictures"]) {
    if (!isMark(picture["path"])) continue;
    const float left = picture["canvas"][0].get<float>() + b - 47;
    const int scene = static_cast<int>(left / 463);
    marks[scene][static_cast<int>(std::lround(left - 463.0f * static_cast<float>(scene)))] = picture["path"];
    expectBox(picture["canvas"], {picture["canvas"][0].get<float>(), 289, 55, 32}, picture["path"]);
  }
  EXPECT_EQ(marks, kMarks);

  const std::vector<json> frame = drawn(state, "UI/menu/scene-active-selection");
  ASSERT_EQ(frame.size(), 1u);
  expectBox(frame[0]["canvas"], {-b + 35 + 463, 26, 437, 333}, "the frame round scene 1");
  EXPECT_EQ(state["_missing"], json::array());
}

TEST_P(MenuAndPicker, AThumbnailTapOpensItsSceneAndASwipeEndingOnOneDoesNot) {
  ASSERT_NO_FATAL_FAILURE(openMenu());
  const json thumbnail = drawn(app->state(), "UI/menu/scene3").at(0)["visible"];
  const std::string at = middleOf(thumbnail);
  const int x = std::stoi(at), y = std::stoi(at.substr(at.find(' ') + 1));
  app->ok("drag " + std::to_string(x + 50) + " " + std::to_string(y) + " " + std::to_string(x - 50) + " " +
          std::to_string(y) + " 10");
  json state = app->state();
  EXPECT_EQ(state["currentGameNo"], 1) << "a 100-pixel swipe ends on scene 2 and opens nothing";
  EXPECT_GT(state["MenuscrollPosition"][0].get<double>(), 0) << "the strip moved with the finger";
  EXPECT_EQ(state["scene_menu_slideup"], false);

  ASSERT_NO_FATAL_FAILURE(tapPicture(*app, "UI/menu/scene3"));
  state = app->state();
  EXPECT_EQ(state["currentGameNo"], 2);
  EXPECT_EQ(state["currentScreenName"], "gamescene");
  app->ok("wait 0.5");
  EXPECT_EQ(app->state()["scene_menu"], false) << "the menu slid up";
}

TEST_P(MenuAndPicker, TheLevelPickerSwitchesTheLevelAndTheCueSoundsHalfASecondLater) {
  ASSERT_NO_FATAL_FAILURE(tapButton(*app, "levelBTN"));
  json state = app->state();
  ASSERT_EQ(state["level_selection_popup"], true);
  const std::vector<json> check = drawn(state, "UI/gameselect/checkmark");
  ASSERT_EQ(check.size(), 1u);
  expectBox(check[0]["canvas"], {460 + 403, 322, 119, 91}, "the check mark on level 1");
  for (int level = 1; level <= 4; ++level)
    EXPECT_EQ(drawn(state, "UI/gameselect/level" + std::to_string(level)).size(), 1u) << level;
  EXPECT_EQ(state["_missing"], json::array());

  ASSERT_NO_FATAL_FAILURE(tapPicture(*app, "UI/gameselect/level3"));
  state = app->state();
  EXPECT_EQ(state["level_selection_popup"], false);
  EXPECT_EQ(state["level_selection"], 3);
  EXPECT_EQ(state["level_check"], 2);
  app->ok("wait 0.4");
  EXPECT_EQ(app->state()["_audio"][3]["playing"], false);
  app->ok("wait 0.15");
  const json effects = app->state()["_audio"][3];
  EXPECT_EQ(effects["clip"], "Sounds/effects/slide_whistle_up_02");
  EXPECT_EQ(effects["playing"], true);

  // Open again: level 3 is ticked now; a tap beside the popup closes it and keeps the level.
  ASSERT_NO_FATAL_FAILURE(tapButton(*app, "levelBTN"));
  expectBox(drawn(app->state(), "UI/gameselect/checkmark").at(0)["canvas"], {460 + 403, 769, 119, 91},
            "the check mark on level 3");
  app->ok("tap 5 5");
  state = app->state();
  EXPECT_EQ(state["level_selection_popup"], false);
  EXPECT_EQ(state["level_selection"], 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuAndPicker, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<const char*>& screen) { return std::string(screen.param); });

}  // namespace
