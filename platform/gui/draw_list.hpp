// Draw commands that a renderer plays back, in order: textured quads (plain or nine-sliced) with
// a transform and tint, text runs, and clip rectangles. Coordinates are GUI units; each command
// carries the transform to screen pixels, so the renderer needs nothing else.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "offset.hpp"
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
  // A nine-sliced picture (a style's background) when any side is above zero: the border's
  // widths in GUI units. The corners keep their size (shrunk together when the rectangle is too
  // small), the edges stretch along one axis and the middle along both: see nineSlices().
  Offset border{};
  friend bool operator==(const QuadCommand&, const QuadCommand&) = default;
};

// A piece of a quad as a renderer draws it: destination in GUI units, source in texture fractions.
struct Slice {
  Rect rect, uv;
};
// The pieces `quad` is drawn as, in order, empty ones left out (the count is returned): the nine
// slices of a nine-sliced quad (its texture's size turns the border into texture fractions), else
// the quad itself.
int nineSlices(const QuadCommand& quad, std::array<Slice, 9>& slices);

// A font file's pack path, shared by the text commands that use it: copying one copies no string.
class FontName {
 public:
  FontName() : FontName(std::string()) {}
  FontName(const std::string& path) : m_path(std::make_shared<const std::string>(path)) {}  // NOLINT: a path names a font
  FontName(const char* path) : FontName(std::string(path)) {}  // NOLINT
  const std::string& path() const { return *m_path; }
  operator const std::string&() const { return *m_path; }  // NOLINT: read as the path it is
  friend bool operator==(const FontName& a, const FontName& b) { return a.m_path == b.m_path || *a.m_path == *b.m_path; }

 private:
  std::shared_ptr<const std::string> m_path;
};

struct TextCommand {
  std::string text;
  FontName font;          // font file path of the pack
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
