// What a repaint pass drew, read back from its draw list for tests and scripts: every picture with
// its path, every line of text and every button, each with the box it covers on the canvas and on
// the screen. A test finds a control by picture or caption here and taps where it shows, instead
// of knowing coordinates.
//
// Boxes: `canvas` is in canvas units (the reference canvas scaled to the screen, as the app lays
// out), `screen` in screen pixels, origin top-left; under a rotation both are the upright box
// around the turned rectangle. `visible` is the part of `screen` that its clips (groups, scroll
// views, the screen's edge) let show; it is empty when the item is scrolled or moved out of view.
#pragma once

#include <string>
#include <vector>

#include "draw_list.hpp"

namespace lumora::gui {

struct DrawnPicture {
  std::string path;  // resource path of the texture
  Rect canvas, screen, visible;
  float alpha = 1;   // the tint's opacity it was drawn with
};

struct DrawnText {
  std::string text;  // one line as drawn
  Rect canvas, screen, visible;
};

struct DrawnButton {
  std::string style;
  std::string caption;
  std::string picture;  // path of its picture content, "" for none
  Rect canvas, screen, visible;
  bool enabled = true;
};

struct DrawnView {
  std::vector<DrawnPicture> pictures;  // in drawing order; a nine-sliced background counts once
  std::vector<DrawnText> texts;
  std::vector<DrawnButton> buttons;

  // The top-most (last drawn) item that shows at least in part; nullptr when there is none.
  const DrawnPicture* picture(const std::string& path) const;
  const DrawnText* text(const std::string& text) const;
  const DrawnButton* buttonWithCaption(const std::string& caption) const;
  const DrawnButton* buttonWithStyle(const std::string& style) const;
};

// `screenPixels` is the screen size the pass was drawn for.
DrawnView describeDrawList(const DrawList& list, Vec2 screenPixels);

// The middle of a box, where a tap lands.
inline Vec2 middleOf(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

}  // namespace lumora::gui
