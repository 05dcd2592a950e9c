// The level picker driven as a child would: a level button reloads the scene at that level with
// the level-start cue, a tap outside the popup closes it and keeps the level, a tap on the popup
// between the buttons does nothing; the finger's hover look stays loaded while it moves between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/book.hpp"
#include "content/interface_catalogue.hpp"
#include "platform/media/media_resources.hpp"
#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

namespace picker = content::levelPicker;

// Canvas units to the screen pixels the last GUI pass drew them at.
Vec2 onScreen(UiHarness& h, Vec2 canvas) { return h.platform().gui.matrix().apply(canvas); }

// Throws rather than asserts because the ASSERT macros need a function that returns void.
Rect popupOnScreen(const UiHarness& h) {
  const auto popup = h.drawnPicture(picker::kPopup.path);
  if (!popup) throw std::runtime_error("the level picker is not drawn");
  return popup->visible;
}

// The scene screen at level `level`, its start cue long over.
void play(UiHarness& h, int level) {
  // hitPlay starts the scene at the level found in Dtext, so that is set first.
  h.set("Dtext", level);
  h.call("hitPlay");
  h.waitSeconds(1.5);
}

// A tap on the scene screen's level button.
void openPicker(UiHarness& h) {
  h.tapButtonWithStyle(content::scenePage::kLevelButtonStyle);
  // A failed ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  ASSERT_EQ(h.state()["level_selection_popup"], true);
}

// True only while channel 3 is playing the level-start cue; clip() is tested before its path is
// read because a channel may have none.
bool whistlePlays(UiHarness& h) {
  AudioChannel& effects = h.channel(3);
  return effects.isPlaying() && effects.clip() &&
         effects.clip()->path().find("slide_whistle_up_02") != std::string::npos;
}

TEST(LevelPicker, EachLevelButtonReloadsTheSceneAtItsLevelAndTheCueFollowsHalfASecondLater) {
  for (Vec2 screen : {Vec2{2048, 1536}, Vec2{1920, 1080}})
    for (int level = 1; level <= 4; ++level) {
      // A new harness for each pair of screen and level keeps one round's state out of the next.
      UiHarness h(HarnessOptions().withScreen(screen).withInterfacePictures());
      // Level 2 is reached from 3 and the others from 2, so the tap always has to change the
      // level.
      play(h, level == 2 ? 3 : 2);  // another level is current
      ASSERT_NO_FATAL_FAILURE(openPicker(h));
      // Non-zero leftovers of a scene in progress, so the zeros checked below show that the reload
      // cleared them.
      h.set("AllThreeFound", 2);
      h.set("shareOffset", 3.0);
      h.set("Letter_elapsedTimer", 1.5);
      h.set("letterReadingtmp", nlohmann::json::array({1, 2, 3, 4}));
      h.tapPicture(picker::levelPicture(level).path);
      const double chosenAt = h.platform().clock.now();

      const nlohmann::json s = h.state();
      EXPECT_EQ(s["level_selection_popup"], false);
      EXPECT_EQ(s["level_selection"], level) << screen.x;
      // level_check counts from 0: level 3 gives 2.
      EXPECT_EQ(s["level_check"], level - 1);
      EXPECT_EQ(s["AllThreeFound"], 0);
      EXPECT_EQ(s["shareOffset"], 0.0);
      EXPECT_EQ(s["Letter_elapsedTimer"], 0.0);
      EXPECT_EQ(s["letterReadingtmp"], nlohmann::json::array({0.0, 0.0, 0.0, 0.0}));
      // The start time may lie up to one frame from the time read after the tap, plus a
      // millisecond for rounding.
      EXPECT_NEAR(s["startTimer"].get<double>(), chosenAt, 1.0 / 60 + 1e-3);
      EXPECT_EQ(s["currentScreenName"], "gamescene");
      const auto& counts = level > 2 ? content::kAllWordCount : content::kObjectWordCount;
      for (int i = 0; i < 12; ++i) EXPECT_EQ(s["wordinscene_count"][i], counts[static_cast<std::size_t>(i)]);

      // Silent at 0.4 s and playing at 0.55 s brackets the half-second delay.
      h.waitSeconds(0.4);
      EXPECT_FALSE(whistlePlays(h));
      h.waitSeconds(0.15);
      EXPECT_TRUE(whistlePlays(h)) << "level " << level;
    }
}

TEST(LevelPicker, ATapOutsideThePopupClosesItAndKeepsTheLevel) {
  for (Vec2 screen : {Vec2{2048, 1536}, Vec2{1920, 1080}}) {
    UiHarness h(HarnessOptions().withScreen(screen).withInterfacePictures());
    play(h, 2);
    // Used as the width of a side margin in canvas units, so -b + 4 and 2048 + b - 4 lie 4 units
    // inside the screen's edges.
    const float b = h.state()["BGStretchRatio"];
    // Left, right, top and bottom of the popup, and the far corners of the side margins.
    for (Vec2 canvas : {Vec2{200, 700}, Vec2{1800, 700}, Vec2{1000, 100}, Vec2{1000, 1400}, Vec2{-b + 4, 4},
                        Vec2{2048 + b - 4, 1530}}) {
      // The previous tap closed the picker, so every point needs it opened again.
      ASSERT_NO_FATAL_FAILURE(openPicker(h));
      const Vec2 at = onScreen(h, canvas);
      // Guards the test itself: a point inside the popup would prove nothing about taps outside
      // it.
      ASSERT_FALSE(popupOnScreen(h).contains(at));
      h.tap(at);
      const nlohmann::json s = h.state();
      EXPECT_EQ(s["level_selection_popup"], false) << canvas.x << "," << canvas.y << " on " << screen.x;
      EXPECT_EQ(s["level_selection"], 2);
      EXPECT_EQ(s["level_check"], 1);
    }
  }
}

TEST(LevelPicker, TheSceneScreensButtonsBeneathItOnlyCloseIt) {
  UiHarness h(HarnessOptions().withInterfacePictures());
  play(h, 2);
  namespace page = content::scenePage;
  for (const char* style :
       {page::kHomeButtonStyle, page::kLevelButtonStyle, page::kMenuTabStyle, page::kSentenceWordStyle}) {
    ASSERT_NO_FATAL_FAILURE(openPicker(h));
    const gui::DrawnView view = h.drawn();
    // A button with no visible width offers no point to tap, so it is passed over.
    const auto shows = [&](const gui::DrawnButton& b) { return b.style == style && b.visible.width > 0; };
    const auto button = std::find_if(view.buttons.begin(), view.buttons.end(), shows);
    ASSERT_NE(button, view.buttons.end()) << "the scene screen shows no " << style << " button";
    // The scene screen is still drawn beneath the picker, but with these buttons disabled, so the
    // tap closes the popup and does not set off the button.
    EXPECT_FALSE(button->enabled) << style;
    h.tap(gui::middleOf(button->visible));
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["level_selection_popup"], false) << style;
    EXPECT_EQ(s["currentScreenName"], "gamescene") << style;
    EXPECT_EQ(s["scene_menu"], false) << style;
    EXPECT_EQ(s["level_selection"], 2) << style;
    EXPECT_EQ(s["button_lock"], false) << style;
  }
}

TEST(LevelPicker, ATapOnThePopupBetweenTheButtonsDoesNothing) {
  UiHarness h(HarnessOptions().withInterfacePictures());
  play(h, 3);
  // Opened once for all four points, since a tap here must leave it open.
  ASSERT_NO_FATAL_FAILURE(openPicker(h));
  for (Vec2 canvas : {Vec2{1006, 500}, Vec2{700, 730}, Vec2{1000, 1200}, Vec2{1600, 260}}) {
    const Vec2 at = onScreen(h, canvas);
    ASSERT_TRUE(popupOnScreen(h).contains(at));
    h.tap(at);
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["level_selection_popup"], true) << canvas.x << "," << canvas.y;
    EXPECT_EQ(s["level_selection"], 3);
  }
}

// Every level button shows the hover look under the finger. Between two buttons the look is not
// drawn, and a memory trim then (every half second, over a budget the page alone fills) must not
// take it: the next button would decode it again in the frame the finger reaches it.
TEST(LevelPicker, TheHoverLookStaysLoadedWhileTheFingerMovesBetweenTheButtons) {
  UiHarness h(HarnessOptions().withInterfacePictures());
  play(h, 2);
  ASSERT_NO_FATAL_FAILURE(openPicker(h));
  auto& pictures = dynamic_cast<media::MediaResources&>(h.platform().resources);
  pictures.setPictureBudget(0);
  int hoverLoads = 0;
  pictures.setLoadObserver([&](const std::string& path, double, bool) { hoverLoads += path == picker::kLevelHover.path; });

  const Rect first = h.drawnPicture(picker::levelPicture(1).path)->visible;
  const Rect second = h.drawnPicture(picker::levelPicture(2).path)->visible;
  const auto hoverOver = [&](const Rect& button) {
    const auto hover = h.drawnPicture(picker::kLevelHover.path);
    return hover && hover->visible.x == button.x && hover->visible.y == button.y;
  };
  h.move(gui::middleOf(first));
  EXPECT_TRUE(hoverOver(first));
  const int trimsBefore = h.memoryCollections();
  h.move({(first.x + first.width + second.x) / 2, gui::middleOf(first).y});  // the gap between them
  h.waitSeconds(1.5);
  EXPECT_FALSE(h.drawnPicture(picker::kLevelHover.path));
  ASSERT_GE(h.memoryCollections() - trimsBefore, 2) << "no memory trim while the finger was between the buttons";
  h.move(gui::middleOf(second));
  EXPECT_TRUE(hoverOver(second));
  EXPECT_EQ(hoverLoads, 0) << "the hover look was decoded again";
}

}  // namespace
}  // namespace lumora::testing
