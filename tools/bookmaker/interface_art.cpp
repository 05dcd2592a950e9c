/*
 * Supplies the cairo building blocks the interface pictures are composed of: shapes, gradients,
 * soft shadows, buttons, panels, words and confetti. configure() must store the font paths before
 * any thread draws or measures text, since each thread opens its faces once, on first use. The
 * shape functions hand over their work through the context's current path: roundedRect() and
 * starPath() add to it, shadowPath() puts a shadow under it and leaves it in place, and the fill
 * or stroke that follows uses it up. Colours and gradients likewise stay set as the source until
 * something replaces them.
 */
#include "interface_art.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "common.hpp"
#include "drawings.hpp"
#include "image_file.hpp"

namespace bookmaker::art {
namespace {

// Read when a thread first needs a font; changing them later has no effect on threads that already
// opened theirs.
fs::path g_regular, g_bold;

// FreeType faces are not shared between threads: each worker opens its own pair.
struct ThreadFonts {
  FT_Library library = nullptr;
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;

  cairo_font_face_t* open(const fs::path& file) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
      throw std::runtime_error("cannot open font " + file.string());
    // The cairo face refers to the FreeType face without owning it, so the FreeType face must stay
    // open for as long as cairo may use it.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
  }
  ThreadFonts() {
    // The library has to be started first, because open() needs it for both faces.
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
    regular = open(g_regular);
    bold = open(g_bold);
  }
};

cairo_font_face_t* face(bool bold) {
  // Built on the thread's first call. If a font cannot be opened the exception reaches the caller,
  // and the next call tries again.
  thread_local ThreadFonts fonts;
  return bold ? fonts.bold : fonts.regular;
}

void useFont(cairo_t* cr, double size, bool bold) {
  cairo_set_font_face(cr, face(bold));
  cairo_set_font_size(cr, size);
}

// Three box passes over premultiplied ARGB approximate a Gaussian blur.
void boxBlur(cairo_surface_t* surface, int radius) {
  if (radius < 1) return;
  // Finishes pending drawing before the bytes are changed directly; cairo_surface_mark_dirty() at
  // the end tells cairo that they were.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // One scratch line, long enough for a row or a column, with four bytes per pixel.
  std::vector<unsigned char> line(static_cast<std::size_t>(std::max(w, h)) * 4);
  // Blurs `count` lines of `length` pixels. `at` turns line, position and channel into an address,
  // so the same code serves rows and columns.
  auto pass = [&](int count, int length, auto at) {
    for (int i = 0; i < count; ++i) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        const int window = 2 * radius + 1;
        // Sums the window around position 0. Positions outside the line repeat the edge pixel, so
        // the image does not darken at its borders.
        for (int k = -radius; k <= radius; ++k) sum += *at(i, std::clamp(k, 0, length - 1), c);
        for (int j = 0; j < length; ++j) {
          // Rounding down is the same for all four channels, so a colour never ends up above its
          // alpha, as premultiplied pixels require. With radius 1, the values 0 0 10 0 0 become 0
          // 3 3 3 0.
          line[static_cast<std::size_t>(j) * 4 + c] = static_cast<unsigned char>(sum / window);
          // Slides the window one pixel on instead of summing it again, so the cost does not grow
          // with the radius. With radius 2 at j = 0, pixel 3 comes in and position -2, clamped to
          // 0, goes out.
          sum += *at(i, std::min(j + radius + 1, length - 1), c) - *at(i, std::max(j - radius, 0), c);
        }
        // Copied back only when the whole line is done, because the sliding sum still reads the
        // unblurred pixels.
        for (int j = 0; j < length; ++j) *at(i, j, c) = line[static_cast<std::size_t>(j) * 4 + c];
      }
    }
  };
  for (int iteration = 0; iteration < 3; ++iteration) {
    pass(h, w, [&](int y, int x, int c) { return data + y * stride + x * 4 + c; });
    pass(w, h, [&](int x, int y, int c) { return data + y * stride + x * 4 + c; });
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace

// Blends all four channels, alpha included: f = 0 gives a, f = 1 gives b. f is not clamped.
Rgb mix(Rgb a, Rgb b, double f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}
Rgb withAlpha(Rgb c, double alpha) { return {c.r, c.g, c.b, alpha}; }

Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_surface(newImage(width, height)), m_cr(newContext(m_surface)) {}

Picture::~Picture() {
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
}

void Picture::save(const fs::path& file) const { writeImage(m_surface, file); }

const unsigned char* Picture::pixels() const {
  // Makes sure all drawing has reached the bytes. The pointer belongs to the surface and is valid
  // while the Picture lives. Rows follow each other without gaps, as ARGB32 needs no padding,
  // which lets the film code copy w * h * 4 bytes in one go.
  cairo_surface_flush(m_surface);
  return cairo_image_surface_get_data(m_surface);
}

void configure(const Pack& pack) {
  g_regular = pack.font;
  g_bold = pack.fontBold;
}

void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fillAndStroke(cairo_t* cr, Rgb fill, Rgb line, double lineWidth) {
  setColour(cr, fill);
  // Keeps the path for the stroke, which then clears it. The line is centred on the edge, so half
  // its width covers the fill.
  cairo_fill_preserve(cr);
  setColour(cr, line);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limits the radius to half the shorter side, so an oversized value gives a pill and the corner
  // arcs never overlap.
  radius = std::min({radius, w / 2, h / 2});
  const double pi = std::numbers::pi;
  // Without a new sub-path cairo would draw a line from the current point to the first arc. The
  // straight sides come from cairo joining one arc to the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void fillRounded(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb c) {
  roundedRect(cr, x, y, w, h, radius);
  setColour(cr, c);
  cairo_fill(cr);
}

void setLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       std::initializer_list<GradientStop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const GradientStop& stop : stops)
    cairo_pattern_add_color_stop_rgba(p, stop.at, stop.colour.r, stop.colour.g, stop.colour.b, stop.colour.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);  // the context holds its own reference
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  cairo_rectangle(cr, x, y, w, h);
  setLinearGradient(cr, 0, y, 0, y + h, {{0, top}, {1, bottom}});
  cairo_fill(cr);
}

void shadowPath(cairo_t* cr, Rgb c, double blur, double dx, double dy) {
  // Drawing the shadow needs a path of its own, so the caller's is copied here and put back at the
  // end.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // A path without area casts no shadow; the caller's path is still untouched at this point.
  if (x1 <= x0 || y1 <= y0) {
    cairo_path_destroy(path);
    return;
  }
  const double scale = 0.5;  // shadows are soft: blur them at half size
  // Room for the blur to fade out. With blur 8 the margin is 18, while three passes of radius 2 at
  // half size spread 3 * 2 * 2 = 12.
  const double pad = blur * 2 + 2;
  const int w = static_cast<int>(std::ceil((x1 - x0 + 2 * pad) * scale));
  const int h = static_cast<int>(std::ceil((y1 - y0 + 2 * pad) * scale));
  cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* s = cairo_create(shadow);
  cairo_scale(s, scale, scale);
  // The move applies before the scaling, so the path's upper left corner lands at pad * scale in
  // the small image.
  cairo_translate(s, pad - x0, pad - y0);
  cairo_append_path(s, path);
  setColour(s, c);
  cairo_fill(s);
  cairo_destroy(s);
  // The radius counts half-size pixels and is cut to a whole number: blur 6 gives 1, and a blur
  // below 4 gives 0, which leaves the shadow sharp.
  boxBlur(shadow, static_cast<int>(blur * scale / 2));

  cairo_save(cr);
  cairo_new_path(cr);
  // Undoes the mapping used for the small image and adds the shadow's offset.
  cairo_translate(cr, x0 - pad + dx, y0 - pad + dy);
  cairo_scale(cr, 1 / scale, 1 / scale);
  cairo_set_source_surface(cr, shadow, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(shadow);
  // cairo_restore() does not bring back a path, so it is appended by hand, after the restore so
  // that its coordinates are read in the caller's units.
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void pillFace(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb body, double pressed) {
  // `pressed` runs from 0 (up) to 1 (down). For h = 100 the face is 91 high: unpressed it covers y
  // to y + 91 with the rim reaching y + 98, and fully pressed it covers y + 7 to y + 98 and hides
  // the rim. The lower edge stays where it is.
  const double depth = std::max(4.0, h * 0.07) * (1 - pressed);
  const double top = y + h * 0.07 * pressed;
  const double faceH = h - std::max(4.0, h * 0.07) - 2;
  // Rim below the face gives the button its raised look; it shrinks as the button is pressed.
  roundedRect(cr, x + 2, top + depth, w - 4, faceH, radius);
  shadowPath(cr, hex(0x3A2A1A, 0.28), std::max(4.0, h * 0.06), 0, std::max(2.0, h * 0.03));
  // shadowPath() left the rim's outline in place, so this fill needs no new path.
  setColour(cr, mix(body, hex(0x3A2A1A), 0.28));
  cairo_fill(cr);
  roundedRect(cr, x + 2, top, w - 4, faceH, radius);
  setColour(cr, body);
  cairo_fill(cr);
  // Soft highlight on the upper half.
  cairo_save(cr);
  roundedRect(cr, x + 2, top, w - 4, faceH, radius);
  // Keeps the highlight inside the rounded face, since cairo_paint() would otherwise cover the
  // whole picture. The restore below lifts the clip.
  cairo_clip(cr);
  setLinearGradient(cr, 0, top, 0, top + faceH,
                    {{0, {1, 1, 1, 0.38}}, {0.5, {1, 1, 1, 0.06}}, {1, {1, 1, 1, 0}}});
  cairo_paint(cr);
  cairo_restore(cr);
  roundedRect(cr, x + 2 + 1.5, top + 1.5, w - 7, faceH - 3, radius);
  setColour(cr, hex(0xFFFFFF, 0.35));
  cairo_set_line_width(cr, std::max(2.0, h * 0.02));
  cairo_stroke(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double radius, double blur, double rimWidth) {
  // Expects an empty path: cairo_arc() would join a leftover current point to the circle with a
  // line.
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  shadowPath(cr, hex(0x3A2A1A, 0.3), blur, 0, blur / 2);
  fillAndStroke(cr, colour::coral, colour::white, rimWidth);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb body, Rgb rim,
           double rimWidth) {
  roundedRect(cr, x, y, w, h, radius);
  shadowPath(cr, hex(0x3A2A1A, 0.3), std::max(8.0, std::min(w, h) * 0.04), 0, std::max(4.0, h * 0.012));
  setColour(cr, body);
  cairo_fill_preserve(cr);
  if (rimWidth > 0) {
    setColour(cr, rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke(cr);
  }
  // Without a rim nothing has used up the path, and it would leak into the caller's next shape.
  cairo_new_path(cr);
}

double textWidth(cairo_t* cr, std::string_view s, double size, bool bold) {
  cairo_save(cr);
  useFont(cr, size, bold);
  cairo_text_extents_t e;
  std::string str(s);
  cairo_text_extents(cr, str.c_str(), &e);
  cairo_restore(cr);
  // The advance is how far the pen moves, spaces included, not the extent of the ink.
  return e.x_advance;
}

double fitSize(cairo_t* cr, std::string_view s, double size, double maxWidth, bool bold) {
  const double w = textWidth(cr, s, size, bold);
  // Width grows in step with size, so one division is enough: words 300 wide at size 38 with 250
  // allowed get 38 * 250 / 300, about 31.7. Words that already fit are not enlarged.
  return w > maxWidth ? size * maxWidth / w : size;
}

void text(cairo_t* cr, std::string_view s, double x, double y, const TextStyle& style) {
  cairo_save(cr);
  useFont(cr, style.size, style.bold);
  std::string str(s);
  cairo_text_extents_t e;
  cairo_text_extents(cr, str.c_str(), &e);
  double left = x;
  if (style.align == Align::Center) left = x - e.x_advance / 2;
  if (style.align == Align::Right) left = x - e.x_advance;
  // Centre the capitals and x-height band on y rather than the whole line box.
  const double baseline = y + style.size * 0.34;
  cairo_move_to(cr, left, baseline);
  cairo_text_path(cr, str.c_str());
  if (style.outline > 0) {
    setColour(cr, style.outlineColour);
    cairo_set_line_width(cr, style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes under the letters. The fill then covers its inner half, so an outline of 16
    // shows as 8 around each letter.
    cairo_stroke_preserve(cr);
  }
  setColour(cr, style.colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

double paragraph(cairo_t* cr, std::string_view s, double x, double y, double maxWidth, double lineHeight,
                 const TextStyle& style) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s) {
    // Only spaces separate words, and several in a row count as one.
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  std::string line;
  double lineY = y;
  auto flush = [&] {
    if (line.empty()) return;
    text(cr, line, x, lineY, style);
    lineY += lineHeight;
    line.clear();
  };
  for (const auto& w : words) {
    std::string candidate = line.empty() ? w : line + " " + w;
    // Breaks before the word that would overflow. A single word wider than the column is not
    // split; it gets its own line and runs past the edge.
    if (!line.empty() && textWidth(cr, candidate, style.size, style.bold) > maxWidth) {
      flush();
      line = w;
    } else {
      line = candidate;
    }
  }
  flush();
  // The y for whatever follows: two lines of 58 from 470 give 586, and empty text gives y back
  // unchanged.
  return lineY;
}

void emoji(cairo_t* cr, std::string_view code, double x, double y, double size, bool colourVariant) {
  drawings::render(cr, code, colourVariant, {x, y, size, size});
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    // Starts at the top and alternates outer and inner corners. Five points make ten corners, 36
    // degrees apart.
    const double a = -pi / 2 + i * pi / points;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void confetti(cairo_t* cr, double x, double y, double w, double h, unsigned seed, int count, double size) {
  // A tiny fixed-seed generator: the same picture on every run.
  unsigned state = seed * 2654435761u + 12345u;
  auto next = [&] {
    // Unsigned overflow wraps by definition, and the generator relies on it.
    state = state * 1664525u + 1013904223u;
    // Uses the upper 24 bits, which gives a value from 0 up to but not including 1.
    return (state >> 8) / double(1 << 24);
  };
  const Rgb colours[] = {colour::sun, colour::coral, colour::mint, colour::sky, colour::lilac, colour::rose};
  for (int i = 0; i < count; ++i) {
    // Each piece draws its numbers in a fixed order: x, y, colour, size. An extra call to next()
    // in between would change the rest of the pattern.
    const double cx = x + next() * w, cy = y + next() * h;
    const Rgb c = colours[static_cast<int>(next() * 6) % 6];
    // Sizes lie between 0.6 and 1.2 times `size`. Every third piece is a star and the others are
    // dots with a radius of 0.45 * s.
    const double s = size * (0.6 + next() * 0.6);
    setColour(cr, withAlpha(c, 0.85));
    if (i % 3 == 0) starPath(cr, cx, cy, s, s * 0.45);
    else cairo_arc(cr, cx, cy, s * 0.45, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
}

}  // namespace bookmaker::art
