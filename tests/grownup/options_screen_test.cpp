// The options screen, driven by taps where its controls are (a 4:3 screen: canvas units are pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "gate_fixture.hpp"

namespace lumora::testing {
namespace {

// The screen's controls as drawn: a button by its style, and the top of its rectangle where a
// style is drawn more than once.
struct Control {
  const char* style;
  // A negative edge matches any position. A given edge is compared exactly with the drawn canvas
  // rectangle, so it must be the true edge and not just a point near it.
  float top = -1;  // any
  float left = -1;
};
// All four arrow areas share one style, so only position tells them apart: the top picks the row
// (339 or 998) and the left edge picks the direction (1001 or 1471).
const Control kLevelLeft{"emptyBTN", 339, 1001}, kLevelRight{"emptyBTN", 339, 1471};
const Control kSpellingLeft{"emptyBTN", 998, 1001}, kSpellingRight{"emptyBTN", 998, 1471};
const Control kDone{"done"}, kReset{"reset"}, kConfirmReset{"ok"}, kClosePopup{"close"};
// Rows count from 1, so the tops are 547, 714 and 881. These whole numbers are exact in a float,
// which the equality test in shown() relies on.
Control toggle(int row) { return {"button", 380.0f + 167.0f * static_cast<float>(row)}; }

// Matches on canvas units but returns the visible rectangle of the first match, which is where a
// tap has to land. It does not look at whether the button is enabled, so a button resting under a
// popup is still found.
std::optional<Rect> shown(const UiHarness& h, const Control& c) {
  for (const gui::DrawnButton& b : h.drawn().buttons)
    if (b.style == c.style && (c.top < 0 || b.canvas.y == c.top) && (c.left < 0 || b.canvas.x == c.left)) return b.visible;
  return std::nullopt;
}

// Throws when the button is not drawn, so a test ends there instead of going on without its tap. A
// disabled button is tapped like any other, which the popup and gate tests depend on.
void tapAt(UiHarness& h, const Control& c) {
  const std::optional<Rect> at = shown(h, c);
  if (!at) throw std::runtime_error(std::string("no ") + c.style + " button drawn there");
  h.tap(gui::middleOf(*at));
}

struct OptionsScreen : ::testing::Test {
  UiHarness h{gatePack()};
  void SetUp() override {
    h.set("currentScreenName", "Options");
    // The screen has to be drawn once before a test starts, because shown() finds controls only
    // among the drawn buttons.
    h.frame();
  }
  nlohmann::json field(const char* name) { return h.state()[name]; }
  // The reset button asks the gate; a grown-up answers it and the confirmation comes up.
  void openTheResetConfirmation() {
    tapAt(h, kReset);
    ASSERT_EQ(field("parentgate_no"), kResetGate);
    answerTheGate(h);
    // A complete answer stays on display for a second before it is carried out, so the
    // confirmation cannot be expected earlier than that.
    h.waitSeconds(1.1);
    ASSERT_EQ(field("parentgate_no"), 0);
    ASSERT_EQ(field("resetPopup"), true);
  }
};

TEST_F(OptionsScreen, ArrowsShowOnlyWhereAStepExists) {
  // Level 0 is AUTOMATIC and has only the right arrow; level 4 has only the left one. The tap area
  // and the arrow picture are separate buttons, so both are checked and must come and go together.
  for (int level = 0; level <= 4; ++level) {
    h.set("Dtext", level);
    h.frame();
    EXPECT_EQ(shown(h, kLevelLeft).has_value(), level >= 1) << level;
    EXPECT_EQ(shown(h, kLevelRight).has_value(), level <= 3) << level;
    EXPECT_EQ(shown(h, {"left", 396}).has_value(), level >= 1) << level;
    EXPECT_EQ(shown(h, {"right", 396}).has_value(), level <= 3) << level;
    const std::string name = level == 0 ? "AUTOMATIC" : "LEVEL " + std::to_string(level);
    EXPECT_TRUE(h.drawnPicture("UI/Options/" + name)) << name;
  }
  for (int sounds = 1; sounds <= 2; ++sounds) {
    h.set("spellingOptions", sounds);
    h.frame();
    EXPECT_EQ(shown(h, kSpellingLeft).has_value(), sounds == 2);
    EXPECT_EQ(shown(h, kSpellingRight).has_value(), sounds == 1);
    EXPECT_TRUE(h.drawnPicture(sounds == 1 ? "UI/Options/PHONICS" : "UI/Options/LETTER NAMES"));
  }
}

TEST_F(OptionsScreen, LevelArrowsStepThroughTheChoices) {
  // Starts from 0, so the four taps walk through 1, 2, 3 and 4; the loop after it walks back down
  // to 0 from there.
  for (int level = 1; level <= 4; ++level) {
    tapAt(h, kLevelRight);
    EXPECT_EQ(field("Dtext"), level);
  }
  for (int level = 3; level >= 0; --level) {
    tapAt(h, kLevelLeft);
    EXPECT_EQ(field("Dtext"), level) << "left on LEVEL 1 returns to AUTOMATIC";
  }
}

TEST_F(OptionsScreen, AnArrowAnswersAReleaseWhereverThePressBegan) {
  const Vec2 arrow = gui::middleOf(*shown(h, kLevelRight));
  // The press lands away from the arrow and only the release is on it. A control that needed both
  // on itself would leave the level at 0.
  h.down({600, 700});
  h.move(arrow);
  h.up(arrow);
  EXPECT_EQ(field("Dtext"), 1);
}

TEST_F(OptionsScreen, EachToggleTurnsItsOwnFlag) {
  const std::array<const char*, 3> flags{"bgMusiconoff", "soundeffectsonoff", "onoff"};
  for (int row = 1; row <= 3; ++row) {
    tapAt(h, toggle(row));
    // Rows already tapped stay off while later ones are still on: after row 2 the flags read
    // false, false, true. A toggle that changed a neighbour's flag would break this pattern.
    for (int other = 1; other <= 3; ++other) EXPECT_EQ(field(flags[other - 1]), other > row) << flags[other - 1];
  }
  tapAt(h, toggle(2));
  EXPECT_EQ(field("soundeffectsonoff"), true);
}

TEST_F(OptionsScreen, MusicOffStopsTheMusicOnTheNextFrameAndOnRestartsIt) {
  // Lets the music play for a while first, so that the position checked at the end can tell a
  // restart from a resumed track.
  h.frame(30);
  ASSERT_TRUE(h.channel(0).isPlaying());
  const Vec2 music = gui::middleOf(*shown(h, toggle(1)));
  h.down(music);
  h.up(music);  // the release's frame: the click comes in its GUI pass, after that frame's tick
  EXPECT_TRUE(h.channel(0).isPlaying());
  h.frame();
  EXPECT_FALSE(h.channel(0).isPlaying());
  tapAt(h, toggle(1));
  h.frame();
  EXPECT_TRUE(h.channel(0).isPlaying());
  // A track that went on from where it stopped would stand near the half second played at the
  // start; a position below 0.1 means it began anew.
  EXPECT_LT(h.channel(0).time(), 0.1);
}

TEST_F(OptionsScreen, EffectsOffSilencesTheDoneButtonsPageTurn) {
  tapAt(h, toggle(2));
  // Empties the effects channel first, so that a sound left over from an earlier step cannot be
  // taken for the page turn.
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
  // Compares only the events added by the tap, leaving out whatever was logged while the harness
  // started and the screen was set up.
  EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
            (std::vector<std::string>{"Home_Screen", "Home_Screen"}));
  EXPECT_TRUE(h.channel(1).isPlaying());
}

TEST_F(OptionsScreen, ResetAsksFirstAndOkWipesProgressButKeepsTheSettings) {
  h.writeDataFile("myDB.txt", UiHarness::lines48({{1, "1"}, {13, "1"}, {48, "1"}}));
  // The file is written while the app is already running, so it has to be loaded before the reset
  // has any progress in memory to wipe.
  h.call("LoadDB");
  // Moves one toggle, the level and the spelling choice off their starting values. Otherwise the
  // checks after the wipe could not tell settings that were kept from settings put back to their
  // defaults.
  tapAt(h, toggle(3));
  tapAt(h, kLevelRight);
  tapAt(h, kSpellingRight);

  openTheResetConfirmation();
  tapAt(h, kReset);  // pressed again: closes without wiping
  EXPECT_EQ(field("resetPopup"), false);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {13, "1"}, {48, "1"}}));

  // Closing the confirmation ends that request, so each new try has to pass the gate again.
  openTheResetConfirmation();
  tapAt(h, kClosePopup);
  EXPECT_EQ(field("resetPopup"), false);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {13, "1"}, {48, "1"}}));

  openTheResetConfirmation();
  tapAt(h, kConfirmReset);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["resetPopup"], false);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
  // The 48 lines of the file are four levels of twelve scenes, and the copy in memory must be
  // cleared along with the file.
  for (int level = 1; level <= 4; ++level)
    EXPECT_EQ(s["scene_completion"]["Level" + std::to_string(level) + "_status"], nlohmann::json(std::vector<int>(12, 0)));
  EXPECT_EQ(s["onoff"], false);
  EXPECT_EQ(s["bgMusiconoff"], true);
  EXPECT_EQ(s["Dtext"], 1) << "the close button lies over the right level arrow's tap area, which the popup holds";
  EXPECT_EQ(s["spellingOptions"], 2);
  EXPECT_EQ(s["currentScreenName"], "Options");
}

// A child at the reset button meets the gate: its keys take every touch, a wrong answer or the
// close button leaves the progress alone, and the back key closes the gate and stays on the screen.
TEST_F(OptionsScreen, ResetWithoutTheGatesAnswerWipesNothing) {
  const std::string progress = UiHarness::lines48({{2, "1"}, {30, "1"}});
  h.writeDataFile("myDB.txt", progress);
  h.call("LoadDB");

  const std::size_t events = h.analyticsEvents().size();
  tapAt(h, kReset);
  EXPECT_EQ(field("parentgate_no"), kResetGate);
  EXPECT_EQ(field("resetPopup"), false);
  EXPECT_EQ(h.analyticsEvents().size(), events) << "no event until the gate is answered";
  typeDigits(h, wrongDigits(field("parentgate_questionlabel").get<std::string>()));
  // Covers the second before the judgement and the half second of shaking after it, so the gate is
  // asking again by now.
  h.waitSeconds(1.6);
  EXPECT_EQ(field("parentgate_no"), kResetGate) << "a wrong answer asks again";
  EXPECT_EQ(field("resetPopup"), false);

  closeTheGate(h);
  EXPECT_EQ(field("parentgate_no"), 0);
  EXPECT_EQ(field("resetPopup"), false);

  tapAt(h, kReset);
  // With the gate open, the back key is used up by closing it. Without a gate the same key would
  // leave for the home screen.
  h.back();
  EXPECT_EQ(field("parentgate_no"), 0);
  EXPECT_EQ(field("currentScreenName"), "Options");
  EXPECT_EQ(field("resetPopup"), false);
  EXPECT_EQ(h.readDataFile("myDB.txt"), progress);
}

TEST_F(OptionsScreen, UnderThePopupTogglesDoneAndArrowsRest) {
  openTheResetConfirmation();
  // The toggles are still drawn under the popup, so tapAt() finds them; it is their flags, checked
  // below, that must not move.
  for (int row = 1; row <= 3; ++row) tapAt(h, toggle(row));
  tapAt(h, kDone);
  tapAt(h, kSpellingRight);
  nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "Options");
  EXPECT_EQ(s["bgMusiconoff"], true);
  EXPECT_EQ(s["soundeffectsonoff"], true);
  EXPECT_EQ(s["onoff"], true);
  EXPECT_EQ(s["spellingOptions"], 1);
  EXPECT_EQ(s["resetPopup"], true);
  // The popup's close cross lies over the right level arrow's tap area: it closes the popup alone.
  tapAt(h, kLevelRight);
  s = h.state();
  EXPECT_EQ(s["resetPopup"], false);
  EXPECT_EQ(s["Dtext"], 0);
}

TEST_F(OptionsScreen, BackKeyGoesHomeAndClosesThePopup) {
  openTheResetConfirmation();
  // One press both closes the popup and leaves the screen, so the popup cannot be waiting when the
  // options are opened again.
  h.back();
  EXPECT_EQ(field("currentScreenName"), "Home");
  EXPECT_EQ(field("resetPopup"), false);
}

TEST_F(OptionsScreen, UnderAParentGateItsButtonsShowButEveryTouchGoesToTheGate) {
  openGate(h, 2);
  for (const gui::DrawnButton& b : h.drawn().buttons) {
    // The close style alone does not identify the gate's own button, since the reset popup uses it
    // too; the left edge of 1683 does.
    const bool gateKey = b.style == "parentgate_keys" || (b.style == "close" && b.canvas.x == 1683);
    EXPECT_EQ(b.enabled, gateKey) << b.style << " at " << b.canvas.x << ", " << b.canvas.y;
  }
  // Where a key of the gate covers a button of the screen, the key takes the touch.
  const auto overlap = [&](const Control& c, const char* key) {
    const Rect a = *shown(h, c), b = h.drawnPicture(std::string("UI/parentgate/") + key)->visible;
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    // The shared area runs from the larger left and top edges to the smaller right and bottom
    // ones. If the two do not overlap, a side comes out zero or negative, and the checks below
    // report it before the tap point is used.
    const Rect both{x, y, std::min(a.xMax(), b.xMax()) - x, std::min(a.yMax(), b.yMax()) - y};
    EXPECT_GT(both.width, 0);
    EXPECT_GT(both.height, 0);
    return gui::middleOf(both);
  };
  h.tap(overlap(toggle(3), "5"));  // the hints toggle
  h.tap(overlap(kReset, "8"));
  tapAt(h, kLevelRight);  // inside the gate's box, where it has nothing
  nlohmann::json s = h.state();
  // Both touches arrived as digits, in the order they were made and parted by a blank, while the
  // toggle and the reset button under them did nothing.
  EXPECT_EQ(s["parentgate_answerlabel"], "5 8");
  EXPECT_EQ(s["onoff"], true);
  EXPECT_EQ(s["resetPopup"], false);
  EXPECT_EQ(s["Dtext"], 0);
  closeTheGate(h);
  tapAt(h, kLevelRight);
  EXPECT_EQ(field("Dtext"), 1) << "with the gate closed the screen answers again";
}

TEST(OptionsSettings, AreNotKeptFromOneStartToTheNext) {
  std::string progress;
  {
    // This harness lives only in the inner block, so the first run is over before the second one
    // starts.
    UiHarness first(gatePack());
    first.set("currentScreenName", "Options");
    first.frame();
    for (int row = 1; row <= 3; ++row) tapAt(first, toggle(row));
    tapAt(first, kLevelRight);
    tapAt(first, kSpellingRight);
    ASSERT_EQ(first.state()["onoff"], false);
    progress = first.readDataFile("myDB.txt");
  }
  EXPECT_EQ(progress, UiHarness::lines48()) << "the progress file holds progress only";
  // The second start gets nothing from the first but its progress file, so a setting that survived
  // could only have come from there.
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
