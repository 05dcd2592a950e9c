/*
 * Drives a loaded canvas tree with pointer events and checks its layout, scrolling, taps and
 * drawing. Points are given in canvas units, 1536 high with a 2048-wide middle, and turned into
 * pixels of a 1920 x 1080 screen before they reach the tree. A tap that finds a button comes back
 * through the onButton callback into a list the tests compare. Scroll positions live in named bars
 * with values from 0 to 1, which tests both set and read.
 */
#include <gtest/gtest.h>

#include "setup_fixture.hpp"

namespace lumora::testing {
namespace {

using gui::EventType;

class CanvasTreeTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the scene goes before the pack and the makers that
  // own the textures, channels and films it points to.
  Pack pack;
  Makers makers;
  setup::SceneSetup scene;
  std::vector<std::pair<std::string, int>> taps;
  Vec2 screen{1920, 1080};
  // The scale is 1080 / 1536 = 0.703125, so 1920 pixels show 2730.67 canvas units; what exceeds
  // 2048 is split over both sides, 341.33 each.
  const float m = 341.3333f;          // margin at 1920 x 1080
  const float width = 2048 + 2 * m;   // visible canvas

  void SetUp() override {
    std::string error;
    // A fatal failure here makes googletest skip the test body, so no test runs on a half-built
    // tree.
    ASSERT_TRUE(setup::loadSceneSetup(kScene, makers.factories(), pack, screen, scene, error)) << error;
    scene.canvases.onButton = [this](const std::string& call, int arg) { taps.emplace_back(call, arg); };
  }
  setup::CanvasTree& tree() { return scene.canvases; }
  // Dereferences the result of find, so the name must exist in the scene.
  Rect rect(const std::string& name) { return tree().rectOf(*tree().find(name)); }
  // Canvas point to screen pixel at 1920 x 1080.
  Vec2 px(Vec2 canvas) { return {240 + canvas.x * 0.703125f, canvas.y * 0.703125f}; }
  // Sends one event at a canvas point. With the fixture's mapping, canvas x = -m lands on pixel 0
  // and x = 0 on pixel 240.
  void pointer(EventType type, Vec2 canvas) {
    gui::Event e;
    e.type = type;
    e.screenPosition = px(canvas);
    tree().handlePointer(e, screen);
  }
  void tap(Vec2 canvas) {
    pointer(EventType::MouseDown, canvas);
    pointer(EventType::MouseUp, canvas);
  }
};

// The fixture gives both strips a size of 100 x 100, so the widths and heights expected here come
// from the fitting done while loading.
TEST_F(CanvasTreeTest, LaysOutAgainstTheVisibleCanvasWithPagesSideBySide) {
  EXPECT_NEAR(tree().margin(), m, 0.01);
  const Rect strip = rect("bannerStrip");
  EXPECT_NEAR(strip.x, -m, 0.01);
  EXPECT_NEAR(strip.y, 100, 0.01);
  EXPECT_NEAR(strip.width, width, 0.01);
  EXPECT_NEAR(strip.height, 952, 0.01);
  EXPECT_NEAR(rect("bannerPages").width, 5 * width, 0.05);
  EXPECT_NEAR(rect("maskG3").x, -m + 2 * width, 0.05);
  EXPECT_NEAR(rect("maskG3").width, width, 0.01);
  // The banner sits in the middle of its page.
  const Rect banner = rect("bannerContent1");
  EXPECT_NEAR(banner.x + banner.width / 2, -m + width / 2, 0.05);
  // The strip starts at 100 and is 952 high, so its middle is at 576; a 900-high banner centred
  // there starts at 126.
  EXPECT_NEAR(banner.y, 100 + 476 - 450, 0.01);
  const Rect books = rect("booksStrip");
  EXPECT_NEAR(books.yMax(), 1516, 0.01);
  EXPECT_NEAR(rect("book2").x, -m + 1200, 0.01);
}

// At 2048 x 1536 the margin is gone, so a page shrinks to 2048 and its banner centre moves to
// 1024. The new screen size has to be set before scaleCanvas, which fits each strip to it.
TEST_F(CanvasTreeTest, ScaleCanvasRefitsToTheCurrentScreen) {
  tree().setScreenSize({2048, 1536});
  tree().scaleCanvas(*tree().holder()[1]);
  tree().scaleCanvas(*tree().holder()[3]);
  EXPECT_FLOAT_EQ(tree().holder()[1]->sizeDelta.x, 2048);
  EXPECT_FLOAT_EQ(tree().find("maskG5")->sizeDelta.x, 2048);
  EXPECT_FLOAT_EQ(tree().find("bannerContent5")->anchoredPosition.x, 1024);
  EXPECT_EQ(tree().holder()[3]->sizeDelta, (Vec2{2048, 425}));
}

TEST_F(CanvasTreeTest, BarValueMovesTheContentOverItsWholeRange) {
  // Five pages in a view of one leave four pages of travel, so 0.25 moves the content by exactly
  // one.
  tree().bar("bannerScroll")->value = 0.25f;
  EXPECT_NEAR(rect("maskG2").x, -m, 0.05) << "a quarter of the range is one page";
  tree().bar("bannerScroll")->value = 1;
  EXPECT_NEAR(rect("maskG5").x, -m, 0.05);
  // Six books of 600 make 3600 units against a view of 2730.67; at 1 the last one ends at the
  // right edge of the view.
  tree().bar("booksScroll")->value = 1;
  EXPECT_NEAR(rect("app2").xMax(), -m + width, 0.05);
}

TEST_F(CanvasTreeTest, TapOnAVisibleButtonCallsItsOperation) {
  tap({1000, 500});
  // Half of four pages is two, so the same point now lies on the third banner, whose argument is
  // 2.
  tree().bar("bannerScroll")->value = 0.5f;
  tap({1000, 500});
  tap({-m + 700, 1300});
  ASSERT_EQ(taps.size(), 3u);
  EXPECT_EQ(taps[0], (std::pair<std::string, int>{"openBannerlink", 0}));
  EXPECT_EQ(taps[1], (std::pair<std::string, int>{"openBannerlink", 2}));
  EXPECT_EQ(taps[2], (std::pair<std::string, int>{"openBookslink", 1}));
}

TEST_F(CanvasTreeTest, DragScrollsTheStripAndTapsNothing) {
  pointer(EventType::MouseDown, {1000, 500});
  // Moving left by half a page scrolls forward by 0.5 of the 4 pages of travel, hence 0.125.
  pointer(EventType::MouseDrag, {1000 - width / 2, 500});
  pointer(EventType::MouseUp, {1000 - width / 2, 500});
  EXPECT_TRUE(taps.empty());
  EXPECT_NEAR(tree().bar("bannerScroll")->value, 0.125f, 1e-4) << "half a page of four";
  pointer(EventType::MouseDown, {1000, 1300});
  // Pulling right at value 0 would go below the range, so the bar stays at 0.
  pointer(EventType::MouseDrag, {2000, 1300});
  pointer(EventType::MouseUp, {2000, 1300});
  EXPECT_FLOAT_EQ(tree().bar("booksScroll")->value, 0) << "held at its start";
}

TEST_F(CanvasTreeTest, SmallWobbleStillTaps) {
  pointer(EventType::MouseDown, {1000, 500});
  // 10 by 5 canvas units is about 7 by 3.5 pixels, small enough to count neither as a scroll nor
  // as a lost tap.
  pointer(EventType::MouseDrag, {1010, 505});
  pointer(EventType::MouseUp, {1010, 505});
  EXPECT_EQ(taps.size(), 1u);
  EXPECT_FLOAT_EQ(tree().bar("bannerScroll")->value, 0);
}

TEST_F(CanvasTreeTest, ReleaseOverAnotherButtonOrOffTheStripTapsNothing) {
  // Press and release must hit the same button. The release point, about (959, 1020), still lies
  // on the first banner, which ends at y 1026, yet neither button may fire.
  pointer(EventType::MouseDown, {-m + 700, 1300});   // book1
  pointer(EventType::MouseUp, {-m + 1300, 1020});    // above the strip
  EXPECT_TRUE(taps.empty());
  tap({1000, 60});  // between the strips
  EXPECT_TRUE(taps.empty());
}

TEST_F(CanvasTreeTest, ActiveClickMaskBlocksTapsAndDrags) {
  tree().clickMask()->active = true;
  tap({1000, 500});
  pointer(EventType::MouseDown, {1000, 500});
  pointer(EventType::MouseDrag, {0, 500});
  pointer(EventType::MouseUp, {0, 500});
  EXPECT_TRUE(taps.empty());
  EXPECT_FLOAT_EQ(tree().bar("bannerScroll")->value, 0);
  tree().clickMask()->active = false;
  tap({1000, 500});
  EXPECT_EQ(taps.size(), 1u);
}

// Switching off the top-level nodes must silence everything below them, since the children keep
// their own active flag.
TEST_F(CanvasTreeTest, HiddenCanvasesNeitherDrawNorTap) {
  for (CanvasNode* node : tree().holder()) node->active = false;
  tap({1000, 500});
  gui::DrawList list;
  tree().draw(list, pack, screen);
  EXPECT_TRUE(taps.empty());
  EXPECT_TRUE(list.commands.empty());
}

TEST_F(CanvasTreeTest, ButtonScrolledOutOfItsViewCannotBeTapped) {
  // Shrink the books strip so the content runs on past its right edge on the screen.
  tree().holder()[3]->sizeDelta.x = 1000;
  const Rect view = rect("booksStrip");
  ASSERT_GT(rect("book2").xMax(), view.xMax());
  // The strip now spans 524 to 1524, so the tap at 1574 falls on book1 (1124 to 1724), in the part
  // that the view cuts off. The button's own rectangle is therefore not enough for a hit.
  tap({view.xMax() + 50, 1300});
  EXPECT_TRUE(taps.empty());
}

TEST_F(CanvasTreeTest, DrawsPicturesInOrderWithEachScrollViewClipped) {
  gui::DrawList list;
  tree().draw(list, pack, screen);
  std::vector<std::string> order;
  int clips = 0;
  for (const auto& c : list.commands) {
    if (const auto* q = std::get_if<gui::QuadCommand>(&c)) order.push_back(q->texture->path());
    if (const auto* p = std::get_if<gui::ClipPush>(&c)) {
      ++clips;
      if (clips == 1) {
        EXPECT_NEAR(p->rect.x, 0, 0.01);
        EXPECT_NEAR(p->rect.y, 100 * 0.703125f, 0.01);
        EXPECT_NEAR(p->rect.width, 1920, 0.01);
      }
    }
  }
  // Buttons without a picture add no quad. The second banner is listed although it is a page off
  // screen, because the clip rectangle hides it and not the tree.
  EXPECT_EQ(order, (std::vector<std::string>{"UI/CrossSell/bg", "UI/CrossSell/banner1", "UI/CrossSell/banner2"}));
  EXPECT_EQ(clips, 2);
  // The backdrop comes before the first clip; std::get would throw if the first command were
  // anything but a quad.
  const auto& first = std::get<gui::QuadCommand>(list.commands.front());
  const Vec2 at = first.transform.apply({first.rect.x, first.rect.y});
  EXPECT_NEAR(at.x, 240, 0.01) << "the backdrop is a 2048-wide canvas-centred node";
}

}  // namespace
}  // namespace lumora::testing
