// What a repaint drew, as tests and scripts read it: boxes on the canvas and the screen, clips,
// nine slices counted once, buttons with their style, caption and enabled switch.
#include "platform/gui/drawn.hpp"

#include "gui_fixture.hpp"

namespace lumora::testing {
namespace {

using gui::EventType;

// Boxes pass through the 1080/1536 scale in floating point, so they are compared within a
// hundredth of a unit. The label tells which box of a test failed.
void expectNear(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-2) << what;
  EXPECT_NEAR(got.y, want.y, 1e-2) << what;
  EXPECT_NEAR(got.width, want.width, 1e-2) << what;
  EXPECT_NEAR(got.height, want.height, 1e-2) << what;
}

class DrawnTest : public GuiTest {
 protected:
  // A phone-shaped screen: canvas units are 1080/1536 pixels and the canvas is centred.
  const Vec2 screen{1920, 1080};
  // The canvas is 2048 by 1536 units. At this scale of 0.703125 it is 1440 pixels wide, which
  // leaves a margin of 240 on each side of a 1920-pixel screen.
  const float scale = 1080.0f / 1536;
  const float margin = (1920 - 2048 * scale) / 2;
  gui::Skin skin;
  gui::Style style;

  void SetUp() override {
    GuiTest::SetUp();
    // The GUI and the view below must be given the same screen size, or canvas and screen boxes
    // would no longer match.
    gui.setScreenSize(screen);
    gui.setSkin(&skin);
    pictures.add("UI/frame", 30, 30);
    pictures.add("UI/photo", 200, 100);
    style.name = "plain";
    style.font = kAndika;
    style.fontSize = 60;
  }
  // Describes the list of the latest repaint, so a frame has to run first. Lookups return pointers
  // into the view, so tests keep it in a variable while they use them.
  gui::DrawnView view() { return gui::describeDrawList(gui.drawList(), screen); }
  // Only x gets a margin, because the 1536 units of canvas height fill the screen exactly.
  Rect onScreen(const Rect& canvas) const {
    return {margin + canvas.x * scale, canvas.y * scale, canvas.width * scale, canvas.height * scale};
  }
  // Called at the start of a closure, since every pass begins with a plain transform again.
  void canvasScale() { gui.setMatrix(gui::canvasToScreen(screen)); }
};

TEST_F(DrawnTest, PicturesAndTextsCarryTheirCanvasAndScreenBoxes) {
  gui::Style framed = style;
  framed.normal.background = "UI/frame";
  framed.border = {10, 10, 10, 10};
  draw = [&] {
    canvasScale();
    gui.setColor({1, 1, 1, 0.5f});
    gui.drawTexture({100, 200, 400, 300}, pictures.texture("UI/photo"));
    // Without going back to full alpha, the framed box and the label would be drawn half
    // transparent too.
    gui.setColor({1, 1, 1, 1});
    gui.box({1000, 100, 600, 200}, "", framed);  // nine quads, one picture
    gui.label({0, 1200, 2048, 200}, "sun", style);
  };
  frame();
  const gui::DrawnView v = view();
  ASSERT_EQ(v.pictures.size(), 2u);
  EXPECT_EQ(v.pictures[0].path, "UI/photo");
  EXPECT_FLOAT_EQ(v.pictures[0].alpha, 0.5f);
  expectNear(v.pictures[0].canvas, {100, 200, 400, 300}, "picture on the canvas");
  expectNear(v.pictures[0].screen, onScreen({100, 200, 400, 300}), "picture on the screen");
  expectNear(v.pictures[0].visible, v.pictures[0].screen, "wholly in view");
  EXPECT_EQ(v.pictures[1].path, "UI/frame");
  expectNear(v.pictures[1].canvas, {1000, 100, 600, 200}, "the nine slices together");

  ASSERT_EQ(v.texts.size(), 1u);
  EXPECT_EQ(v.texts[0].text, "sun");
  // The text's box is as large as the measured line, not the 2048 by 200 rectangle the label was
  // given.
  const Vec2 size = fonts.measure(kAndika, 60, "sun");
  expectNear(v.texts[0].canvas, {0, 1200, size.x, fonts.lineHeight(kAndika, 60)}, "the line's box");
  ASSERT_NE(v.text("sun"), nullptr);
  EXPECT_EQ(v.text("moon"), nullptr);
}

TEST_F(DrawnTest, ClipsLimitWhatShowsAndScrolledOutPicturesAreNotFound) {
  pictures.add("UI/far", 10, 10);
  draw = [&] {
    canvasScale();
    gui.beginGroup({0, 0, 1000, 500});
    // The group ends at (1000, 500), so of a picture 400 by 200 starting at (800, 400) only 200 by
    // 100 shows.
    gui.drawTexture({800, 400, 400, 200}, pictures.texture("UI/photo"));  // half out of the group
    gui.endGroup();
    // The view is 500 wide over a content of 3000 and is not scrolled, so a picture at 2000 lies
    // far outside it.
    gui.beginScrollView({0, 600, 500, 500}, {0, 0}, {0, 0, 3000, 480});
    gui.drawTexture({2000, 0, 100, 100}, pictures.texture("UI/far"));  // beyond the view's right edge
    gui.endScrollView();
  };
  frame();
  const gui::DrawnView v = view();
  // Clipped pictures stay in the list with their full canvas box; only the visible box shrinks,
  // down to no width for the far one. Lookup by path skips what cannot be seen.
  ASSERT_EQ(v.pictures.size(), 2u);
  expectNear(v.pictures[0].canvas, {800, 400, 400, 200}, "the whole picture");
  expectNear(v.pictures[0].visible, onScreen({800, 400, 200, 100}), "the part inside the group");
  EXPECT_EQ(v.picture("UI/photo"), &v.pictures[0]);
  EXPECT_EQ(v.pictures[1].visible.width, 0);
  EXPECT_EQ(v.picture("UI/far"), nullptr) << "drawn, but nowhere to be seen";
}

TEST_F(DrawnTest, ARotatedPictureCoversItsUprightBox) {
  draw = [&] {
    canvasScale();
    // The pivot is given in screen pixels, so the picture's middle at (300, 300) on the canvas is
    // converted by hand with margin and scale.
    gui.rotateAroundPivot(90, {margin + 300 * scale, 300 * scale});
    gui.drawTexture({100, 250, 400, 100}, pictures.texture("UI/photo"));
  };
  frame();
  // A quarter turn about the middle of (100, 250, 400, 100) stands it upright in place.
  expectNear(view().pictures.at(0).canvas, {250, 100, 100, 400}, "turned about its middle");
}

TEST_F(DrawnTest, ButtonsAreListedOncePerRepaintWithStyleCaptionPictureAndEnabled) {
  pictures.add("UI/star", 20, 20);
  draw = [&] {
    canvasScale();
    gui.button({100, 100, 300, 150}, "Play", style);
    gui.setEnabled(false);
    gui.button({500, 100, 300, 150}, pictures.texture("UI/star"), style);
    // Switched back on so that the button in the group is not recorded as disabled as well.
    gui.setEnabled(true);
    gui.beginGroup({1000, 1000, 500, 500});
    // Recorded with a position inside the group, which the view must shift by the group's corner:
    // 1000 + 50 gives 1050.
    gui.recordButton({50, 50, 100, 100}, style, "custom");
    gui.endGroup();
  };
  // This pass runs the same closure before the repaint. If input passes listed buttons too, there
  // would be more than three.
  input(EventType::MouseDown, {10, 10});
  frame();
  const gui::DrawnView v = view();
  ASSERT_EQ(v.buttons.size(), 3u) << "only the repaint pass lists them";
  EXPECT_EQ(v.buttons[0].style, "plain");
  EXPECT_EQ(v.buttons[0].caption, "Play");
  EXPECT_TRUE(v.buttons[0].enabled);
  expectNear(v.buttons[0].screen, onScreen({100, 100, 300, 150}), "button on the screen");
  EXPECT_EQ(v.buttons[1].picture, "UI/star");
  EXPECT_FALSE(v.buttons[1].enabled);
  expectNear(v.buttons[2].canvas, {1050, 1050, 100, 100}, "inside its group");
  EXPECT_EQ(v.buttonWithCaption("Play"), &v.buttons[0]);
  EXPECT_EQ(v.buttonWithCaption("Stop"), nullptr);
  // All three share the style, and the last one drawn lies on top, so the search has to favour
  // later entries.
  EXPECT_EQ(v.buttonWithStyle("plain"), &v.buttons[2]) << "the top-most of the style";
  EXPECT_EQ(v.buttonWithStyle("fancy"), nullptr);
  EXPECT_NE(v.text("Play"), nullptr) << "a caption is drawn text as well";
}

TEST_F(DrawnTest, ADisabledButtonLetsThePressThroughToTheControlsAfterIt) {
  int clicksBelow = 0, clicksOnTop = 0;
  bool enabled = false;
  // Both buttons cover the same rectangle, and the first one called gets the first chance at the
  // press. The switch is captured by reference, so the test can flip it between clicks.
  draw = [&] {
    gui.setEnabled(enabled);
    clicksOnTop += gui.button({0, 0, 100, 100}, "top", style) ? 1 : 0;
    gui.setEnabled(true);
    clicksBelow += gui.button({0, 0, 100, 100}, "below", style) ? 1 : 0;
  };
  input(EventType::MouseDown, {50, 50});
  input(EventType::MouseUp, {50, 50});
  EXPECT_EQ(clicksOnTop, 0);
  EXPECT_EQ(clicksBelow, 1);
  enabled = true;
  input(EventType::MouseDown, {50, 50});
  input(EventType::MouseUp, {50, 50});
  EXPECT_EQ(clicksOnTop, 1);
  // Still one: once enabled, the first button takes the press and the one after it gets nothing
  // from the second click.
  EXPECT_EQ(clicksBelow, 1);
}

TEST_F(DrawnTest, EveryPassStartsEnabled) {
  std::vector<bool> seen;
  draw = [&] {
    seen.push_back(gui.enabled());
    gui.setEnabled(false);
  };
  frame();
  // One frame runs the closure in two passes. The first leaves the GUI disabled, so a second true
  // shows that the switch is reset between passes and not only between frames.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace lumora::testing
