// The options screen, driven by taps where its controls are (a 4:3 screen: canvas units are pixels).
#include <gtest/gtest.h>

#include "gate_fixture.hpp"

namespace lumora::testing {
namespace {

constexpr Vec2 kLevelLeft{1001 + 88, 339 + 79}, kLevelRight{1471 + 88, 339 + 79};
constexpr Vec2 kSpellingLeft{1001 + 88, 998 + 79}, kSpellingRight{1471 + 88, 998 + 79};
constexpr Vec2 kDone{102, 43 + 65};
constexpr Vec2 kReset{813 + 211, 1224 + 46};
constexpr Vec2 kConfirmReset{731 + 319, 752 + 70};
constexpr Vec2 kClosePopup{1551 + 67, 332 + 64};
Vec2 toggle(int row) { return {1398 + 99, 380.0f + 167.0f * static_cast<float>(row) + 37}; }

struct OptionsScreen : ::testing::Test {
  UiHarness h;
  void SetUp() override {
    h.set("currentScreenName", "Options");
    h.frame();
  }
  nlohmann::json field(const char* name) { return h.state()[name]; }
};

TEST_F(OptionsScreen, LevelArrowsStepOnlyWhereAStepExists) {
  // From each level choice, what a tap on the left and on the right arrow gives.
  const std::array<std::pair<int, int>, 5> steps{{{0, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 4}}};
  for (int from = 0; from <= 4; ++from) {
    h.set("Dtext", from);
    h.frame();
    tapAt(h, kLevelLeft);
    EXPECT_EQ(field("Dtext"), steps[from].first) << "left from " << from;
    h.set("Dtext", from);
    h.frame();
    tapAt(h, kLevelRight);
    EXPECT_EQ(field("Dtext"), steps[from].second) << "right from " << from;
  }
}

TEST_F(OptionsScreen, SpellingArrowsMoveBetweenPhonicsAndLetterNames) {
  tapAt(h, kSpellingLeft);
  EXPECT_EQ(field("spellingOptions"), 1);
  tapAt(h, kSpellingRight);
  EXPECT_EQ(field("spellingOptions"), 2);
  tapAt(h, kSpellingRight);
  EXPECT_EQ(field("spellingOptions"), 2);
  tapAt(h, kSpellingLeft);
  EXPECT_EQ(field("spellingOptions"), 1);
}

TEST_F(OptionsScreen, AnArrowAnswersAReleaseWhereverThePressBegan) {
  h.down({600, 700});
  h.move(kLevelRight);
  h.up(kLevelRight);
  EXPECT_EQ(field("Dtext"), 1);
}

TEST_F(OptionsScreen, EachToggleTurnsItsOwnFlag) {
  const std::array<const char*, 3> flags{"bgMusiconoff", "soundeffectsonoff", "onoff"};
  for (int row = 1; row <= 3; ++row) {
    tapAt(h, toggle(row));
    for (int other = 1; other <= 3; ++other) EXPECT_EQ(field(flags[other - 1]), other > row) << flags[other - 1];
  }
  tapAt(h, toggle(2));
  EXPECT_EQ(field("soundeffectsonoff"), true);
}

TEST_F(OptionsScreen, MusicOffStopsTheMusicOnTheNextFrameAndOnRestartsIt) {
  h.frame(30);
  ASSERT_TRUE(h.channel(0).isPlaying());
  h.down(toggle(1));
  h.up(toggle(1));  // the release's frame: the click comes in its GUI pass, after that frame's tick
  EXPECT_TRUE(h.channel(0).isPlaying());
  h.frame();
  EXPECT_FALSE(h.channel(0).isPlaying());
  tapAt(h, toggle(1));
  h.frame();
  EXPECT_TRUE(h.channel(0).isPlaying());
  EXPECT_LT(h.channel(0).time(), 0.1);
}

TEST_F(OptionsScreen, EffectsOffSilencesTheDoneButtonsPageTurn) {
  tapAt(h, toggle(2));
  h.channel(1).stop();
  tapAt(h, kDone);
  EXPECT_EQ(field("currentScreenName"), "Home");
  EXPECT_FALSE(h.channel(1).isPlaying());
}

TEST_F(OptionsScreen, DoneGoesHomeAndLogsHomeTwice) {
  const std::size_t before = h.analyticsEvents().size();
  tapAt(h, kDone);
  EXPECT_EQ(field("currentScreenName"), "Home");
  const std::vector<std::string> events = h.analyticsEvents();
  EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
            (std::vector<std::string>{"Home_Screen", "Home_Screen"}));
  EXPECT_TRUE(h.channel(1).isPlaying());
}

TEST_F(OptionsScreen, ResetAsksFirstAndOkWipesProgressButKeepsTheSettings) {
  h.writeDataFile("myDB.txt", UiHarness::lines48({{1, "1"}, {13, "1"}, {48, "1"}}));
  h.call("LoadDB");
  tapAt(h, toggle(3));
  tapAt(h, kLevelRight);
  tapAt(h, kSpellingRight);

  tapAt(h, kReset);
  EXPECT_EQ(field("resetPopup"), true);
  tapAt(h, kReset);  // pressed again: closes without wiping
  EXPECT_EQ(field("resetPopup"), false);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {13, "1"}, {48, "1"}}));

  tapAt(h, kReset);
  tapAt(h, kClosePopup);
  EXPECT_EQ(field("resetPopup"), false);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {13, "1"}, {48, "1"}}));

  tapAt(h, kReset);
  tapAt(h, kConfirmReset);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["resetPopup"], false);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
  for (int level = 1; level <= 4; ++level)
    EXPECT_EQ(s["scene_completion"]["Level" + std::to_string(level) + "_status"], nlohmann::json(std::vector<int>(12, 0)));
  EXPECT_EQ(s["onoff"], false);
  EXPECT_EQ(s["bgMusiconoff"], true);
  EXPECT_EQ(s["Dtext"], 2);  // the close button lies over the right level arrow's tap area
  EXPECT_EQ(s["spellingOptions"], 2);
  EXPECT_EQ(s["currentScreenName"], "Options");
}

TEST_F(OptionsScreen, UnderThePopupTogglesAndDoneRestButArrowsStillStep) {
  tapAt(h, kReset);
  for (int row = 1; row <= 3; ++row) tapAt(h, toggle(row));
  tapAt(h, kDone);
  tapAt(h, kSpellingRight);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "Options");
  EXPECT_EQ(s["bgMusiconoff"], true);
  EXPECT_EQ(s["soundeffectsonoff"], true);
  EXPECT_EQ(s["onoff"], true);
  EXPECT_EQ(s["spellingOptions"], 2);
  EXPECT_EQ(s["resetPopup"], true);
}

TEST_F(OptionsScreen, BackKeyGoesHomeAndClosesThePopup) {
  tapAt(h, kReset);
  h.back();
  EXPECT_EQ(field("currentScreenName"), "Home");
  EXPECT_EQ(field("resetPopup"), false);
}

TEST(OptionsSettings, AreNotKeptFromOneStartToTheNext) {
  std::string progress;
  {
    UiHarness first;
    first.set("currentScreenName", "Options");
    first.frame();
    for (int row = 1; row <= 3; ++row) tapAt(first, toggle(row));
    tapAt(first, kLevelRight);
    tapAt(first, kSpellingRight);
    ASSERT_EQ(first.state()["onoff"], false);
    progress = first.readDataFile("myDB.txt");
  }
  EXPECT_EQ(progress, UiHarness::lines48()) << "the progress file holds progress only";
  UiHarness second(HarnessOptions().withDataFile("myDB.txt", progress));
  const nlohmann::json s = second.state();
  EXPECT_EQ(s["Dtext"], 0);
  EXPECT_EQ(s["bgMusiconoff"], true);
  EXPECT_EQ(s["soundeffectsonoff"], true);
  EXPECT_EQ(s["onoff"], true);
  EXPECT_EQ(s["spellingOptions"], 1);
}

}  // namespace
}  // namespace lumora::testing
