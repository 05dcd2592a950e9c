// The shell: start-up, canvas scaling, device class, touch tracking, the back key, goodButton.
#include <gtest/gtest.h>

#include <climits>

#include "ui_harness.hpp"

namespace lumora::testing {
namespace {

// The harness is built without starting, so the values the constructor leaves can be read first;
// start() then has to replace them, taking totalScenes from 3 to 12.
TEST(StartUp, OpensHomeWithTheSceneSetupApplied) {
  UiHarness h(HarnessOptions().withoutStart());
  EXPECT_EQ(h.state()["totalScenes"], 3);  // the constructor's value, before the scene setup
  h.ui().start();
  // The still shows the home film's first picture until the film has ended.
  ASSERT_NE(h.object("homeTemp").mainTexture, nullptr);
  EXPECT_EQ(h.object("homeTemp").mainTexture->path(), "UI/home/homeReverse");
  h.frame();
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "Home");
  EXPECT_EQ(s["AppWidth"], 2048);
  EXPECT_EQ(s["AppHeight"], 1536);
  EXPECT_EQ(s["totalScenes"], 12);
  EXPECT_EQ(s["MoviePath"], "Home/Anim_02.mp4");
  EXPECT_EQ(s["audioSources"].size(), 5u);
  // The keys run from 0 to 6, seven in all, and each must be there with a count of 0 before any
  // word is played.
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(s["dictionary"]["Answer_found_blue_" + std::to_string(k)], 0);
  EXPECT_EQ(s["levelCompletion"]["All4Completed"], false);
  EXPECT_TRUE(h.keepAwake());
  EXPECT_EQ(h.object("UI").localScale, (Vec3{0, 0, 0}));
  EXPECT_EQ(h.object("VideoManager").localPosition, (Vec3{0, -1000, 9.99f}));
  EXPECT_EQ(h.object("VideoManager").localScale, (Vec3{25, 11.60803f, 0.96f}));
  EXPECT_EQ(h.object("homeTemp").localScale, (Vec3{25, 11.60803f, 0.96f}));
  EXPECT_NE(h.film().source().find("/Home/Anim_02.mp4"), std::string::npos);
  for (const CanvasNode* node : h.platform().canvases.holder()) EXPECT_FALSE(node->active);
}

// Only the difference is checked, so collections made while the app was being built or started do
// not count, nor does it matter where in the cycle of thirty the first frame falls.
TEST(FrameTick, CollectsMemoryEveryThirtiethFrame) {
  UiHarness h;
  const int before = h.memoryCollections();
  h.frame(90);
  EXPECT_EQ(h.memoryCollections() - before, 3);  // any 90 frames in a row hold three 30th frames
}

// One screen and the four values AutoResize must derive from it for the 2048 x 1536 canvas. For
// 1920 x 1080, yRatio is 1080 / 1536 = 0.703125 and xRatio is 1920 / 2048 = 0.9375. At that scale
// the screen is 1920 / 0.703125 = 2730.67 canvas units wide, 682.67 more than the canvas, and half
// of that is the stretch of 341.33. The same margin in screen pixels is appOffset, 341.33 *
// 0.703125 = 240.
struct ScreenCase {
  Vec2 screen;
  float appOffset, stretch, yRatio, xRatio;
};

class AutoResizeCase : public ::testing::TestWithParam<ScreenCase> {};

// The canvas is scaled by height alone, so a narrow screen cuts its sides off. At 1536 x 2048 the
// scale is 1.3333, only 1152 canvas units fit across, and both margins come out negative: (1152 -
// 2048) / 2 = -448.
TEST_P(AutoResizeCase, FitsTheCanvasHeightAndCentresIt) {
  const ScreenCase c = GetParam();
  UiHarness h(HarnessOptions().withScreen(c.screen));
  h.frame();
  const nlohmann::json s = h.state();
  EXPECT_NEAR(s["AppOffset"].get<float>(), c.appOffset, 0.01);
  EXPECT_NEAR(s["BGStretchRatio"].get<float>(), c.stretch, 0.01);
  EXPECT_NEAR(s["yRatio"].get<float>(), c.yRatio, 1e-5);
  EXPECT_NEAR(s["xRatio"].get<float>(), c.xRatio, 1e-5);
  // A left-anchored control keeps its distance from the screen edge: the logo at 75 - margin.
  const Vec2 logo = h.platform().gui.matrix().apply({75 - c.stretch, 0});
  // The matrix scales by yRatio and then adds appOffset, which is the stretch times yRatio, so the
  // two margins cancel. At 1920 x 1080: 240 + (75 - 341.33) * 0.703125 = 52.73, which is 75 *
  // 0.703125.
  EXPECT_NEAR(logo.x, 75 * c.yRatio, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, AutoResizeCase,
                         ::testing::Values(ScreenCase{{2048, 1536}, 0, 0, 1, 1},
                                           ScreenCase{{1920, 1080}, 240, 341.33f, 0.703125f, 0.9375f},
                                           ScreenCase{{1536, 2048}, -597.33f, -448, 1.333333f, 0.75f},
                                           ScreenCase{{2560, 1600}, 213.33f, 204.8f, 1.041667f, 1.25f}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                           // A case is named after its screen, as in 1920x1080. The casts to int
                           // matter because googletest takes only letters, digits and underscores
                           // in these names, and a printed float would bring a decimal point.
                           return std::to_string(static_cast<int>(param.param.screen.x)) + "x" +
                                  std::to_string(static_cast<int>(param.param.screen.y));
                         });

// The test port may call it before any GUI pass has run, and with sizes that have no area.
TEST(AutoResize, IsSafeBeforeTheFirstFrameAndKeepsItsScaleForSizesWithoutArea) {
  UiHarness h(HarnessOptions().withScreen({1920, 1080}));
  // The arguments are the canvas to fit, not the screen, so on this 1920 x 1080 screen the scale
  // must come out as 1080 / 1536 even though nothing has been drawn.
  h.call("AutoResize", {2048, 1536});  // no frame has run yet
  EXPECT_NEAR(h.state()["yRatio"].get<float>(), 0.703125f, 1e-5);
  // A height of 0 would be a division by zero in the scale. The last pair has two negative sides,
  // whose product is positive, and INT_MIN has no positive counterpart in int. Each pair must
  // leave the scale and offset of the last good call standing.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 0}, {2048, 0}, {-1, INT_MIN}}) {
    h.call("AutoResize", {width, height});
    EXPECT_NEAR(h.state()["yRatio"].get<float>(), 0.703125f, 1e-5) << width << "x" << height;
    EXPECT_NEAR(h.state()["AppOffset"].get<float>(), 240, 0.01) << width << "x" << height;
  }
  // A normal frame after the refused sizes must still reach the usual scale, 1920 / 2048 across.
  h.frame();
  EXPECT_NEAR(h.state()["xRatio"].get<float>(), 0.9375f, 1e-5);
}

// deviceType is true for the phone class. Letter case matters, since "ipad7" counts as a phone,
// and the text may be shorter than the spelling looked for, as "iPa" and the empty model are.
TEST(DeviceClass, OnlyTheThreeTabletSpellingsCountAsTablet) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"iPad8,1", false}, {"iPAD", false}, {"IPAD13,2", false}, {"ipad7", true},
      {"iPhone12", true}, {"iPa", true},   {"", true},          {"Pixel 7", true}};
  for (const auto& [model, phoneClass] : cases) {
    // The model is given when the platform is built, so each one needs a harness of its own.
    UiHarness h(HarnessOptions().withDeviceModel(model));
    EXPECT_EQ(h.state()["deviceType"], phoneClass) << model;
  }
}

// Touches: one finger, y from the top, in screen pixels of a 2048 x 1536 screen.
TEST(Touch, ADragNeedsMoreThanSixtyPixelsSideways) {
  UiHarness h;
  h.down({500, 800});
  // Exactly 60 pixels from the press is not yet a drag; the next move, to 61, is. The distance
  // counts from where the finger went down, not from the previous move, which was only one pixel
  // away.
  h.move({560, 800});
  EXPECT_EQ(h.state()["dragging"], false);
  h.move({561, 800});
  EXPECT_EQ(h.state()["dragging"], true);
  h.up({561, 800});
  EXPECT_EQ(h.state()["dragging"], false);

  h.down({500, 800});
  h.move({439, 800});  // to the left counts the same
  EXPECT_EQ(h.state()["dragging"], true);
  h.up({439, 800});

  // The finger travels 1100 pixels down the screen without leaving x = 500, so distance alone must
  // not start a drag.
  h.down({500, 200});
  for (int y = 300; y <= 1300; y += 100) {
    h.move({500, static_cast<float>(y)});
    EXPECT_EQ(h.state()["dragging"], false) << y;
  }
}

TEST(Touch, AFlickKeepsScrollingAboutWithDecayingSteps) {
  UiHarness h;
  h.set("currentScreenName", "About");
  h.down({1000, 400});
  // Each move runs one frame, so the finger travels 30 pixels up the screen per frame for five
  // frames, with a smaller sideways part.
  for (float i = 1; i <= 5; ++i) h.move({1000 + 20 * i, 400 - 30 * i});
  h.up({1100, 250});
  std::vector<float> steps;
  // Read after the release, so each step measured below comes from the flick's remaining speed and
  // not from the finger.
  float last = h.state()["AboutscrollPosition"][1];
  for (int i = 0; i < 6; ++i) {
    h.frame();
    const float now = h.state()["AboutscrollPosition"][1];
    steps.push_back(now - last);
    last = now;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GT(steps[i], 0) << i;  // the finger went up the screen: y upward is positive
    if (i > 0) {
      EXPECT_LT(steps[i], steps[i - 1]) << i;
    }
  }
}

TEST(Touch, ASecondFingerEndsTheDragAndHandsOverTheSmoothedSpeed) {
  UiHarness h;
  h.down({500, 800});
  // Eight moves of 30 pixels end 240 to the right, well past the 60 a drag needs, and give the
  // average several frames to build up.
  for (float i = 1; i <= 8; ++i) h.move({500 + 30 * i, 800});
  ASSERT_EQ(h.state()["dragging"], true);
  const float smoothed = h.state()["avgSpeed"][0];
  EXPECT_LT(smoothed, 0);  // x is the negated finger movement
  // The second finger goes down while the first is still held. down() runs a frame, so the speed
  // read next has already decayed once: a smoothed -600 would read -590.
  h.down({1500, 800}, 1);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["dragging"], false);
  // The smoothed value was handed over, then decayed by one frame's fraction.
  EXPECT_NEAR(s["speed"][0].get<float>(), smoothed * (1 - 1 / 60.0f), 0.05);
  h.frame(3);
  // The speed is negative, so growing means moving towards zero: the scroll slows down and does
  // not turn round.
  EXPECT_GT(h.state()["speed"][0].get<float>(), s["speed"][0].get<float>());
}

TEST(Touch, ATouchBelowTheOpenSceneMenuClosesIt) {
  UiHarness h;
  // At 0 the menu is fully down. A press at y = 300 lands on it and leaves it open, while one at y
  // = 700 is below it and starts the slide up.
  h.set("scene_menu_slidedown_y", 0);
  h.down({1000, 300});  // on the bar
  EXPECT_EQ(h.state()["scene_menu_slideup"], false);
  // The finger is lifted so that the next press counts as a new touch of the first finger.
  h.up({1000, 300});
  h.down({1000, 700});
  EXPECT_EQ(h.state()["scene_menu_slideup"], true);
}

// The back key: the first matching row applies.
struct BackCase {
  const char* name;
  nlohmann::json setUp;  // fields assigned before the key
  nlohmann::json expect; // fields checked after it
  // Rows that leave this out also check that the key did not ask the app to quit.
  bool quits = false;
};

TEST(BackKey, FollowsItsTableOfRows) {
  const std::vector<BackCase> cases = {
      {"play-more closes before a gate", {{"playmore", true}, {"parentgate_no", 4}},
       {{"playmore", false}, {"parentgate_no", 4}, {"currentScreenName", "Home"}}},
      {"gate 2 closes even on home", {{"parentgate_no", 2}}, {{"parentgate_no", 0}, {"currentScreenName", "Home"}}},
      {"gate 1 closes", {{"parentgate_no", 1}, {"currentScreenName", "Options"}},
       {{"parentgate_no", 0}, {"currentScreenName", "Options"}}},
      {"home quits", {}, {{"currentScreenName", "Home"}}, true},
      {"gate 4 on home does nothing", {{"parentgate_no", 4}}, {{"parentgate_no", 4}}},
      {"the reset gate closes and the options stay", {{"parentgate_no", 6}, {"currentScreenName", "Options"}},
       {{"parentgate_no", 0}, {"currentScreenName", "Options"}, {"resetPopup", false}}},
      {"spelling back to the page",
       {{"currentScreenName", "gamescene"}, {"gamescene_activity", true}, {"gamescene_activity_no", 1},
        {"dictionary", {{"Answer_found_blue_1", 2}, {"Answer_found_blue_2", 3}}}, {"grow", true},
        {"button_lock", true}, {"shareOffset", 4.0}, {"parentgate_no", 5}},
       {{"currentScreenName", "gamescene"}, {"gamescene_activity", false}, {"button_lock", false},
        {"grow", false}, {"shareOffset", 0.0}, {"dictionary", {{"Answer_found_blue_1", 0}, {"Answer_found_blue_2", 3}}}}},
      {"a spelled word stays spelled and flies home",
       {{"currentScreenName", "gamescene"}, {"currentGameNo", 1}, {"gamescene_activity", true},
        {"gamescene_activity_no", 1}, {"startwordReading", true}, {"dictionary", {{"Answer_found_blue_1", 3}}}},
       {{"gamescene_activity", false}, {"startwordReading", false}, {"jumpBack", true},
        {"dictionary", {{"Answer_found_blue_1", 3}}}}},
      {"page to the chooser", {{"currentScreenName", "gamescene"}, {"AllThreeFound", 2}, {"alphaValue", 0.3}},
       {{"currentScreenName", "Level_ScrollChooser"}, {"AllThreeFound", 0}, {"alphaValue", 1.0}}},
      {"chooser to level select when automatic", {{"currentScreenName", "Level_ScrollChooser"}, {"Dtext", 0}},
       {{"currentScreenName", "LevelSelect"}}},
      {"chooser home with a fixed level",
       {{"currentScreenName", "Level_ScrollChooser"}, {"Dtext", 2}, {"resetPopup", true}, {"popupEnable", true}},
       {{"currentScreenName", "Home"}, {"resetPopup", false}, {"popupEnable", false}, {"internalPlay", true}}},
      {"level select home", {{"currentScreenName", "LevelSelect"}}, {{"currentScreenName", "Home"}}},
      {"options home", {{"currentScreenName", "Options"}, {"resetPopup", true}},
       {{"currentScreenName", "Home"}, {"resetPopup", false}}},
      {"about home", {{"currentScreenName", "About"}, {"popupEnable", true}},
       {{"currentScreenName", "Home"}, {"popupEnable", false}}},
      {"about with a gate stays", {{"currentScreenName", "About"}, {"parentgate_no", 3}},
       {{"currentScreenName", "About"}, {"parentgate_no", 3}}},
      {"level end screen has no row", {{"currentScreenName", "roadBlockscreen"}}, {{"currentScreenName", "roadBlockscreen"}}},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh app, started on Home, so a row lists only what differs from that and
    // cannot inherit fields from the row before.
    UiHarness h;
    // A json object hands out its keys in alphabetical order, not as written, so a row must not
    // rely on one field being set before another. An empty row sets nothing, and a refused field
    // throws and ends the test.
    for (const auto& [field, value] : c.setUp.items()) h.set(field, value);
    h.back();
    const nlohmann::json s = h.state();
    for (const auto& [field, value] : c.expect.items()) {
      // Only the keys the row names are compared, as the state holds the other letters' counts
      // too. In the spelling rows a count of 2 goes back to 0 while a 3 is kept.
      if (field == "dictionary") {
        for (const auto& [key, count] : value.items()) EXPECT_EQ(s["dictionary"][key], count) << key;
      } else if (value.is_number_float()) {
        // A number written with a decimal point, such as 0.0 or 1.0, comes here and is compared
        // with a tolerance; one written as 0 must match exactly.
        EXPECT_NEAR(s[field].get<double>(), value.get<double>(), 1e-6) << field;
      } else {
        // The state is const here, so a row may expect only fields it really holds: looking up a
        // missing key in a const json object is not allowed.
        EXPECT_EQ(s[field], value) << field;
      }
    }
    EXPECT_EQ(h.quitRequested(), c.quits);
  }
}

TEST(BackKey, LeavingOptionsSendsHomeScreenTwice) {
  UiHarness h;
  h.set("currentScreenName", "Options");
  h.back();
  const std::vector<std::string> events = h.analyticsEvents();
  // An ASSERT, because the two look-ups below count back from the end and would run before the
  // start of a shorter list.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 1], "Home_Screen");
  EXPECT_EQ(events[events.size() - 2], "Home_Screen");
}

// goodButton reports every release inside it, wherever the press began.
TEST(GoodButton, ClicksOnAReleaseInsideWhereverThePressBegan) {
  UiHarness h;
  gui::Gui& g = h.platform().gui;
  gui::Style style;
  const Rect bounds{100, 100, 200, 100};
  // One GUI pass holding nothing but the button. AutoResize runs between beginPass and the button
  // so that the bounds are measured in the canvas's scale; on the default 2048 x 1536 screen,
  // canvas units and screen pixels are the same.
  auto pass = [&](gui::EventType type, Vec2 screen) {
    gui::Event e;
    e.type = type;
    e.screenPosition = screen;
    g.beginPass(e);
    h.ui().AutoResize(2048, 1536);
    const bool clicked = h.ui().goodButton(bounds, "", style);
    g.endPass();
    return clicked;
  };
  // The bounds reach from 100 to 300 across and from 100 to 200 down, so 600, 600 is outside and
  // 150, 150 inside. The first pair presses outside and releases inside, the second the other way
  // round, and only the release inside clicks.
  EXPECT_FALSE(pass(gui::EventType::MouseDown, {600, 600}));
  EXPECT_TRUE(pass(gui::EventType::MouseUp, {150, 150}));
  EXPECT_FALSE(pass(gui::EventType::MouseDown, {150, 150}));
  EXPECT_FALSE(pass(gui::EventType::MouseUp, {600, 600}));
  EXPECT_FALSE(pass(gui::EventType::Repaint, {150, 150}));
  EXPECT_EQ(g.hotControl(), 0);  // it never captures the pointer
}

TEST(Reflection, UnknownNamesAndPlatformFieldsAreRefused) {
  UiHarness h;
  std::string error;
  EXPECT_FALSE(h.ui().setField("noSuchField", 1, error));
  EXPECT_NE(error.find("noSuchField"), std::string::npos);
  // audioSources can be read in the state, where it has five entries after start-up, but it cannot
  // be assigned.
  EXPECT_FALSE(h.ui().setField("audioSources", nlohmann::json::array(), error));
  EXPECT_FALSE(h.ui().setField("level_selection", "three", error));
  EXPECT_FALSE(h.ui().callOperation("noSuchOperation", {}, error));
  EXPECT_FALSE(h.ui().callOperation("words", {}, error));
  EXPECT_FALSE(h.ui().callOperation("words", {3}, error));
  EXPECT_TRUE(h.ui().callOperation("checkforInCompletedScene", {2}, error)) << error;
  // The accepted call has to have run, not just been found: level_selection now holds its
  // argument.
  EXPECT_EQ(h.state()["level_selection"], 2);
}

}  // namespace
}  // namespace lumora::testing
