/*
 * Drives the GUI with made-up pointer events and checks which control takes a press, where the
 * pointer lands under matrices and groups, and how scroll views clamp and clip. Each test puts its
 * GUI calls in draw, which the fixture runs once in every pass, so counters and vectors captured
 * there are touched by layout and repaint passes too. A press makes a control hot by its id, and a
 * click needs the release to reach that same id. Some tests therefore change the scene between
 * press and release to see whether the id survives.
 */
#include <cmath>
#include <set>

#include "gui_fixture.hpp"

namespace lumora::testing {
namespace {

using gui::EventType;

class GuiInputTest : public GuiTest {
 protected:
  gui::Style style;
  int clicksA = 0, clicksB = 0;
};

// Where the pointer goes down and up, in screen pixels, and how many clicks the two together must
// give. The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores.
struct PressCase {
  const char* name;
  Vec2 down, up;
  int clicks;
};

class StandardButton : public GuiInputTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(StandardButton, ClicksOnlyWhenPressAndReleaseAreBothInside) {
  // The button's result is summed over all passes, so a button that reported the same click in two
  // passes would count 2 and fail the cases that expect 1.
  draw = [&] { clicksA += gui.button({100, 100, 200, 100}, "", style) ? 1 : 0; };
  input(EventType::MouseDown, GetParam().down);
  input(EventType::MouseUp, GetParam().up);
  frame();
  EXPECT_EQ(clicksA, GetParam().clicks);
  EXPECT_EQ(gui.hotControl(), 0) << "the release always frees the pointer";
}

// The button spans x 100 to 300 and y 100 to 200. Its rectangle is half open: (100, 100) hits it
// and (300, 200) does not.
INSTANTIATE_TEST_SUITE_P(Cases, StandardButton,
                         ::testing::Values(PressCase{"InsideInside", {150, 150}, {160, 160}, 1},
                                           PressCase{"OutsideThenInside", {50, 50}, {150, 150}, 0},
                                           PressCase{"InsideThenOutside", {150, 150}, {350, 150}, 0},
                                           PressCase{"RightAndBottomEdgesAreOutside", {300, 200}, {300, 200}, 0},
                                           PressCase{"LeftAndTopEdgesAreInside", {100, 100}, {100, 100}, 1}),
                         [](const ::testing::TestParamInfo<PressCase>& c) { return std::string(c.param.name); });

TEST_F(GuiInputTest, EarlierDrawnOfTwoOverlappingButtonsWinsAndUsesTheEvent) {
  std::vector<EventType> afterBoth;
  draw = [&] {
    clicksA += gui.button({0, 0, 300, 300}, "", style) ? 1 : 0;
    clicksB += gui.button({100, 100, 300, 300}, "", style) ? 1 : 0;
    // Read after both buttons in every pass. The event's own pass comes after its layout pass, so
    // back() tells what the two buttons left of the event itself.
    afterBoth.push_back(gui.current().type);
  };
  input(EventType::MouseDown, {150, 150});
  EXPECT_EQ(afterBoth.back(), EventType::Used) << "later code does not see the taken press";
  input(EventType::MouseUp, {150, 150});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
}

TEST_F(GuiInputTest, APressIsNotTakenWhileAnotherControlIsHot) {
  draw = [&] { clicksA += gui.button({0, 0, 100, 100}, "", style) ? 1 : 0; };
  // The id is set by hand and belongs to no control drawn here, so the button finds the pointer
  // already held. It may neither take over the press nor click on the release.
  gui.setHotControl(12345);
  input(EventType::MouseDown, {50, 50});
  EXPECT_EQ(gui.hotControl(), 12345);
  input(EventType::MouseUp, {50, 50});
  EXPECT_EQ(clicksA, 0);
}

TEST_F(GuiInputTest, ControlIdsFollowTheKeyAndTheGroupNotTheOrderOfTheCalls) {
  const Rect r{10, 20, 30, 40};
  // The first two keys differ by one unit in x, the first and third only in their text, and the
  // fourth has no rectangle, so each part of a key has to count towards the id.
  const std::vector<gui::Key> keys{gui::Key("Play", r),  gui::Key("Play", Rect{11, 20, 30, 40}),
                                   gui::Key("Home", r),  gui::Key("Play"),
                                   gui::Key("tile", 0), gui::Key("tile", 1)};
  std::vector<int> ids, reversed, inGroup;
  draw = [&] {
    for (const gui::Key& key : keys) ids.push_back(gui.controlId(key));
  };
  pass(EventType::Layout);
  draw = [&] {
    // Walks the keys backwards but inserts each id at the front, so the result lines up with ids
    // although the calls ran in the opposite order.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) reversed.insert(reversed.begin(), gui.controlId(*key));
  };
  pass(EventType::Repaint);
  draw = [&] {
    gui.beginGroup({0, 0, 100, 100});
    for (const gui::Key& key : keys) inGroup.push_back(gui.controlId(key));
    gui.endGroup();
  };
  pass(EventType::MouseDown, {5, 5});
  EXPECT_EQ(ids, reversed) << "the same key is the same control in any pass and any order";
  std::set<int> distinct(ids.begin(), ids.end());
  distinct.insert(inGroup.begin(), inGroup.end());
  // Six keys outside a group and the same six inside give 12 ids; a single clash would make the
  // set smaller.
  EXPECT_EQ(distinct.size(), 2 * keys.size()) << "each key, and each key inside a group, is its own control";
  // Zero is what hotControl() gives when nothing is held, so no control may have it as its id.
  EXPECT_FALSE(distinct.contains(0));
}

// The screen changes under a held button A (a timed overlay closes, a film event adds or takes
// away a button) before the release comes.
struct HoldCase {
  const char* name;
  // The two flags take effect only after the press: hideA stops drawing A, addBefore draws a new
  // button ahead of it.
  bool hideA, addBefore;
  Vec2 release;
  int clicksA, clicksB;
};

class ChangeWhileHeld : public GuiInputTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ChangeWhileHeld, OnlyTheButtonThatTookThePressCanClick) {
  const HoldCase& c = GetParam();
  bool changed = false;
  draw = [&] {
    // The new button comes before A in the call order. If ids were counted by call, it would
    // inherit A's id here and A would lose its click.
    if (changed && c.addBefore) gui.button({0, 200, 100, 100}, "New", style);
    if (!(changed && c.hideA)) clicksA += gui.button({0, 0, 100, 100}, "A", style) ? 1 : 0;
    clicksB += gui.button({200, 0, 100, 100}, "B", style) ? 1 : 0;
  };
  input(EventType::MouseDown, {50, 50});
  changed = true;
  // The drag gives the GUI passes with the changed scene before the release comes, so the press
  // has to outlast them, not just the step from one event to the next.
  input(EventType::MouseDrag, c.release);
  input(EventType::MouseUp, c.release);
  EXPECT_EQ(clicksA, c.clicksA);
  EXPECT_EQ(clicksB, c.clicksB);
  EXPECT_EQ(gui.hotControl(), 0);
}

// A covers x 0 to 100 and B x 200 to 300, so a release at (250, 50) is inside B, which still must
// not click because it never took the press.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeWhileHeld,
                         ::testing::Values(HoldCase{"AVanishesReleaseOverB", true, false, {250, 50}, 0, 0},
                                           HoldCase{"AVanishesReleaseWhereItWas", true, false, {50, 50}, 0, 0},
                                           HoldCase{"AButtonAppearsBeforeA", false, true, {50, 50}, 1, 0},
                                           HoldCase{"NothingChanges", false, false, {50, 50}, 1, 0}),
                         [](const ::testing::TestParamInfo<HoldCase>& c) { return std::string(c.param.name); });

// A tile that follows the pointer: keyed by its index it keeps its press wherever it goes; keyed
// by its rectangle it becomes another control at every step and the press is lost.
TEST_F(GuiInputTest, OnlyAnExplicitKeyKeepsThePressOfAControlThatMoves) {
  for (const bool keyed : {true, false}) {
    float tileX = 0;
    int clicks = 0;
    draw = [&] {
      const Rect tile{tileX, 0, 100, 100};
      clicks += (keyed ? gui.button(gui::Key("tile", 0), tile, "a", style) : gui.button(tile, "a", style)) ? 1 : 0;
    };
    input(EventType::MouseDown, {50, 50});
    for (const float x : {150.0f, 250.0f, 350.0f}) {
      // The tile is kept centred on the pointer: at x = 350 it covers 300 to 400. The release is
      // thus inside the tile in both variants, and only the id decides whether it clicks.
      tileX = x - 50;  // moved in the frame tick
      input(EventType::MouseDrag, {x, 50});
    }
    input(EventType::MouseUp, {350, 50});
    EXPECT_EQ(clicks, keyed ? 1 : 0) << (keyed ? "keyed by index" : "keyed by rectangle");
    EXPECT_EQ(gui.hotControl(), 0);
  }
}

TEST_F(GuiInputTest, HotButtonThatVanishesDoesNotBlockTheOthers) {
  bool showFirst = true;
  draw = [&] {
    if (showFirst) gui.button({0, 0, 100, 100}, "", style);
    clicksB += gui.button({200, 0, 100, 100}, "", style) ? 1 : 0;
  };
  input(EventType::MouseDown, {50, 50});
  showFirst = false;
  // The holder of the press is no longer drawn, so no button can answer this release. The pointer
  // has to come free all the same, or the next press on the second button would be refused.
  input(EventType::MouseUp, {50, 50});
  input(EventType::MouseDown, {250, 50});
  input(EventType::MouseUp, {250, 50});
  EXPECT_EQ(clicksB, 1);
}

TEST_F(GuiInputTest, PointerIsMappedThroughScaleAndTranslateAndIntoGroups) {
  // A 1920 x 1080 screen: the canvas is scaled by 0.703125 and moved right by 240 pixels.
  const float s = 1080.0f / 1536.0f;
  gui.setScreenSize({1920, 1080});
  Vec2 canvas, inGroup;
  draw = [&] {
    gui.setMatrix(gui::Matrix::translate(240, 0) * gui::Matrix::scale(s, s));
    canvas = gui.current().mousePosition;
    gui.beginGroup({100, 50, 800, 600});
    inGroup = gui.current().mousePosition;
    clicksA += gui.button({0, 0, 200, 200}, "", style) ? 1 : 0;
    gui.endGroup();
  };
  // Canvas point (150, 120) written as screen pixels: 240 + 0.703125 x 150 = 345.47 and 0.703125 x
  // 120 = 84.375. Inside the group at (100, 50) the same point is (50, 70).
  const Vec2 screen{240 + s * 150, s * 120};
  input(EventType::MouseDown, screen);
  input(EventType::MouseUp, screen);
  EXPECT_NEAR(canvas.x, 150, 1e-3);
  EXPECT_NEAR(canvas.y, 120, 1e-3);
  EXPECT_NEAR(inGroup.x, 50, 1e-3);
  EXPECT_NEAR(inGroup.y, 70, 1e-3);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(GuiInputTest, ClippedAwayPartOfAButtonDoesNotTakeThePress) {
  draw = [&] {
    gui.beginGroup({0, 0, 100, 100});
    clicksA += gui.button({50, 50, 200, 200}, "", style) ? 1 : 0;
    gui.endGroup();
  };
  input(EventType::MouseDown, {150, 150});  // inside the button, outside the group
  input(EventType::MouseUp, {150, 150});
  EXPECT_EQ(clicksA, 0);
}

TEST_F(GuiInputTest, RotateAroundPivotTurnsDrawingAndPointerAboutAScreenPoint) {
  Vec2 pointer;
  gui::Matrix used;
  draw = [&] {
    gui.setMatrix(gui::Matrix::scale(0.5f, 0.5f));
    // The pivot is given in screen pixels, not in scaled units: under the scale of 0.5, GUI point
    // (200, 200) lies on it. The turn is added to the matrix already set, so the scale has to come
    // first.
    gui.rotateAroundPivot(90, {100, 100});
    used = gui.matrix();
    pointer = gui.current().mousePosition;
  };
  input(EventType::MouseMove, {100, 120});
  // GUI (220, 200) is screen (110, 100) before the turn; a quarter turn clockwise about
  // (100, 100) takes it to (100, 110).
  const Vec2 p = used.apply({220, 200});
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 110, 1e-3);
  EXPECT_NEAR(used.apply({200, 200}).x, 100, 1e-3) << "the pivot stays put";
  // Screen (100, 120) is, turned back, (120, 100), that is GUI (240, 200).
  EXPECT_NEAR(pointer.x, 240, 1e-3);
  EXPECT_NEAR(pointer.y, 200, 1e-3);
}

TEST_F(GuiInputTest, ScrollViewClampsToItsContentAndReservesTheBar) {
  Vec2 returned;
  Vec2 asked{0, 5000};
  draw = [&] {
    // The view is 15 wider than the content, just the width of the bar, so x has nothing to
    // scroll. In y the greatest offset is 2638 - 1553 = 1085, and the 5000 asked for is cut to
    // that.
    returned = gui.beginScrollView({0, 0, 2063, 1553}, asked, {0, 0, 2048, 2638});
    gui.endScrollView();
  };
  frame();
  EXPECT_FLOAT_EQ(returned.x, 0) << "the content fits the width once the bar takes 15";
  EXPECT_FLOAT_EQ(returned.y, 2638 - 1553);
  asked = {-20, -30};
  frame();
  EXPECT_EQ(returned, (Vec2{0, 0}));
}

TEST_F(GuiInputTest, WheelScrollsTheViewUnderThePointerFromTheNextPass) {
  Vec2 position{0, 100};
  std::vector<EventType> afterView;
  draw = [&] {
    // The returned position is handed back in on the next pass. Without that the wheel's movement
    // would be lost, as the offset lives with the caller.
    position = gui.beginScrollView({0, 0, 500, 500}, position, {0, 0, 500, 2000});
    gui.endScrollView();
    afterView.push_back(gui.current().type);
  };
  input(EventType::ScrollWheel, {100, 100}, {0, 2});
  EXPECT_EQ(afterView.back(), EventType::Used);
  frame();
  // Each wheel step moves 60 units: 100 + 2 x 60 = 220, well below the limit of 2000 - 500 = 1500,
  // so no clamping hides the result.
  EXPECT_FLOAT_EQ(position.y, 100 + 2 * 60);
  input(EventType::ScrollWheel, {600, 100}, {0, 2});  // outside the view
  frame();
  EXPECT_FLOAT_EQ(position.y, 220);
}

TEST_F(GuiInputTest, ScrollViewOffsetsItsContentAndClipsInScreenPixels) {
  Vec2 pointer;
  draw = [&] {
    gui.setMatrix(gui::Matrix::scale(0.5f, 0.5f));
    // The content is 985 wide in a view of 1000, which leaves 15 for the bar. The clip excludes
    // the bar and so ends at x = -100 + 985 = 885.
    gui.beginScrollView({-100, 0, 1000, 800}, {0, 300}, {-100, 0, 985, 3000});
    pointer = gui.current().mousePosition;
    gui.drawTexture({0, 400, 10, 10}, pictures.blankTexture());
    gui.endScrollView();
  };
  input(EventType::MouseMove, {50, 100});
  frame();  // layout and repaint passes see the last pointer
  const auto clips = commands<gui::ClipPush>();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].rect, (Rect{0, 0, 442.5f, 400}));  // (-100..885) x (0..800), halved, cut at the left edge
  const auto quads = commands<gui::QuadCommand>();
  ASSERT_EQ(quads.size(), 1u);
  const Vec2 at = quads[0].transform.apply({quads[0].rect.x, quads[0].rect.y});
  EXPECT_NEAR(at.x, 0, 1e-3);
  // Content y 400 scrolled by 300 is 100 in the view, and the scale of 0.5 puts it at screen pixel
  // 50.
  EXPECT_NEAR(at.y, (400 - 300) * 0.5f, 1e-3);
  EXPECT_NEAR(pointer.x, 100, 1e-3) << "content coordinates";
  // Screen (50, 100) is (100, 200) in GUI units; the scroll of 300 is added to y and gives 500.
  EXPECT_NEAR(pointer.y, 500, 1e-3);
  EXPECT_EQ(commands<gui::ClipPop>().size(), 1u);
}

}  // namespace
}  // namespace lumora::testing
