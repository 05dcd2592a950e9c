/*
 * Lays out OpenMoji drawings and inked paths on cairo surfaces, in full colour or as black lines
 * over white. Work runs from makeSurface through drawOn to the drawing calls and ends in writePng.
 * drawEmoji first has drawingBounds measure the part of the view box the artwork covers, then fits
 * that part, not the whole box, into the target. The measurements sit in a cache that threads
 * share under a mutex.
 */
#include "scene_art.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include "drawings.hpp"
#include "image_file.hpp"

namespace bookmaker::scene {
namespace {

// Every OpenMoji drawing lives in a 72 x 72 view box.
constexpr double kViewBox = 72.0;

// The part of the view box that the drawing covers, found once per drawing by rendering it.
Box drawingBounds(const std::string& code) {
  static std::mutex lock;
  static std::map<std::string, Box> known;
  {
    // The lock is released before rendering, so threads don't wait on each other's probes; two may
    // measure the same drawing, and both then store the same box.
    std::lock_guard guard(lock);
    if (auto found = known.find(code); found != known.end()) return found->second;
  }
  constexpr int kSize = 288;
  Surface probe = makeSurface(kSize, kSize);
  {
    Context cr = drawOn(probe);
    drawings::render(cr.get(), code, true, {0, 0, kSize, kSize});
  }
  cairo_surface_flush(probe.get());
  const unsigned char* data = cairo_image_surface_get_data(probe.get());
  const int stride = cairo_image_surface_get_stride(probe.get());
  int left = kSize, top = kSize, right = -1, bottom = -1;
  for (int y = 0; y < kSize; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < kSize; ++x) {
      if ((row[x] >> 24) > 8) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (right < 0) throw std::runtime_error("empty drawing " + code);
  const double unit = kViewBox / kSize;
  // Here right and bottom are the last covered pixels, hence the + 1. At 0.25 units a pixel,
  // columns 40 to 247 give x 10 and width 52.
  Box bounds{left * unit, top * unit, (right + 1 - left) * unit, (bottom + 1 - top) * unit};
  std::lock_guard guard(lock);
  known[code] = bounds;
  return bounds;
}

}  // namespace

Surface makeSurface(int width, int height) {
  Surface surface;
  surface.handle.reset(newImage(width, height));
  surface.width = width;
  surface.height = height;
  return surface;
}

void writePng(const Surface& surface, const std::filesystem::path& file) { writeImage(surface.get(), file); }

Context drawOn(const Surface& surface) { return Context(newContext(surface.get()), cairo_destroy); }

void drawEmoji(cairo_t* cr, const std::string& code, const Box& box, Ink ink, Anchor anchor, bool mirror) {
  const Box bounds = drawingBounds(code);
  constexpr double kMargin = 0.03;
  const double scale = std::min(box.w / bounds.w, box.h / bounds.h) * (1 - 2 * kMargin);
  const double width = bounds.w * scale, height = bounds.h * scale;
  const double left = box.x + (box.w - width) / 2;
  const double top = anchor == Anchor::Floor ? box.bottom() - box.h * kMargin - height : box.y + (box.h - height) / 2;
  // Places the whole 72-unit view box so that its covered part lands at left, top. With a 100 x
  // 100 box at 0, 0 and bounds 12, 20, 47, 30 the scale is 2, left is 3 and the viewport starts at
  // x -21, 144 wide.
  const RsvgRectangle viewport{left - bounds.x * scale, top - bounds.y * scale, kViewBox * scale, kViewBox * scale};

  cairo_save(cr);
  if (mirror) {
    cairo_translate(cr, box.x + box.w / 2, 0);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, -(box.x + box.w / 2), 0);
  }
  if (ink == Ink::Colour) {
    drawings::render(cr, code, true, viewport);
  } else {
    // The black drawing is open between its lines; its colour twin gives the silhouette, painted
    // white underneath, so the line art is opaque (and tappable) wherever the drawing is.
    cairo_push_group(cr);
    drawings::render(cr, code, true, viewport);
    cairo_pattern_t* silhouette = cairo_pop_group(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_mask(cr, silhouette);
    cairo_pattern_destroy(silhouette);
    drawings::render(cr, code, false, viewport);
  }
  cairo_restore(cr);
}

// Line ink ignores the fill and paints white, matching the white under drawEmoji's line art.
void setFill(cairo_t* cr, Ink ink, Rgb fill) {
  if (ink == Ink::Line) cairo_set_source_rgb(cr, 1, 1, 1);
  else cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
}

// Keeps the path after filling, as inkLine strokes it and thereby clears it.
void inkPath(cairo_t* cr, Ink ink, Rgb fill, double lineWidth) {
  setFill(cr, ink, fill);
  cairo_fill_preserve(cr);
  inkLine(cr, lineWidth);
}

void inkLine(cairo_t* cr, double lineWidth) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

}  // namespace bookmaker::scene
