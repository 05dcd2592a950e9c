// Drawing kit of the interface pictures and the home films: one cairo picture, the warm palette,
// rounded shapes, soft shadows, Andika text and OpenMoji drawings. Every interface picture is
// drawn with these pieces so the screens share one look.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bookmaker {
struct Pack;
}

namespace bookmaker::art {

namespace fs = std::filesystem;

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgb hex(std::uint32_t rgb, double alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}
Rgb mix(Rgb a, Rgb b, double f);
Rgb withAlpha(Rgb c, double alpha);

// The palette: a picture book's soft, warm colours.
namespace colour {
inline constexpr Rgb cream = hex(0xFFF7E8);
inline constexpr Rgb paper = hex(0xFFFDF7);
inline constexpr Rgb peach = hex(0xFFC9A3);
inline constexpr Rgb coral = hex(0xFF8A70);
inline constexpr Rgb tomato = hex(0xF2643F);
inline constexpr Rgb sun = hex(0xFFD166);
inline constexpr Rgb honey = hex(0xF6A93B);
inline constexpr Rgb mint = hex(0x8ED9A9);
inline constexpr Rgb leaf = hex(0x5DBB7A);
inline constexpr Rgb sky = hex(0x8FCDF2);
inline constexpr Rgb ocean = hex(0x4A9BD9);
inline constexpr Rgb lilac = hex(0xBCA8EC);
inline constexpr Rgb plum = hex(0x7A5BB5);
inline constexpr Rgb rose = hex(0xF7A6C0);
inline constexpr Rgb ink = hex(0x4A3B5C);   // text
inline constexpr Rgb bark = hex(0x7B5A43);  // wood, outlines
inline constexpr Rgb white = hex(0xFFFFFF);
inline constexpr Rgb grey = hex(0xB9B3AE);
}  // namespace colour

// An ARGB picture with its cairo context.
class Picture {
 public:
  Picture(int width, int height);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  cairo_t* cr() const { return m_cr; }
  cairo_surface_t* surface() const { return m_surface; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // Writes the picture as PNG, creating the folders; throws when cairo cannot write it.
  void save(const fs::path& file) const;
  // Raw BGRA rows (cairo's ARGB32 on little-endian), for feeding a film encoder.
  const unsigned char* pixels() const;

 private:
  int m_width, m_height;
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

// The fonts the kit writes with; set once before any job draws.
void configure(const Pack& pack);

void setColour(cairo_t* cr, Rgb c);
// Fills the current path and outlines it; the path is consumed.
void fillAndStroke(cairo_t* cr, Rgb fill, Rgb line, double lineWidth);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void fillRounded(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb c);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
struct GradientStop {
  double at;  // 0..1 along the gradient
  Rgb colour;
};
// Makes a linear gradient from (x0, y0) to (x1, y1) through the stops the source of cr; fill or
// paint with it next.
void setLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       std::initializer_list<GradientStop> stops);
// A blurred drop shadow of the current path (which is kept for a following fill).
void shadowPath(cairo_t* cr, Rgb c, double blur, double dx, double dy);
// A raised button face: shadow, rim, body with a soft top highlight.
void pillFace(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb body, double pressed = 0);

// A round coral button face with a white rim, its shadow `blur` soft and dropped by half that;
// the rim's colour is left set for the symbol drawn on it.
void roundButton(cairo_t* cr, double cx, double cy, double radius, double blur, double rimWidth);

// A card: soft shadow, rounded body, light rim.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb body, Rgb rim = colour::white,
           double rimWidth = 8);

enum class Align { Left, Center, Right };
struct TextStyle {
  double size = 60;
  Rgb colour = colour::ink;
  bool bold = true;
  Align align = Align::Center;
  double outline = 0;  // width of a light outline drawn under the text
  Rgb outlineColour = colour::white;
};
// Draws one line of text with its middle at y (x is the left, centre or right by the alignment).
void text(cairo_t* cr, std::string_view s, double x, double y, const TextStyle& style);
double textWidth(cairo_t* cr, std::string_view s, double size, bool bold);
// The largest size up to `size` at which `s` fits `maxWidth`.
double fitSize(cairo_t* cr, std::string_view s, double size, double maxWidth, bool bold);
// Greedy word wrap into lines no wider than maxWidth; returns the lines drawn from top y.
double paragraph(cairo_t* cr, std::string_view s, double x, double y, double maxWidth, double lineHeight,
                 const TextStyle& style);

// An OpenMoji drawing (hex code point, e.g. "1F415") fitted into the square (x, y, size).
void emoji(cairo_t* cr, std::string_view code, double x, double y, double size, bool colourVariant = true);

// Star, heart and round shapes for decoration.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
void confetti(cairo_t* cr, double x, double y, double w, double h, unsigned seed, int count, double size);

}  // namespace bookmaker::art
