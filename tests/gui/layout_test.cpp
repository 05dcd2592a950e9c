/*
 * Checks automatic layout, in which the same GUI calls run twice: the layout pass records them and
 * hands out placeholder rectangles, and the pass after it gets the computed ones. The draw
 * functions store lastRect() in variables outside themselves, so after frame() a single variable
 * holds the repaint's rectangle, while a vector holds the layout pass's entries first. Expected
 * sizes are taken from the same font engine that the GUI measures with, so no font width is
 * written into the tests.
 */
#include "gui_fixture.hpp"

namespace lumora::testing {
namespace {

using gui::EventType;

class LayoutTest : public GuiTest {
 protected:
  gui::Style word;
  void SetUp() override {
    GuiTest::SetUp();
    word.font = kAndika;
    word.fontSize = 120;
    word.alignment = gui::TextAnchor::MiddleCenter;
  }
};

// The sentence strip: a centred row [space 60, word, space 60, word] between flexible spaces.
TEST_F(LayoutTest, TwoWordSentenceRowIsCentredWithSixtyUnitsBeforeEachWord) {
  std::vector<Rect> seen;
  std::vector<EventType> passes;
  draw = [&] {
    passes.push_back(gui.current().type);
    gui.beginArea({0, 1320, 2048, 194});
    gui.beginHorizontal();
    gui.flexibleSpace();
    for (const char* text : {"The", "cat."}) {
      gui.space(60);
      gui.layoutButton(text, word);
      // Runs in both passes, so entries 0 and 1 are the layout pass's and entries 2 and 3 the
      // repaint's.
      seen.push_back(gui.lastRect());
    }
    gui.flexibleSpace();
    gui.endHorizontal();
    gui.endArea();
  };
  frame();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (Rect{0, 0, 1, 1})) << "layout pass gives the placeholder";
  EXPECT_EQ(seen[1], (Rect{0, 0, 1, 1}));

  const Vec2 the = gui.calcSize(word, "The"), cat = gui.calcSize(word, "cat.");
  EXPECT_FLOAT_EQ(the.x, fonts.measure(kAndika, 120, "The").x);
  EXPECT_GT(cat.x, the.x);
  // The two flexible spaces share what the row leaves over. With words 100 and 160 wide the row
  // takes 380, so it begins at (2048 - 380) / 2 = 834, "The" at 894 and "cat." at 894 + 100 + 60 =
  // 1054.
  const float left = (2048 - (60 + the.x + 60 + cat.x)) / 2;
  EXPECT_NEAR(seen[2].x, left + 60, 0.01);
  EXPECT_NEAR(seen[2].width, the.x, 0.01);
  EXPECT_NEAR(seen[3].x, left + 60 + the.x + 60, 0.01);
  EXPECT_FLOAT_EQ(seen[2].y, 0) << "rectangles are relative to the area";
  EXPECT_FLOAT_EQ(seen[2].height, fonts.lineHeight(kAndika, 120));

  // The repaint draws each word inside its rectangle, moved down to the area.
  const auto texts = commands<gui::TextCommand>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "The");
  EXPECT_NEAR(texts[0].transform.apply({texts[0].rect.x, texts[0].rect.y}).y, 1320, 0.01);
  EXPECT_NEAR(texts[0].rect.x, seen[2].x, 0.01);
}

// A text that fits keeps its size; one that does not is given the largest size at which it fits
// (a little below it, never above), with the padding counted; a style with a fixed width is
// measured by its text.
TEST_F(LayoutTest, AFittingFontSizeKeepsAFittingTextAndShrinksAWideOneJustEnough) {
  const std::string line = "Seven thousand seven hundred and seventy seven";
  gui::Style padded = word;
  padded.padding = {20, 20, 0, 0};
  padded.fixedWidth = 300;
  // Measured without padding, so the padded case has 40 units less for its text than the plain one
  // at the same width.
  const float natural = gui.calcSize(word, line).x;
  struct Case {
    const char* what;
    const gui::Style& style;
    float width;
  };
  const Case cases[] = {
      {"wide enough", word, natural + 1},
      {"half as wide", word, natural / 2},
      {"a tenth as wide", word, natural / 10},
      {"padded and fixed", padded, natural / 2},
  };
  for (const Case& c : cases) {
    const float size = gui.fittingFontSize(c.style, line, c.width);
    // The cases refer to the shared styles, so the changes go to a copy; otherwise they would
    // reach the cases that follow.
    gui::Style fitted = c.style;
    // Cleared so that the widths below are those of the text and its padding.
    fitted.fixedWidth = 0;
    const float own = gui.calcSize(fitted, line).x;
    fitted.fontSize = size;
    const float needed = gui.calcSize(fitted, line).x;
    EXPECT_LE(needed, c.width) << c.what;
    if (own <= c.width) {
      EXPECT_EQ(size, 120) << c.what;
    } else {
      EXPECT_LT(size, 120) << c.what;
      // For a width of 1000 the shrunk text has to need more than 950 and at most 1000.
      EXPECT_GT(needed, c.width * 0.95f) << c.what << ": shrunk no further than needed";
    }
  }
}

TEST_F(LayoutTest, WordWidthsComeFromTheRealFontAndScaleWithSize) {
  // Equal widths here would mean that letters are counted rather than measured.
  EXPECT_GT(fonts.measure(kAndika, 100, "mmmm").x, fonts.measure(kAndika, 100, "iiii").x);
  EXPECT_NEAR(fonts.measure(kAndika, 200, "cat").x, 2 * fonts.measure(kAndika, 100, "cat").x, 0.01);
}

TEST_F(LayoutTest, LayoutAtAnotherScreenScaleIsTheSame) {
  Rect atFull, atHalf;
  gui::Style style = word;
  draw = [&] {
    // Set inside draw because the matrix starts afresh each pass. On the smaller screen the scale
    // is 768 / 1536 = 0.5, and the layout still works in the 2048-wide units, so the rectangles
    // must match exactly.
    gui.setMatrix(gui::Matrix::scale(gui.screenSize().y / 1536, gui.screenSize().y / 1536));
    gui.beginArea({0, 0, 2048, 300});
    gui.beginHorizontal();
    gui.flexibleSpace();
    gui.layoutLabel("sun", style);
    gui.flexibleSpace();
    gui.endHorizontal();
    gui.endArea();
  };
  gui.setScreenSize({2048, 1536});
  frame();
  atFull = commands<gui::TextCommand>().at(0).rect;
  gui.setScreenSize({1024, 768});
  frame();
  atHalf = commands<gui::TextCommand>().at(0).rect;
  EXPECT_EQ(atFull, atHalf);
}

TEST_F(LayoutTest, VerticalGroupStacksWithMarginsAndFixedSizes) {
  gui::Style well;
  well.fixedWidth = 250;
  well.fixedHeight = 250;
  well.margin = {10, 10, 5, 5};
  std::vector<Rect> seen;
  draw = [&] {
    gui.beginArea({100, 200, 600, 900});
    gui.beginVertical();
    gui.layoutLabel("", well);
    seen.push_back(gui.lastRect());
    gui.space(40);
    gui.layoutLabel("", well);
    seen.push_back(gui.lastRect());
    gui.endVertical();
    // After endVertical() the last rectangle is the group's. Each pass thus stores three, and 3 to
    // 5 come from the repaint.
    seen.push_back(gui.lastRect());
    gui.endArea();
  };
  frame();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[3], (Rect{10, 5, 250, 250}));
  // Margins are added up, not merged: 5 above, 250, 5 below, the space of 40 and 5 above again put
  // the second label at 305. With its own 250 and the last 5 the group is 560 high.
  EXPECT_EQ(seen[4], (Rect{10, 5 + 250 + 5 + 40 + 5, 250, 250}));
  EXPECT_EQ(seen[5].height, 5 + 250 + 5 + 40 + 5 + 250 + 5) << "the closed group's own rectangle";
}

TEST_F(LayoutTest, FlexibleSpaceAndStretchingControlShareTheRoom) {
  gui::Style stretchy = word;
  // Without this a button keeps the width of its text, as the words of the sentence row do.
  stretchy.stretchWidth = true;
  Rect seen;
  draw = [&] {
    gui.beginArea({0, 0, 1000, 200});
    gui.beginHorizontal();
    gui.layoutButton("a", stretchy);
    seen = gui.lastRect();
    gui.endHorizontal();
    gui.endArea();
  };
  frame();
  EXPECT_FLOAT_EQ(seen.width, 1000) << "a lone stretching control fills the row";
}

TEST_F(LayoutTest, WordWrappedLabelGetsTheHeightOfItsLines) {
  gui::Style wrapped = word;
  wrapped.fontSize = 60;
  wrapped.wordWrap = true;
  wrapped.stretchWidth = true;
  Rect seen;
  draw = [&] {
    gui.beginArea({0, 0, 400, 1000});
    gui.layoutLabel("the cat sat on the mat with a hat", wrapped);
    seen = gui.lastRect();
    gui.endArea();
  };
  frame();
  const float line = fonts.lineHeight(kAndika, 60);
  // More than two and a half line heights means at least three lines, so the height was worked out
  // from the wrapped text at the area's width of 400.
  EXPECT_GT(seen.height, 2.5f * line);
  EXPECT_FLOAT_EQ(seen.width, 400);
  for (const auto& text : commands<gui::TextCommand>()) EXPECT_LE(text.rect.width, 400);
}

TEST_F(LayoutTest, CallsThatDifferFromTheLayoutPassGetPlaceholders) {
  bool extra = false;
  Rect seen;
  draw = [&] {
    gui.beginArea({0, 0, 500, 500});
    if (extra) gui.space(10);
    gui.layoutButton("x", word);
    seen = gui.lastRect();
    gui.endArea();
  };
  pass(EventType::Layout);
  // The repaint now makes a space call where the layout pass recorded the button, so the recorded
  // rectangles no longer match the calls. The button must then get the placeholder, not a
  // rectangle meant for another call.
  extra = true;  // changed between the layout pass and the repaint
  pass(EventType::Repaint);
  EXPECT_EQ(seen, (Rect{0, 0, 1, 1}));
  frame();
  EXPECT_GT(seen.width, 1) << "the next layout pass records the new calls";
}

TEST_F(LayoutTest, ControlsOutsideAnAreaLayOutOverTheScreen) {
  gui.setScreenSize({800, 600});
  Rect first, second;
  draw = [&] {
    gui.layoutButton("one", word);
    first = gui.lastRect();
    gui.layoutButton("two", word);
    second = gui.lastRect();
  };
  frame();
  EXPECT_FLOAT_EQ(first.x, 0);
  EXPECT_FLOAT_EQ(first.y, 0);
  // With no area or group open the buttons are stacked from the top left corner, the second
  // directly below the first.
  EXPECT_NEAR(second.y, first.height, 0.01);
}

}  // namespace
}  // namespace lumora::testing
