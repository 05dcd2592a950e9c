// The modal layer: an overlay that is up takes every press, whatever was drawn before it, and a
// stated exception answers beneath it all the same.
#include "gui_fixture.hpp"

namespace lumora::testing {
namespace {

using gui::EventType;

class ModalTest : public GuiTest {
 protected:
  gui::Style style;
  bool overlayUp = true, secondOverlayUp = false;
  int beneath = 0, inOverlay = 0, inSecond = 0, excepted = 0;

  // A screen button at (0, 0, 300, 300) drawn first, then the overlay over the same place, then
  // on request a second overlay, and a screen button that is the first overlay's exception.
  void SetUp() override {
    GuiTest::SetUp();
    draw = [&] {
      beneath += gui.button({0, 0, 300, 300}, "screen", style) ? 1 : 0;
      gui.beginModalException(gui::Key("overlay"));
      excepted += gui.button({400, 0, 100, 100}, "exception", style) ? 1 : 0;
      gui.endModalException();
      if (overlayUp) {
        gui.beginModal(gui::Key("overlay"));
        inOverlay += gui.button({100, 100, 300, 300}, "overlay", style) ? 1 : 0;
        gui.endModal();
      }
      if (secondOverlayUp) {
        gui.beginModal(gui::Key("second"));
        inSecond += gui.button({600, 600, 100, 100}, "second", style) ? 1 : 0;
        gui.endModal();
      }
    };
    frame();
  }
  void tap(Vec2 at) {
    input(EventType::MouseDown, at);
    input(EventType::MouseUp, at);
    frame();
  }
  bool drawnEnabled(const std::string& caption) {
    for (const auto& b : gui.drawList().buttons)
      if (b.caption == caption) return b.enabled;
    ADD_FAILURE() << caption << " is not drawn";
    return false;
  }
};

TEST_F(ModalTest, TheOverlayTakesThePressThatAnEarlierButtonLiesUnder) {
  tap({150, 150});
  EXPECT_EQ(beneath, 0);
  EXPECT_EQ(inOverlay, 1);
  tap({50, 50});  // beneath, outside the overlay's own button: nothing answers
  EXPECT_EQ(beneath, 0);
  EXPECT_TRUE(gui.modalUp());
  EXPECT_FALSE(drawnEnabled("screen")) << "what lies beneath is drawn, and shown as not answering";
  EXPECT_TRUE(drawnEnabled("overlay"));
}

TEST_F(ModalTest, ClosingTheOverlayGivesTheScreenItsTouchesBackFromTheNextPass) {
  overlayUp = false;
  frame();
  EXPECT_FALSE(gui.modalUp());
  tap({150, 150});
  EXPECT_EQ(beneath, 1);
  EXPECT_TRUE(drawnEnabled("screen"));
}

TEST_F(ModalTest, OfTwoOverlaysTheOneDrawnLastTakesThePresses) {
  secondOverlayUp = true;
  frame();
  tap({150, 150});
  tap({650, 650});
  EXPECT_EQ(inOverlay, 0);
  EXPECT_EQ(inSecond, 1);
}

TEST_F(ModalTest, AStatedExceptionAnswersOnlyUnderItsOwnOverlay) {
  tap({450, 50});
  EXPECT_EQ(excepted, 1) << "under the overlay it names";
  secondOverlayUp = true;
  frame();
  tap({450, 50});
  EXPECT_EQ(excepted, 1) << "not under another overlay on top";
}

TEST_F(ModalTest, ACustomControlAsksWhetherItIsLive) {
  bool liveBeneath = true, liveInside = false, liveSwitchedOff = true;
  draw = [&] {
    liveBeneath = gui.live();
    gui.beginModal(gui::Key("overlay"));
    liveInside = gui.live();
    gui.setEnabled(false);
    liveSwitchedOff = gui.live();
    gui.endModal();
  };
  frame();
  EXPECT_FALSE(liveBeneath);
  EXPECT_TRUE(liveInside);
  EXPECT_FALSE(liveSwitchedOff) << "the enabled switch still holds inside an overlay";
}

}  // namespace
}  // namespace lumora::testing
