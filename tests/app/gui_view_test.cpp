// The harness reads what the last repaint drew and taps where it shows: the tap must reach the
// app at the drawn place on a screen whose pixels are not canvas units.
#include <gtest/gtest.h>

#include <functional>

#include "ui_harness.hpp"

namespace lumora::testing {
namespace {

// One repaint pass drawn by hand on the harness's GUI, the way a screen draws in guiPass.
void repaint(UiHarness& h, const std::function<void()>& draw) {
  gui::Gui& g = h.platform().gui;
  gui::Event event;
  event.type = gui::EventType::Repaint;
  g.beginPass(event);
  h.ui().AutoResize(2048, 1536);
  draw();
  g.endPass();
}

// The canvas point the app saw under the last touch: mousePos carries the canvas y.
float touchedCanvasY(const UiHarness& h) { return h.state()["mousePos"][1].get<float>(); }

class GuiView : public ::testing::Test {
 protected:
  UiHarness h{HarnessOptions().withScreen({1920, 1080})};
  const Rect pictureRect{200, 300, 400, 200}, buttonRect{1200, 900, 300, 200};

  void drawPictureAndButton(bool buttonEnabled) {
    repaint(h, [&] {
      gui::Gui& g = h.platform().gui;
      g.drawTexture(pictureRect, h.platform().resources.texture("UI/home/homePlay"));
      g.setEnabled(buttonEnabled);
      h.ui().goodButton(buttonRect, "Go", h.ui().shell.skin.style("objectHolder_text"));
    });
  }
};

TEST_F(GuiView, TapsLandOnThePictureTextAndButtonAsDrawn) {
  const float scale = 1080.0f / 1536, margin = (1920 - 2048 * scale) / 2;
  drawPictureAndButton(true);
  const auto picture = h.drawnPicture("UI/home/homePlay");
  ASSERT_TRUE(picture);
  EXPECT_NEAR(picture->canvas.x, pictureRect.x, 1e-3);
  EXPECT_NEAR(picture->canvas.width, pictureRect.width, 1e-3);
  EXPECT_NEAR(picture->screen.x, margin + pictureRect.x * scale, 1e-3);
  EXPECT_EQ(h.textsDrawn(), std::vector<std::string>{"Go"});
  ASSERT_EQ(h.drawn().buttons.size(), 1u);
  EXPECT_EQ(h.drawn().buttons[0].style, "objectHolder_text");
  EXPECT_TRUE(h.drawn().buttons[0].enabled);

  const Vec2 atPicture = h.tapPicture("UI/home/homePlay");
  EXPECT_NEAR(atPicture.x, margin + 400 * scale, 1e-3);
  EXPECT_NEAR(touchedCanvasY(h), 400, 0.01) << "the middle of the picture";

  drawPictureAndButton(true);
  h.tapButton("Go");
  EXPECT_NEAR(touchedCanvasY(h), 1000, 0.01) << "the middle of the button";

  drawPictureAndButton(true);
  const float textY = h.drawn().texts.at(0).canvas.y + h.drawn().texts.at(0).canvas.height / 2;
  h.tapText("Go");
  EXPECT_NEAR(touchedCanvasY(h), textY, 0.01) << "the middle of the caption's line";
}

TEST_F(GuiView, WhatDoesNotShowCannotBeTappedAndTheMessageSaysWhatDid) {
  drawPictureAndButton(false);
  EXPECT_FALSE(h.drawn().buttons.at(0).enabled);
  EXPECT_FALSE(h.drawnPicture("UI/home/homeReverse"));
  try {
    h.tapButton("Stop");
    FAIL() << "a missing button was tapped";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("\"Stop\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"UI/home/homePlay\""), std::string::npos) << message;
    EXPECT_NE(message.find("objectHolder_text(\"Go\")"), std::string::npos) << message;
  }
  EXPECT_THROW(h.tapPicture("UI/home/homeReverse"), std::runtime_error);
  EXPECT_THROW(h.tapText("Stop"), std::runtime_error);
}

}  // namespace
}  // namespace lumora::testing
