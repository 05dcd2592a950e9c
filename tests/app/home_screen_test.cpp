// The home screen, driven by taps on what it draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui_harness.hpp"

namespace lumora::testing {
namespace {

constexpr double kPastTheFilm = 1.0;  // the fixture's home film lasts half a second

// Every test here starts from these options; some add a data file or a screen size before the
// harness is built.
HarnessOptions home() { return HarnessOptions().withFilms().withInterfacePictures(); }

// Searches what the last repaint drew, so a frame must have run since the state last changed.
bool drawsButton(const UiHarness& h, const std::string& style) {
  const auto buttons = h.drawn().buttons;
  return std::any_of(buttons.begin(), buttons.end(), [&](const gui::DrawnButton& b) { return b.style == style; });
}

// Returns void because ASSERT_NE needs it. A failed assertion leaves only this helper, so the
// calling test runs on and its own expectations fail too.
void tapButtonOfStyle(UiHarness& h, const std::string& style) {
  const auto buttons = h.drawn().buttons;
  const auto it = std::find_if(buttons.begin(), buttons.end(), [&](const gui::DrawnButton& b) { return b.style == style; });
  ASSERT_NE(it, buttons.end()) << "no " << style << " button drawn";
  h.tap(gui::middleOf(it->visible));
}

// The invisible buttons over the help and settings icons, which reach the top edge.
int iconButtons(const UiHarness& h) {
  const auto buttons = h.drawn().buttons;
  // Style, top edge and width must all match exactly. The test that expects 2 after the film shows
  // that the filter still fits the screen, which gives the zeros expected elsewhere their meaning.
  return static_cast<int>(std::count_if(buttons.begin(), buttons.end(), [](const gui::DrawnButton& b) {
    return b.style == "button" && b.canvas.y == 0 && b.canvas.width == 248;
  }));
}

TEST(HomeScreen, WhileTheFilmPlaysOnlyTheLogoIconsPlayMoreAndPrivacyShow) {
  UiHarness h(home());
  // 0.1 s falls inside the half-second film, and the next assertion makes sure of it.
  h.waitSeconds(0.1);
  ASSERT_TRUE(h.film().isPlaying());
  for (const char* path : {"UI/home/logo", "UI/home/help", "UI/home/settings", "UI/home/more-Sam",
                           "UI/about/privacy_policy_text"})
    EXPECT_TRUE(h.drawnPicture(path)) << path;
  EXPECT_FALSE(h.drawnPicture("UI/home/Lumora")) << "the title waits for the film";
  EXPECT_FALSE(drawsButton(h, "playBTN"));
  EXPECT_EQ(iconButtons(h), 0);
  // Both icons are drawn but have no button over them yet. Were they live, settings would leave
  // Home and help would set parentgate_no to 2.
  h.tapPicture("UI/home/settings");
  h.tapPicture("UI/home/help");
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "Home");
  EXPECT_EQ(s["parentgate_no"], 0);

  // Now 1.1 s in all, well past the film's end, so the title, the play button and both icon
  // buttons must be there.
  h.waitSeconds(kPastTheFilm);
  EXPECT_TRUE(h.drawnPicture("UI/home/Lumora"));
  EXPECT_TRUE(drawsButton(h, "playBTN"));
  EXPECT_EQ(iconButtons(h), 2);
}

// The desktop host decodes these while its window opens, so they must be what the first frame
// shows and plays; any other would be decoded for nothing, and the real one still before the frame.
TEST(HomeScreen, TheFirstFrameResourcesAreThePicturesAndTheMusicOfTheFirstFrame) {
  UiHarness h(home());
  h.frame();
  const UI::FirstFrameResources first = UI::firstFrameResources();
  ASSERT_FALSE(first.pictures.empty());
  // The first listed picture is the texture of the homeTemp object, not a GUI picture, so it is
  // checked here and the loop below starts at 1.
  ASSERT_NE(h.object("homeTemp").mainTexture, nullptr);
  EXPECT_EQ(h.platform().resources.texture(first.pictures[0]), h.object("homeTemp").mainTexture);
  for (std::size_t i = 1; i < first.pictures.size(); ++i)
    EXPECT_TRUE(h.drawnPicture(first.pictures[i])) << first.pictures[i] << " is not in the first frame";
  // The loop above proves that each listed picture is drawn. This count proves the reverse, that
  // nothing is drawn which the list leaves out.
  std::size_t drawn = 0;
  for (const gui::DrawnPicture& picture : h.drawn().pictures)
    drawn += std::find(first.pictures.begin(), first.pictures.end(), picture.path) != first.pictures.end();
  EXPECT_EQ(drawn, h.drawn().pictures.size()) << "every picture of the first frame is decoded ahead";
  EXPECT_TRUE(h.channel(0).isPlaying());
  ASSERT_NE(h.channel(0).clip(), nullptr);
  EXPECT_EQ(h.platform().resources.music(first.music), h.channel(0).clip()) << "the music is opened to stream";
}

TEST(HomeScreen, SettingsOpensTheOptionsAtOnce) {
  UiHarness h(home());
  h.waitSeconds(kPastTheFilm);
  const std::size_t before = h.analyticsEvents().size();
  // Silenced first, so that a playing channel after the tap can only come from the tap itself.
  h.channel(1).stop();
  h.tapPicture("UI/home/settings");
  EXPECT_EQ(h.state()["currentScreenName"], "Options");
  // Exactly one new event: a screen change reported twice would fail here.
  ASSERT_EQ(h.analyticsEvents().size(), before + 1);
  EXPECT_EQ(h.analyticsEvents().back(), "Options_Screen");
  EXPECT_TRUE(h.channel(1).isPlaying()) << "the page turns";
}

TEST(HomeScreen, HelpOpensTheGateForTheAboutScreenFromBeyondItsIcon) {
  UiHarness h(home());
  h.waitSeconds(kPastTheFilm);
  const gui::DrawnPicture icon = *h.drawnPicture("UI/home/help");
  h.tap({icon.screen.x - 80, 5});  // left of and above the icon, inside its touch area
  const nlohmann::json s = h.state();
  // The tap only raises the gate and its question; the screen stays Home for now.
  EXPECT_EQ(s["parentgate_no"], 2);
  EXPECT_NE(s["parentgate_questionlabel"], "");
  EXPECT_EQ(s["currentScreenName"], "Home");
}

TEST(HomeScreen, UnderAnOpenGateOnlyThePrivacyLinkAnswers) {
  for (int purpose = 1; purpose <= 5; ++purpose) {
    // A new harness for each purpose, so no gate inherits the answer or question of the one
    // before.
    UiHarness h(home());
    h.waitSeconds(kPastTheFilm);
    // The gate is opened by hand: its number, then its question, then a frame so that the drawn
    // lists show the screen under the gate.
    h.set("parentgate_no", purpose);
    h.call("parentgate_quest");
    h.frame();
    EXPECT_FALSE(drawsButton(h, "playBTN")) << purpose;
    EXPECT_FALSE(drawsButton(h, "playmore")) << purpose;
    EXPECT_EQ(iconButtons(h), 0) << purpose;
    EXPECT_TRUE(h.drawnPicture("UI/home/help")) << "the icon still shows";
    // The help icon's pressed look needs the help control active: not under gates 1 to 3.
    h.move(gui::middleOf(h.drawnPicture("UI/home/help")->screen));
    EXPECT_EQ(static_cast<bool>(h.drawnPicture("UI/home/help-selected")), purpose > 3) << purpose;

    // The privacy link turns whatever gate is open into the privacy gate, with a new question.
    h.set("parentgate_answerlabel", "1 2");
    // The leftover answer "1 2" must vanish. For purpose 5 the gate number is 5 already, so the
    // emptied answer is what shows that the link responded.
    h.tapPicture("UI/about/privacy_policy_text");
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["parentgate_no"], 5);
    EXPECT_EQ(s["parentgate_answerlabel"], "");
    EXPECT_EQ(s["currentScreenName"], "Home");
  }
}

TEST(HomeScreen, ThePrivacyLinkAnswersEvenWhileTheFilmPlays) {
  UiHarness h(home());
  h.waitSeconds(0.1);
  ASSERT_TRUE(h.film().isPlaying());
  h.tapPicture("UI/about/privacy_policy_text");
  EXPECT_EQ(h.state()["parentgate_no"], 5);
  EXPECT_TRUE(h.object("buttonClick").audioChannels.front()->isPlaying());
}

TEST(HomeScreen, PlayOpensTheFirstUnfinishedScene) {
  UiHarness h(home().withDataFile("myDB.txt", UiHarness::lines48({{1, "1"}, {2, "1"}})));
  h.waitSeconds(kPastTheFilm);
  tapButtonOfStyle(h, "playBTN");
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  EXPECT_EQ(s["level_selection"], 1);
  EXPECT_EQ(s["currentGameNo"], 2);
  // Opening a scene must leave the record of finished scenes as it was.
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {2, "1"}}));
}

TEST(HomeScreen, PlayOnAFinishedBookStartsItAgain) {
  std::map<int, std::string> everyScene;
  for (int line = 1; line <= 48; ++line) everyScene[line] = "1";
  // With Dtext at 0 the restarted book opens at level 1; with 3 it opens at level 3.
  for (int fixedLevel : {0, 3}) {
    UiHarness h(home().withDataFile("myDB.txt", UiHarness::lines48(everyScene)));
    h.set("Dtext", fixedLevel);
    h.waitSeconds(kPastTheFilm);
    tapButtonOfStyle(h, "playBTN");
    const nlohmann::json s = h.state();
    // The finished marks are wiped by the tap on play itself, before any scene is played.
    EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
    EXPECT_EQ(s["currentScreenName"], "gamescene");
    EXPECT_EQ(s["level_selection"], fixedLevel == 0 ? 1 : fixedLevel);
    EXPECT_EQ(s["currentGameNo"], 0);
  }
}

TEST(HomeScreen, OnAWideScreenTheIconsKeepTheirDistanceFromTheRightEdge) {
  for (Vec2 screen : {Vec2{2048, 1536}, Vec2{1920, 1080}}) {
    UiHarness h(home().withScreen(screen));
    h.waitSeconds(kPastTheFilm);
    const gui::DrawnPicture icon = *h.drawnPicture("UI/home/settings");
    // At 1920 x 1080 the scale is 1080 / 1536 = 0.703125, so the screen is 1920 / 0.703125 =
    // 2730.667 canvas units wide. Half of the 682.667 beyond 2048 is the margin, 341.333. The 2048
    // x 1536 screen has none.
    const float margin = screen.x == 1920 ? 341.333f : 0;
    EXPECT_NEAR(icon.canvas.x, 1874 + margin, 0.01);
    const float scale = screen.y / 1536;
    // The icon is 148 wide, so its gap to the edge is 2048 - 1874 - 148 = 26 canvas units, about
    // 18.28 pixels on the wide screen.
    EXPECT_NEAR(screen.x - icon.screen.xMax(), (2048 - 1874 - 148) * scale, 0.01);
    const gui::DrawnPicture logo = *h.drawnPicture("UI/home/logo");
    EXPECT_NEAR(logo.screen.x, 75 * scale, 0.01) << "the left-anchored logo keeps its distance too";
    // The touch area must have moved along with the picture.
    h.tapPicture("UI/home/settings");
    EXPECT_EQ(h.state()["currentScreenName"], "Options");
  }
}

}  // namespace
}  // namespace lumora::testing
