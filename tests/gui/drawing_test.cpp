/*
 * Each test puts its GUI calls in the fixture's draw function, runs passes over it and reads back
 * the draw list that the repaint built. frame() runs a layout pass and then a repaint, while
 * input() sends a pointer event and leaves the list as it was, so a test calls frame() before it
 * looks for a changed picture. Quads, texts and clips are compared as plain numbers, and nothing
 * is rendered. The pictures come from an in-memory store, the text widths from the real font.
 */
#include <array>

#include "gui_fixture.hpp"

namespace lumora::testing {
namespace {

using gui::EventType;

class DrawingTest : public GuiTest {
 protected:
  gui::Skin skin;
  void SetUp() override {
    GuiTest::SetUp();
    // At 30 by 30 a border of 10 is a third of the picture, and the 2:1 photo gives the scale
    // modes a shape to keep.
    pictures.add("UI/frame", 30, 30);
    pictures.add("UI/photo", 200, 100);
    gui.setSkin(&skin);
  }
  // UI/frame, and UI/over under the pointer.
  gui::Style framedWithHoverLook() {
    pictures.add("UI/over", 4, 4);
    gui::Style style;
    style.normal.background = "UI/frame";
    style.hover.background = "UI/over";
    // The hover look counts by this flag, not by its background: cleared, the button shows its
    // normal look again.
    style.hover.defined = true;
    return style;
  }
};

TEST_F(DrawingTest, TintColoursPicturesAndMultipliesTextColour) {
  gui::Style style;
  style.font = kAndika;
  style.fontSize = 50;
  style.normal.background = "UI/frame";
  style.normal.textColor = {0.5f, 1, 1, 1};
  draw = [&] {
    gui.setColor({1, 1, 1, 0.25f});
    gui.drawTexture({0, 0, 10, 10}, pictures.texture("UI/photo"));
    gui.label({0, 0, 500, 100}, "hat", style);
  };
  frame();
  const auto quads = commands<gui::QuadCommand>();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].tint, (Color{1, 1, 1, 0.25f}));
  EXPECT_EQ(quads[1].tint, (Color{1, 1, 1, 0.25f}));
  const auto texts = commands<gui::TextCommand>();
  ASSERT_EQ(texts.size(), 1u);
  // Tint and text colour are multiplied channel by channel: red 0.5 × 1, alpha 1 × 0.25.
  EXPECT_EQ(texts[0].color, (Color{0.5f, 1, 1, 0.25f}));
}

TEST_F(DrawingTest, TintTransformAndDrawListStartAfreshEachPass) {
  draw = [&] {
    // Runs at the start of the layout pass and of the repaint, so red or the doubled matrix left
    // by the pass before would show here.
    EXPECT_EQ(gui.color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(gui.matrix(), gui::Matrix{});
    gui.setColor({1, 0, 0, 1});
    gui.setMatrix(gui::Matrix::scale(2, 2));
    gui.drawTexture({0, 0, 10, 10}, pictures.texture("UI/photo"));
  };
  frame();
  frame();
  EXPECT_EQ(commands<gui::QuadCommand>().size(), 1u) << "one repaint's commands, not two";
  input(EventType::MouseDown, {1, 1});
  EXPECT_EQ(commands<gui::QuadCommand>().size(), 1u) << "input passes leave the list alone";
}

TEST_F(DrawingTest, BorderDrawsNineSlicesWithCornersAtTheirOwnSize) {
  gui::Style style;
  style.normal.background = "UI/frame";
  style.border = {10, 5, 10, 5};
  draw = [&] { gui.box({100, 100, 100, 50}, "", style); };
  frame();
  const auto quads = commands<gui::QuadCommand>();
  ASSERT_EQ(quads.size(), 1u) << "one command; the renderer draws its slices";
  EXPECT_EQ(quads[0].rect, (Rect{100, 100, 100, 50}));
  std::array<gui::Slice, 9> slices;
  ASSERT_EQ(gui::nineSlices(quads[0], slices), 9);
  EXPECT_EQ(slices[0].rect, (Rect{100, 100, 10, 10}));
  EXPECT_EQ(slices[0].uv, (Rect{0, 0, 10.0f / 30, 10.0f / 30}));
  // The border reads left 10, right 5, top 10, bottom 5, which leaves 100 - 15 = 85 by 50 - 15 =
  // 35 for the middle. The last slice begins at 200 - 5 = 195 and 150 - 5 = 145.
  EXPECT_EQ(slices[4].rect, (Rect{110, 110, 85, 35})) << "the middle stretches both ways";
  EXPECT_EQ(slices[8].rect, (Rect{195, 145, 5, 5}));
  EXPECT_FLOAT_EQ(slices[8].uv.x + slices[8].uv.width, 1);
}

TEST_F(DrawingTest, BorderLargerThanTheRectangleShrinksAndSkipsEmptySlices) {
  gui::Style style;
  style.normal.background = "UI/frame";
  style.border = {10, 10, 10, 10};
  draw = [&] { gui.box({0, 0, 10, 40}, "", style); };
  frame();
  const auto quads = commands<gui::QuadCommand>();
  ASSERT_EQ(quads.size(), 1u);
  std::array<gui::Slice, 9> slices;
  // Left and right want 20 units of a width of 10, so each shrinks to 5 and the middle column
  // vanishes. The height of 40 holds both 10-unit rows, which leaves two columns by three rows.
  ASSERT_EQ(gui::nineSlices(quads[0], slices), 6) << "no middle column";
  EXPECT_EQ(slices[0].rect, (Rect{0, 0, 5, 10}));
}

TEST_F(DrawingTest, StatesFallBackToNormalAndHoverShowsUnderThePointer) {
  gui::Style style = framedWithHoverLook();
  draw = [&] { gui.button({0, 0, 100, 100}, "", style); };
  // frame() passes the position {0, 0}, which lies on the button. The normal look expected next
  // therefore needs hover to follow the last pointer event, not the position of the layout or
  // repaint pass.
  input(EventType::MouseMove, {500, 500});
  frame();
  EXPECT_EQ(commands<gui::QuadCommand>().at(0).texture->path(), "UI/frame");
  input(EventType::MouseMove, {50, 50});
  frame();
  EXPECT_EQ(commands<gui::QuadCommand>().at(0).texture->path(), "UI/over");
  style.hover.defined = false;
  frame();
  EXPECT_EQ(commands<gui::QuadCommand>().at(0).texture->path(), "UI/frame");
}

// Buttons in a row share their style's background; the one under the pointer shows its own, and
// the picture is asked for again in each pass, so one the resources replaced in between is drawn.
TEST_F(DrawingTest, ARowOfButtonsDrawsEachOnesBackgroundAndAReplacedPictureInTheNextPass) {
  gui::Style style = framedWithHoverLook();
  draw = [&] {
    for (int i = 0; i < 4; ++i) gui.button(gui::Key("key", i), {100.0f * static_cast<float>(i), 0, 90, 90}, "", style);
  };
  const auto backgrounds = [&] {
    std::vector<std::string> paths;
    for (const gui::QuadCommand& quad : commands<gui::QuadCommand>()) paths.push_back(quad.texture->path());
    return paths;
  };
  // Button 1 spans x from 100 to 190, so 150 lies on it alone.
  input(EventType::MouseMove, {150, 50});
  frame();
  EXPECT_EQ(backgrounds(), (std::vector<std::string>{"UI/frame", "UI/over", "UI/frame", "UI/frame"}));
  // Adding a path again frees the old picture. A texture pointer kept from an earlier pass would
  // dangle, and so do those in the present draw list until the next frame() rebuilds it.
  pictures.add("UI/frame", 60, 60);
  frame();
  std::vector<int> widths;
  for (const gui::QuadCommand& quad : commands<gui::QuadCommand>()) widths.push_back(quad.texture->width());
  EXPECT_EQ(widths, (std::vector<int>{60, 4, 60, 60}));
}

TEST_F(DrawingTest, TextAlignsInsideThePadding) {
  gui::Style style;
  style.font = kAndika;
  style.fontSize = 80;
  style.padding = {20, 20, 10, 10};
  const Rect box{0, 0, 1000, 300};
  struct Case {
    gui::TextAnchor anchor;
    float x, y;  // expected line origin
  };
  const float w = fonts.measure(kAndika, 80, "dog").x, h = fonts.lineHeight(kAndika, 80);
  // The padding leaves 1000 - 40 = 960 by 300 - 20 = 280 for the text, from (20, 10) to (980,
  // 290).
  const Case cases[] = {{gui::TextAnchor::UpperLeft, 20, 10},
                        {gui::TextAnchor::MiddleCenter, 20 + (960 - w) / 2, 10 + (280 - h) / 2},
                        {gui::TextAnchor::LowerRight, 980 - w, 290 - h}};
  for (const Case& c : cases) {
    style.alignment = c.anchor;
    draw = [&] { gui.label(box, "dog", style); };
    frame();
    const auto texts = commands<gui::TextCommand>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].rect.x, c.x, 1e-3);
    EXPECT_NEAR(texts[0].rect.y, c.y, 1e-3);
  }
}

TEST_F(DrawingTest, ClippingStyleWrapsItsTextInAClip) {
  gui::Style style;
  style.font = kAndika;
  style.fontSize = 200;
  style.clipping = true;
  draw = [&] { gui.label({10, 10, 50, 50}, "elephant", style); };
  frame();
  const auto& list = gui.drawList().commands;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(std::get<gui::ClipPush>(list[0]).rect, (Rect{10, 10, 50, 50}));
  EXPECT_TRUE(std::holds_alternative<gui::ClipPop>(list[2]));
}

TEST_F(DrawingTest, ScaleToFitAndScaleAndCropKeepThePictureShape) {
  draw = [&] {
    gui.drawTexture({0, 0, 100, 100}, pictures.texture("UI/photo"), gui::ScaleMode::ScaleToFit);
    gui.drawTexture({0, 0, 100, 100}, pictures.texture("UI/photo"), gui::ScaleMode::ScaleAndCrop);
  };
  frame();
  const auto quads = commands<gui::QuadCommand>();
  ASSERT_EQ(quads.size(), 2u);
  // Fitting the 2:1 photo into 100 by 100 gives 100 by 50 with 25 free above and below. Cropping
  // fills the square and shows the middle half of the photo's width, from 0.25 to 0.75.
  EXPECT_EQ(quads[0].rect, (Rect{0, 25, 100, 50}));
  EXPECT_EQ(quads[1].uv, (Rect{0.25f, 0, 0.5f, 1}));
}

TEST_F(DrawingTest, MissingStyleOrPictureDrawsNothingButTheButtonStillWorks) {
  gui::Style& unknown = skin.style("noSuchStyle");
  unknown.normal.background = "UI/frame";
  int clicks = 0;
  draw = [&] {
    clicks += gui.button({0, 0, 100, 100}, "text", unknown) ? 1 : 0;
    gui.drawTexture({0, 0, 10, 10}, pictures.texture("UI/notThere"));
    gui.label({0, 0, 10, 10}, "x", skin.style("alsoMissing"));
  };
  frame();
  EXPECT_TRUE(gui.drawList().commands.empty());
  input(EventType::MouseDown, {5, 5});
  input(EventType::MouseUp, {5, 5});
  // draw has run in six passes by now, and the button may report its click in just one of them.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(skin.has("noSuchStyle"));
}

TEST_F(DrawingTest, TextCarriesTheFullTransformForItsScreenSize) {
  gui::Style style;
  style.font = kAndika;
  style.fontSize = 100;
  draw = [&] {
    gui.setMatrix(gui::Matrix::translate(240, 0) * gui::Matrix::scale(0.75f, 0.75f));
    gui.beginGroup({100, 100, 500, 500});
    gui.label({0, 0, 500, 200}, "sun", style);
    gui.endGroup();
  };
  frame();
  const auto texts = commands<gui::TextCommand>();
  ASSERT_EQ(texts.size(), 1u);
  // The size stays in the caller's units and the scale travels in the transform: 100 × 0.75 gives
  // 75 on the screen. The group's offset is scaled too, so x is 240 + 0.75 × 100 = 315.
  EXPECT_FLOAT_EQ(texts[0].size, 100);
  EXPECT_FLOAT_EQ(texts[0].transform.a, 0.75f);
  const Vec2 at = texts[0].transform.apply({texts[0].rect.x, texts[0].rect.y});
  EXPECT_NEAR(at.x, 240 + 75, 1e-3);
  EXPECT_NEAR(at.y, 75, 1e-3);
}

}  // namespace
}  // namespace lumora::testing
