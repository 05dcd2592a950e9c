// Widths inside the four sides of a rectangle (a style's padding, border or margin), GUI units.
#pragma once

namespace lumora::gui {

struct Offset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
  friend bool operator==(const Offset&, const Offset&) = default;
};

}  // namespace lumora::gui
