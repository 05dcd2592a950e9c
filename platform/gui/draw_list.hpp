// Draw commands that a renderer plays back, in order: textured quads with a transform and tint,
// text runs, and clip rectangles. Coordinates are GUI units; each command carries the transform
// to screen pixels, so the renderer needs nothing else.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "../geometry.hpp"
#include "../resources.hpp"

namespace lumora::gui {

// 2D affine transform: screen = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Matrix translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix rotate(float degrees);
  Matrix operator*(const Matrix& o) const;  // this after o
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Matrix inverse() const;
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// The reference canvas every screen is laid out on, in canvas units.
inline constexpr float kCanvasWidth = 2048, kCanvasHeight = 1536;
// Canvas units to screen pixels: the canvas height fills the screen, centred horizontally.
Matrix canvasToScreen(Vec2 screenPixels);

struct QuadCommand {
  const Texture* texture = nullptr;
  Rect rect;              // destination, GUI units
  Rect uv{0, 0, 1, 1};    // source, texture fractions, (0, 0) at the top-left
  Matrix transform;
  Color tint;
  // Another slice of the picture the previous quad began (a nine-sliced background), so a reader
  // of the list sees one picture where the renderer draws nine quads.
  bool continues = false;
  friend bool operator==(const QuadCommand&, const QuadCommand&) = default;
};

struct TextCommand {
  std::string text;
  std::string font;       // font file path of the pack
  float size = 0;         // GUI units; rasterised at size x the transform's scale
  Rect rect;              // the line's box, GUI units
  Matrix transform;
  Color color;
  friend bool operator==(const TextCommand&, const TextCommand&) = default;
};

struct ClipPush {
  Rect rect;  // screen pixels, already intersected with the enclosing clip
  friend bool operator==(const ClipPush&, const ClipPush&) = default;
};
struct ClipPop {
  friend bool operator==(ClipPop, ClipPop) = default;
};

using DrawCommand = std::variant<QuadCommand, TextCommand, ClipPush, ClipPop>;

// A button of the repaint pass, kept beside the commands (renderers do not need it): what a test
// or a script needs to find it and act on it.
struct ButtonRecord {
  std::string style;               // style name
  std::string caption;             // "" for none
  const Texture* image = nullptr;  // picture content, if any
  Rect rect;                       // GUI units
  Matrix transform;                // GUI units to screen pixels
  Rect clip;                       // screen pixels: the part of the screen it may show in
  bool enabled = true;             // false: drawn, but takes no press (Gui::setEnabled)
};

struct DrawList {
  std::vector<DrawCommand> commands;
  std::vector<ButtonRecord> buttons;
  void clear() {
    commands.clear();
    buttons.clear();
  }
};

}  // namespace lumora::gui
