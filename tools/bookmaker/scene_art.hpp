// Drawing tools of the scene pages: OpenMoji drawings placed into canvas boxes, as line art on
// white or in colour, and the outline-and-fill pen the hand-drawn parts of a setting use, so both
// look like one picture book. Coordinates are reference-canvas units; a caller sets the cairo
// transform that maps them onto its picture.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

namespace bookmaker::scene {

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

// Line art: white fills under black lines (the colouring-in page). Colour: the filled drawing.
enum class Ink { Line, Colour };

// Where a drawing sits in a box that has another shape than the drawing: standing on the box's
// floor (things on the ground) or in its middle (things in the air).
enum class Anchor { Floor, Middle };

struct Rgb {
  double r, g, b;
};

// One RGBA picture in memory (cairo's premultiplied ARGB32).
struct Surface {
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> handle{nullptr, cairo_surface_destroy};
  int width = 0;
  int height = 0;
  cairo_surface_t* get() const { return handle.get(); }
};
Surface makeSurface(int width, int height);
void writePng(const Surface& surface, const std::filesystem::path& file);

using Context = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;
Context drawOn(const Surface& surface);

// Draws OpenMoji `code` fitted into `box` with a small margin, keeping its proportions.
void drawEmoji(cairo_t* cr, const std::string& code, const Box& box, Ink ink, Anchor anchor = Anchor::Floor,
               bool mirror = false);

// The pen of the hand-drawn parts: fills the current path (white for line art) and outlines it in
// black with `lineWidth` canvas units. The path is consumed.
void inkPath(cairo_t* cr, Ink ink, Rgb fill, double lineWidth);
// Only the outline (for inner lines such as brick joints), in black.
void inkLine(cairo_t* cr, double lineWidth);

// Sets cairo's source to `fill` (or white for line art) without drawing.
void setFill(cairo_t* cr, Ink ink, Rgb fill);

}  // namespace bookmaker::scene
