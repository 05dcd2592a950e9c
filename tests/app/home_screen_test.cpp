// The home screen, driven by taps where its controls are drawn.
#include <gtest/gtest.h>

#include "ui_harness.hpp"

namespace lumora::testing {
namespace {

// Screen pixels of a 4:3 screen, where canvas units are pixels.
constexpr Vec2 kHelp{1688 + 74, 53 + 74}, kSettings{1874 + 74, 53 + 74};
constexpr Vec2 kPlay{1331 + 177, 541 + 178};
constexpr Vec2 kPrivacy{75 + 182, 1450 + 52};
constexpr double kPastTheFilm = 1.0;  // the fixture's home film lasts half a second

void tap(UiHarness& h, Vec2 at) {
  h.down(at);
  h.up(at);
}

TEST(HomeScreen, TheGrownUpIconsWaitForTheFilmToEnd) {
  UiHarness h(HarnessOptions().withFilms());
  h.waitSeconds(0.1);
  ASSERT_TRUE(h.film().isPlaying());
  tap(h, kSettings);
  tap(h, kHelp);
  tap(h, kPlay);
  nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "Home");
  EXPECT_EQ(s["parentgate_no"], 0);

  h.waitSeconds(kPastTheFilm);
  const std::size_t before = h.analyticsEvents().size();
  h.channel(1).stop();
  tap(h, kSettings);
  EXPECT_EQ(h.state()["currentScreenName"], "Options");
  ASSERT_EQ(h.analyticsEvents().size(), before + 1);
  EXPECT_EQ(h.analyticsEvents().back(), "Options_Screen");
  EXPECT_TRUE(h.channel(1).isPlaying()) << "the page turns";
}

TEST(HomeScreen, HelpOpensTheGateForTheAboutScreen) {
  UiHarness h(HarnessOptions().withFilms());
  h.waitSeconds(kPastTheFilm);
  // The touch area reaches beyond the icon, up to the top edge.
  tap(h, {1600, 5});
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["parentgate_no"], 2);
  EXPECT_NE(s["parentgate_questionlabel"], "");
  EXPECT_EQ(s["currentScreenName"], "Home");
}

TEST(HomeScreen, UnderAnOpenGateOnlyThePrivacyLinkAnswers) {
  for (int purpose = 1; purpose <= 5; ++purpose) {
    UiHarness h(HarnessOptions().withFilms());
    h.waitSeconds(kPastTheFilm);
    h.set("parentgate_no", purpose);
    h.call("parentgate_quest");
    tap(h, kSettings);
    tap(h, kHelp);
    tap(h, kPlay);
    nlohmann::json s = h.state();
    EXPECT_EQ(s["currentScreenName"], "Home") << purpose;
    EXPECT_EQ(s["parentgate_no"], purpose);
    // The privacy link turns whatever gate is open into the privacy gate, with a new question.
    h.set("parentgate_answerlabel", "1 2");
    tap(h, kPrivacy);
    s = h.state();
    EXPECT_EQ(s["parentgate_no"], 5);
    EXPECT_EQ(s["parentgate_answerlabel"], "");
  }
}

TEST(HomeScreen, ThePrivacyLinkAnswersEvenWhileTheFilmPlays) {
  UiHarness h(HarnessOptions().withFilms());
  h.waitSeconds(0.1);
  ASSERT_TRUE(h.film().isPlaying());
  tap(h, kPrivacy);
  EXPECT_EQ(h.state()["parentgate_no"], 5);
  EXPECT_TRUE(h.object("buttonClick").audioChannels.front()->isPlaying());
}

TEST(HomeScreen, PlayOpensTheFirstUnfinishedScene) {
  UiHarness h(HarnessOptions().withFilms().withDataFile("myDB.txt", UiHarness::lines48({{1, "1"}, {2, "1"}})));
  h.waitSeconds(kPastTheFilm);
  tap(h, kPlay);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  EXPECT_EQ(s["level_selection"], 1);
  EXPECT_EQ(s["currentGameNo"], 2);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {2, "1"}}));
}

TEST(HomeScreen, PlayOnAFinishedBookStartsItAgain) {
  std::map<int, std::string> everyScene;
  for (int line = 1; line <= 48; ++line) everyScene[line] = "1";
  for (int fixedLevel : {0, 3}) {
    UiHarness h(HarnessOptions().withFilms().withDataFile("myDB.txt", UiHarness::lines48(everyScene)));
    h.set("Dtext", fixedLevel);
    h.waitSeconds(kPastTheFilm);
    tap(h, kPlay);
    const nlohmann::json s = h.state();
    EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
    EXPECT_EQ(s["currentScreenName"], "gamescene");
    EXPECT_EQ(s["level_selection"], fixedLevel == 0 ? 1 : fixedLevel);
    EXPECT_EQ(s["currentGameNo"], 0);
  }
}

TEST(HomeScreen, OnAWideScreenTheIconsKeepTheirDistanceFromTheRightEdge) {
  UiHarness h(HarnessOptions().withFilms().withScreen({1920, 1080}));
  h.waitSeconds(kPastTheFilm);
  // 1080 / 1536 of a canvas unit per pixel, and a margin of 240 pixels: the settings icon's
  // 148 units from canvas x 1874 + 341.33 end 26 units (18.3 pixels) short of the right edge,
  // as on a 4:3 screen.
  const float scale = 1080.0f / 1536.0f;
  const float iconRight = 240 + (1874 + 341.333f + 148) * scale;
  EXPECT_NEAR(1920 - iconRight, 26 * scale, 0.01);
  tap(h, {iconRight - 10, 60});
  EXPECT_EQ(h.state()["currentScreenName"], "Options");
}

}  // namespace
}  // namespace lumora::testing
