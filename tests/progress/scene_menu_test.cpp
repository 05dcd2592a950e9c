// The scene menu driven as a child would: it slides down, the hanging tab closes it, a tap on a
// thumbnail opens that scene, a swipe along the strip scrolls it and opens nothing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/interface_catalogue.hpp"
#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

constexpr float kStripWidth = 5603;

float menuY(const UiHarness& h) { return h.state()["scene_menu_slidedown_y"].get<float>(); }

// The middle of thumbnail i's tap area as the last repaint showed it, in screen pixels: the
// thumbnails' tap areas are the menu's only buttons of their style, drawn in scene order.
Vec2 thumbnailMiddle(const UiHarness& h, int i) {
  int seen = 0;
  for (const gui::DrawnButton& button : h.drawn().buttons)
    if (button.style == content::sceneMenu::kThumbnailStyle && seen++ == i) {
      if (button.visible.width <= 0) throw std::runtime_error("thumbnail " + std::to_string(i) + " is out of view");
      return gui::middleOf(button.visible);
    }
  throw std::runtime_error("no thumbnail " + std::to_string(i) + " is drawn");
}

Vec2 hangingTab(const UiHarness& h) {
  const auto tab = h.drawnPicture(content::sceneMenu::kTab.path);
  if (!tab) throw std::runtime_error("the hanging tab is not drawn");
  return gui::middleOf(tab->visible);
}

HarnessOptions withMenuPictures(Vec2 screen = {2048, 1536}) {
  return HarnessOptions().withScreen(screen).withInterfacePictures();
}

// The scene screen, and a tap on its tab: the menu starts sliding down.
void openMenu(UiHarness& h) {
  h.call("hitPlay");
  h.frame();
  h.tapButtonWithStyle(content::scenePage::kMenuTabStyle);
  ASSERT_EQ(h.state()["scene_menu_slidedown"], true);
}

void openMenuFully(UiHarness& h) {
  ASSERT_NO_FATAL_FAILURE(openMenu(h));
  h.waitSeconds(0.55);
  ASSERT_EQ(menuY(h), 0.0f);
}

// Down, then `steps` moves of equal length to `to`, then up there.
void swipe(UiHarness& h, Vec2 from, Vec2 to, int steps = 10) {
  h.down(from);
  for (int k = 1; k <= steps; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(steps);
    h.move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
  h.up(to);
}

TEST(SceneMenu, SlidesDownInHalfASecond) {
  UiHarness h(withMenuPictures());
  ASSERT_NO_FATAL_FAILURE(openMenu(h));
  h.frame(15);
  EXPECT_NEAR(menuY(h), -197.5f, 0.5f);
  EXPECT_EQ(h.state()["scene_menu_slidedown"], true);
  h.waitSeconds(0.26);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["scene_menu_slidedown_y"], 0.0);
  EXPECT_EQ(s["scene_menu_slidedown"], false);
  EXPECT_EQ(s["scene_menu"], true);
  EXPECT_EQ(s["scene_menu_slideup"], false);
}

TEST(SceneMenu, TheHangingTabDoesNothingWhileTheMenuSlidesDown) {
  UiHarness h(withMenuPictures());
  ASSERT_NO_FATAL_FAILURE(openMenu(h));
  h.frame(10);
  const Vec2 tab = hangingTab(h);
  h.tap(tab);
  EXPECT_EQ(h.state()["scene_menu_slideup"], false);
  h.waitSeconds(0.5);
  EXPECT_EQ(menuY(h), 0.0f) << "the slide went on to the end";
  EXPECT_EQ(h.state()["scene_menu"], true);
}

TEST(SceneMenu, OnceDownTheHangingTabSlidesItUpInHalfASecondAndItIsGone) {
  UiHarness h(withMenuPictures());
  ASSERT_NO_FATAL_FAILURE(openMenuFully(h));
  const Vec2 tab = hangingTab(h);
  h.tap(tab);
  EXPECT_EQ(h.state()["scene_menu_slideup"], true);
  h.waitSeconds(0.2);
  EXPECT_LT(menuY(h), 0);
  EXPECT_GT(menuY(h), -395);
  EXPECT_EQ(h.state()["scene_menu"], true);
  h.waitSeconds(0.35);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["scene_menu_slidedown_y"], -395.0);
  EXPECT_EQ(s["scene_menu_slideup"], false);
  EXPECT_EQ(s["scene_menu"], false);
}

TEST(SceneMenu, TheCloseRequestIsHonouredOnlyWhenTheMenuIsFullyDown) {
  for (float offset : {0.0f, -0.5f, -200.0f, -395.0f}) {
    UiHarness h;
    h.frame();
    h.set("scene_menu", true);
    h.set("scene_menu_slidedown_y", offset);
    h.set("sceneMenu_startTime", -7.0);
    h.call("dropdownReset");
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["scene_menu_slideup"], offset == 0) << offset;
    const float now = static_cast<float>(h.platform().clock.now());
    EXPECT_EQ(s["sceneMenu_startTime"].get<float>(), offset == 0 ? now : -7.0f) << offset;
  }
}

TEST(SceneMenu, AThumbnailTapOpensThatSceneAndTheMenuSlidesUp) {
  for (Vec2 screen : {Vec2{2048, 1536}, Vec2{1920, 1080}}) {
    UiHarness h(withMenuPictures(screen));
    ASSERT_NO_FATAL_FAILURE(openMenuFully(h));
    const Vec2 at = thumbnailMiddle(h, 3);
    h.tap(at);
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["currentGameNo"], 3) << screen.x;
    EXPECT_EQ(s["currentScreenName"], "gamescene");
    EXPECT_EQ(s["scene_menu_slideup"], true);
  }
}

TEST(SceneMenu, ASwipeThatEndsOnAThumbnailOpensNothing) {
  struct Case {
    float dx;
    bool opens;
  };
  // Sideways travel from the touch's start to its lift; more than 60 screen pixels is a swipe.
  for (const Case c : {Case{-100, false}, Case{100, false}, Case{-61, false}, Case{-40, true}}) {
    UiHarness h(withMenuPictures());
    ASSERT_NO_FATAL_FAILURE(openMenuFully(h));
    const Vec2 from = thumbnailMiddle(h, 1);
    swipe(h, from, {from.x + c.dx, from.y + 8});
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["currentGameNo"], c.opens ? 1 : 0) << c.dx;
    EXPECT_EQ(s["scene_menu_slideup"], c.opens) << c.dx;
    EXPECT_EQ(s["dragging"], false);
  }
}

TEST(SceneMenu, TheStripScrollsWithinItsContentAndTapsFindTheScrolledThumbnails) {
  for (Vec2 screen : {Vec2{2048, 1536}, Vec2{1920, 1080}}) {
    UiHarness h(withMenuPictures(screen));
    ASSERT_NO_FATAL_FAILURE(openMenuFully(h));
    const float b = h.state()["BGStretchRatio"];
    const float end = kStripWidth - (2048 + 2 * b);  // the last thumbnail's right margin meets the screen edge

    swipe(h, {screen.x * 0.4f, 150}, {screen.x * 0.6f, 150});  // toward the start: nothing before it
    h.waitSeconds(0.5);
    EXPECT_EQ(h.state()["MenuscrollPosition"][0], 0.0) << screen.x;

    for (int k = 0; k < 6; ++k) swipe(h, {screen.x * 0.9f, 150}, {screen.x * 0.1f, 150});
    h.waitSeconds(1);
    EXPECT_NEAR(h.state()["MenuscrollPosition"][0].get<float>(), end, 0.01) << screen.x;
    EXPECT_EQ(h.state()["currentGameNo"], 0) << "swipes opened nothing";

    // Scene 11 now lies at the right edge; a tap there opens it.
    const Vec2 at = thumbnailMiddle(h, 11);
    ASSERT_LT(at.x, screen.x);
    h.tap(at);
    EXPECT_EQ(h.state()["currentGameNo"], 11) << screen.x;
  }
}

}  // namespace
}  // namespace lumora::testing
