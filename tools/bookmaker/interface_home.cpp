/*
 * Draws the home screen's landscape, the cast that hops out of an open book, and the title, logo
 * and buttons laid over them. The HomeStage constructor paints the landscape and the single
 * drawings once into cairo surfaces, and draw() then composes a frame from those surfaces and the
 * time alone, so frames can be made in any order. Positions are in canvas units, which m_scale
 * turns into pixels. addHomeArt lists the pictures with functions that run later, and
 * homeFramingProblems checks the same tables that drawLandscape paints from.
 */
#include "interface_home.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "content/book.hpp"
#include "interface_pictures.hpp"
#include "scene_framing.hpp"

namespace bookmaker {
namespace {

using namespace art;
constexpr double kPi = std::numbers::pi;
// The page rectangle the stills and films fill, the full height.
constexpr double kPageLeft = content::kPageLeft;
constexpr double kPageWidth = content::kPageWidth;

double clamp01(double f) { return std::clamp(f, 0.0, 1.0); }
// Starts fast and comes to rest at 1: easeOut(0.5) is 0.75. Past 1 it would turn back down, so
// callers pass a clamped value.
double easeOut(double f) { return 1 - (1 - f) * (1 - f); }
// Rises from 0 to 1 at the half and falls back. The ends are returned as an exact 0, because
// sin(kPi) is a tiny positive number in floating point and would pass tests such as glow > 0.
double bump(double f) { return f <= 0 || f >= 1 ? 0 : std::sin(kPi * f); }

// The caller owns the returned surface and must destroy it. Its side is rounded up, 100.2 to 101,
// so painters read the real width back from the surface instead of trusting the size they asked
// for.
cairo_surface_t* renderDrawing(std::string_view code, double pixels) {
  const int side = std::max(1, static_cast<int>(std::ceil(pixels)));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* cr = cairo_create(s);
  emoji(cr, code, 0, 0, side);
  cairo_destroy(cr);
  return s;
}

void cloud(cairo_t* cr, double x, double y, double w) {
  setColour(cr, hex(0xFFFFFF, 0.92));
  const double r = w / 4;
  // Each puff is filled before the next begins; in a shared path cairo would join the arcs with
  // straight lines. With w = 420, r is 105 and the puffs centre on x + 105, x + 210 and x + 315.
  cairo_arc(cr, x + r, y, r * 0.8, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, x + 2 * r, y - r * 0.45, r * 1.1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, x + 3 * r, y, r * 0.85, 0, 2 * kPi);
  cairo_fill(cr);
  fillRounded(cr, x + r * 0.2, y - r * 0.2, w - r * 0.4, r, r / 2, hex(0xFFFFFF, 0.92));
}

void hill(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb top, Rgb bottom) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Undoing the scale keeps the ellipse, since cairo stores path points already transformed, and
  // lets the gradient below use plain canvas units. Neither radius may be 0, or cairo_scale puts
  // the context into an error state.
  cairo_restore(cr);
  setLinearGradient(cr, 0, cy - ry, 0, cy, {{0, {top.r, top.g, top.b}}, {1, {bottom.r, bottom.g, bottom.b}}});
  cairo_fill(cr);
}

// The landscape's drawings and clouds, in canvas units: a square box (x, y, size) each, or a
// cloud's left end, height and width. The trees and flowers at the sides stand wholly beyond a 4:3
// screen's edges, so no cut outline shows there.
struct Placed {
  const char* code;
  double x, y, size;
};
struct Cloud {
  // y is the centre line of the two outer puffs; the middle one stands higher.
  double x, y, width;
};
// These three tables feed both drawLandscape and homeFramingProblems, so an item moved here is
// checked where it is drawn.
constexpr Cloud kClouds[] = {{-520, 250, 420}, {60, 560, 300}, {1720, 470, 330}, {2250, 180, 380}};
constexpr Placed kTrees[] = {{"1F333", -600, 560, 460}, {"1F333", 2200, 560, 470}, {"1F332", -330, 720, 300}};
constexpr Placed kFlowers[] = {{"1F33C", -520, 1290, 110}, {"1F337", -300, 1380, 120}, {"1F338", 500, 1330, 100},
                               {"1F33C", 760, 1410, 90},   {"1F337", 1120, 1300, 100}, {"1F33B", 1460, 1200, 130},
                               {"1F338", 1560, 1420, 90},  {"1F33C", 2180, 1330, 120}, {"1F337", 2440, 1250, 120}};

// A cloud's puffs reach from a twentieth of its width in to a little short of its right end.
double cloudLeft(const Cloud& c) { return c.x + 0.05 * c.width; }
// Taken from cloud(): the last puff ends at 3r + 0.85r, and 3.85 / 4 is 0.9625. If the puffs
// change, both factors must follow. The first cloud spans -520 + 21 = -499 to -520 + 404.25 =
// -115.75.
double cloudRight(const Cloud& c) { return c.x + 0.9625 * c.width; }

// The landscape: sky, sun, clouds, hills, trees and flowers. Busy parts keep clear of the title,
// the play button and the corner controls that the home screen draws on top.
void drawLandscape(cairo_t* cr) {
  // The sky stops at y 1100; the hills' crests, at 840, 820 and 980, stand above that line.
  verticalGradient(cr, kPageLeft, 0, kPageWidth, 1100, hex(0x9ED6F5), hex(0xFFF1D9));
  // sun with a soft halo
  cairo_pattern_t* halo = cairo_pattern_create_radial(1530, 330, 60, 1530, 330, 300);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.93, 0.6, 0.75);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.93, 0.6, 0);
  cairo_set_source(cr, halo);
  // Painting everywhere still gives a round halo, because beyond radius 300 the gradient's last,
  // fully transparent stop carries on.
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  cairo_arc(cr, 1530, 330, 105, 0, 2 * kPi);
  setColour(cr, colour::sun);
  cairo_fill(cr);
  for (const Cloud& c : kClouds) cloud(cr, c.x, c.y, c.width);
  hill(cr, 250, 1260, 1500, 420, hex(0xCDEBB4), hex(0xB5DE9B));
  hill(cr, 2150, 1220, 1350, 400, hex(0xC3E6A8), hex(0xA9D68E));
  for (const Placed& tree : kTrees) emoji(cr, tree.code, tree.x, tree.y, tree.size);
  // The near hill comes after the trees and before the flowers; painted later, it would hide the
  // flowers.
  hill(cr, 1000, 1720, 2700, 740, hex(0x9CD995), hex(0x74C07A));
  for (const Placed& f : kFlowers) emoji(cr, f.code, f.x, f.y, f.size);
}

}  // namespace

std::string characterDrawing(std::string_view name) {
  // Lowercases byte by byte, so "Sam" finds "sam". The cast to unsigned char is needed because
  // std::tolower is undefined for negative values. Only whole words match; an empty or unknown
  // name falls through to the child.
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The book's cast, drawn as in its pages.
  struct Known { const char* word; const char* code; };
  static const Known known[] = {{"sam", "1F466"}, {"mum", "1F469"}, {"dad", "1F468"}, {"cat", "1F408"},
                                {"pup", "1F415"},  {"dog", "1F415"}, {"hen", "1F414"}, {"pig", "1F416"},
                                {"fox", "1F98A"}};
  for (const auto& k : known)
    if (lower == k.word) return k.code;
  return "1F466";  // a child: the book's hero
}

// A plain handle that does not free its surface. It is copied into m_cast, so a destructor here
// would destroy the surface while the copy still points to it.
struct HomeStage::Sprite {
  cairo_surface_t* surface = nullptr;
  double size = 0;      // canvas units
  double spotX = 0;     // landing place: centre x and ground line
  double spotY = 0;
  double start = 0;     // seconds at which it leaves the book
  bool flies = false;   // a flier bobs in the air instead of squashing on landing
};

// The scale comes from the width alone, so the height only decides how far down the canvas the
// picture reaches.
HomeStage::HomeStage(int width, int height)
    : m_width(width), m_height(height), m_scale(width / kPageWidth) {
  m_background = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(m_background);
  cairo_scale(cr, m_scale, m_scale);
  // Comes after the scale, so a canvas x lands on pixel (x - kPageLeft) * m_scale. draw() repeats
  // the same two steps, which keeps the cast lined up with the landscape.
  cairo_translate(cr, -kPageLeft, 0);
  drawLandscape(cr);
  cairo_destroy(cr);

  const std::string hero = characterDrawing(lumora::content::kPlayMoreCharacter);
  std::vector<std::string> friends;
  for (const char* name : {"pup", "hen", "cat"})
    if (characterDrawing(name) != hero) friends.push_back(characterDrawing(name));
  auto add = [&](const std::string& code, double size, double x, double y, double start, bool flies) {
    Sprite s;
    s.surface = renderDrawing(code, size * m_scale);
    s.size = size;
    s.spotX = x;
    s.spotY = y;
    s.start = start;
    s.flies = flies;
    m_cast.push_back(s);
  };
  // The hero has to be added first, as draw() takes m_cast.front() for the waving hand.
  add(hero, 430, 590, 1225, 0.35, false);
  add(friends[0], 300, 1165, 1215, 0.8, false);
  add(friends[1], 230, 245, 1140, 1.25, false);
  add(friends[2], 270, 1490, 1255, 1.55, false);
  // Has to stay last with the latest start: draw() reads m_cast.back() to time the book's glow.
  add("1F98B", 150, 1200, 700, 1.9, true);
  m_book = renderDrawing("1F4D6", 380 * m_scale);
  m_hand = renderDrawing("1F44B", 150 * m_scale);
  m_sparkle = renderDrawing("2728", 90 * m_scale);
}

// The stage holds the only reference to each surface, which is why the header deletes copying: two
// stages would destroy the same surfaces.
HomeStage::~HomeStage() {
  for (auto& s : m_cast) cairo_surface_destroy(s.surface);
  cairo_surface_destroy(m_background);
  cairo_surface_destroy(m_book);
  cairo_surface_destroy(m_hand);
  cairo_surface_destroy(m_sparkle);
}

void HomeStage::drawSprite(cairo_t* cr, const Sprite& sprite, double cx, double baseY, double scale,
                           double angle) const {
  const double pixels = cairo_image_surface_get_width(sprite.surface);
  cairo_save(cr);
  // The origin moves to the point on the ground, so the tilt and the scale below turn and grow the
  // sprite about its feet.
  cairo_translate(cr, cx, baseY);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale * sprite.size / pixels, scale * sprite.size / pixels);
  // OpenMoji drawings leave a margin of about a ninth below the feet: stand on the feet.
  cairo_set_source_surface(cr, sprite.surface, -pixels / 2, -pixels * 0.9);
  // The filter belongs to the current source pattern, so it must be set after the surface becomes
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void HomeStage::draw(Picture& picture, double seconds) const {
  const double t = std::clamp(seconds, 0.0, kIntroSeconds);
  cairo_t* cr = picture.cr();
  cairo_save(cr);
  // Painted before the scale is applied, because the background is already in film pixels.
  cairo_set_source_surface(cr, m_background, 0, 0);
  cairo_paint(cr);
  cairo_scale(cr, m_scale, m_scale);
  cairo_translate(cr, -kPageLeft, 0);

  // Centres the drawing on x, y, unlike drawSprite, which stands it on a ground line.
  auto paintSurface = [&](cairo_surface_t* s, double x, double y, double size, double alpha, double angle = 0) {
    const double pixels = cairo_image_surface_get_width(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size / pixels, size / pixels);
    cairo_set_source_surface(cr, s, -pixels / 2, -pixels / 2);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  };

  // The open book glows while the cast climbs out of it.
  const Sprite& last = m_cast.back();
  // Runs from 0.2 s to one second after the last start. With a start of 1.9 that is 2.9 s, with
  // full glow halfway, at 1.55 s.
  const double glow = bump(clamp01((t - 0.2) / (last.start + 1.0 - 0.2)));
  if (glow > 0) {
    cairo_pattern_t* p = cairo_pattern_create_radial(880, 960, 20, 880, 960, 420);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.9 * glow);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 880, 960, 420, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // ground shadow of the book, then the book itself
  cairo_save(cr);
  cairo_translate(cr, 880, 1150);
  cairo_scale(cr, 210, 26);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, hex(0x2F5A2F, 0.22));
  cairo_fill(cr);
  paintSurface(m_book, 880, 1000, 380, 1);

  const double mouthX = 880, mouthY = 960;
  // Seconds in the air, then seconds of squash. The last member starts at 1.9 and has settled by
  // 1.9 + 0.9 + 0.25 = 3.05, well before the 4 s end.
  const double hop = 0.9, settle = 0.25;
  for (const auto& s : m_cast) {
    const double p = clamp01((t - s.start) / hop);
    // Nobody is drawn before their start, and since all starts are above 0, the frame at 0 shows
    // the book alone.
    if (p <= 0) continue;
    const double q = clamp01((t - s.start - hop) / settle);
    const double e = easeOut(p);
    const double x = mouthX + (s.spotX - mouthX) * e;
    // Height follows p evenly plus an arc 420 high, while x eases out. Halfway through its hop, at
    // 0.8 s, the hero is at x 880 - 290 * 0.75 = 662.5 and y 960 + 132.5 - 420 = 672.5.
    double y = mouthY + (s.spotY - mouthY) * p - 420 * std::sin(kPi * p);
    double scale = 0.15 + 0.85 * e;
    // Leans towards the landing side; bump() brings the tilt back to 0 by the landing, so nobody
    // ends up crooked.
    double angle = (1 - p) * (s.spotX < mouthX ? -0.5 : 0.5) * bump(p);
    if (s.flies) {
      // A flier flutters about its place and is still at the end of the intro.
      const double calm = clamp01((kIntroSeconds - 0.3 - t) / 1.0);
      y += 18 * std::sin(2 * kPi * 1.6 * t) * calm * (p >= 1 ? 1 : 0);
      angle += 0.12 * std::sin(2 * kPi * 2.3 * t) * calm * (p >= 1 ? 1 : 0);
    } else {
      // ground shadow grows as the character lands
      cairo_save(cr);
      // The shadow follows x but stays on the ground line while the character is in the air.
      cairo_translate(cr, x, s.spotY - 6);
      cairo_scale(cr, s.size * 0.36 * scale, s.size * 0.06 * scale);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      setColour(cr, hex(0x2F5A2F, 0.25 * p * p));
      cairo_fill(cr);
    }
    const double squash = s.flies ? 0 : 0.12 * bump(q);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Scales about the feet, so they stay on the ground. Halfway through the squash the character
    // is 12% shorter and 8.4% wider.
    cairo_scale(cr, 1 + squash * 0.7, 1 - squash);
    drawSprite(cr, s, 0, 0, scale, angle);
    cairo_restore(cr);
    // sparkles burst where it lands
    if (q > 0 && q < 1) {
      for (int k = 0; k < 6; ++k) {
        // Fans six sparkles about straight up, which is -kPi / 2 as y grows downwards, reaching
        // 2.5 * 0.45 = 1.125 radians to either side. They move outwards as q grows and fade to
        // nothing.
        const double a = -kPi / 2 + (k - 2.5) * 0.45;
        const double r = s.size * (0.35 + 0.5 * q);
        paintSurface(m_sparkle, x + r * std::cos(a), s.spotY - s.size * 0.5 + r * std::sin(a), 70, 1 - q);
      }
    }
  }

  // The hero waves hello, then holds its hand up beside the title.
  const Sprite& hero = m_cast.front();
  const double handIn = clamp01((t - 2.4) / 0.3);
  if (handIn > 0) {
    const double waving = bump(clamp01((t - 2.6) / 1.2));
    // Swings 2.5 times a second between 2.6 and 3.8 s, three swings in all. Multiplying by waving
    // starts and ends the hand upright, so it is still in the last frame.
    const double angle = 0.45 * std::sin(2 * kPi * 2.5 * (t - 2.6)) * waving;
    paintSurface(m_hand, hero.spotX + hero.size * 0.38, hero.spotY - hero.size * 0.62, 150 * easeOut(handIn), 1,
                 angle);
  }
  cairo_restore(cr);
}

namespace {

// Round icon button of the home screen's top corner.
void cornerIcon(Picture& p, Rgb body, bool selected, const std::function<void(cairo_t*, double)>& glyph) {
  cairo_t* cr = p.cr();
  const double s = p.width();
  cairo_arc(cr, s / 2, s / 2 + 3, s * 0.45, 0, 2 * kPi);
  shadowPath(cr, hex(0x3A2A1A, 0.3), 8, 0, 4);
  setColour(cr, mix(body, hex(0x3A2A1A), 0.25));
  cairo_fill(cr);
  // A positive lift moves the disc down, so a selected button looks pressed. The glyph gets the
  // same value and has to add it to its y to move along.
  const double lift = selected ? 4 : 0;
  cairo_arc(cr, s / 2, s / 2 - 3 + lift, s * 0.45, 0, 2 * kPi);
  fillAndStroke(cr, selected ? mix(body, hex(0x3A2A1A), 0.12) : body, colour::white, s * 0.045);
  if (selected) {
    cairo_arc(cr, s / 2, s / 2 - 3 + lift, s * 0.49, 0, 2 * kPi);
    setColour(cr, hex(0xFFF3B0));
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);
  }
  glyph(cr, lift);
}

void drawLogo(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  roundedRect(cr, 12, 10, w - 24, h - 26, 60);
  shadowPath(cr, hex(0x3A2A1A, 0.3), 12, 0, 6);
  fillAndStroke(cr, colour::coral, colour::white, 8);
  emoji(cr, "1F4D6", w / 2 - 75, 14, 150);
  emoji(cr, "2B50", w / 2 + 52, 12, 58);
  TextStyle style{.size = 64, .colour = colour::white, .bold = true};
  style.size = fitSize(cr, "Lumora", 64, w - 70, true);
  text(cr, "Lumora", w / 2, h - 60, style);
}

void drawTitle(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width();
  const std::string word = "Lumora";
  const Rgb colours[] = {colour::tomato, colour::honey, colour::leaf, colour::ocean, colour::plum, colour::coral};
  const double size = 250;
  double total = 0;
  std::vector<double> widths;
  // Measures every letter first, so the word can be centred before any is drawn. Taking one char
  // at a time works for plain ASCII only; a UTF-8 letter of several bytes would be torn apart.
  for (char c : word) {
    widths.push_back(textWidth(cr, std::string(1, c), size, true));
    total += widths.back();
  }
  const double spacing = 10;
  // Six letters have five gaps, hence size() - 1.
  double x = (w - total - spacing * static_cast<double>(word.size() - 1)) / 2;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const double cx = x + widths[i] / 2;
    const double cy = 150 + (i % 2 == 0 ? -8 : 10);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, (i % 2 == 0 ? -1 : 1) * 0.06);
    // shadow, thick white rim, then the coloured letter
    text(cr, std::string(1, word[i]), 6, 10, {.size = size, .colour = hex(0x3A2A1A, 0.25), .bold = true,
                                              .outline = 34, .outlineColour = hex(0x3A2A1A, 0.25)});
    text(cr, std::string(1, word[i]), 0, 0, {.size = size, .colour = colours[i % 6], .bold = true, .outline = 30});
    cairo_restore(cr);
    x += widths[i] + spacing;
  }
  // ribbon with the subtitle
  const double rw = 640, rh = 78, ry = 272;
  roundedRect(cr, (w - rw) / 2, ry, rw, rh, rh / 2);
  shadowPath(cr, hex(0x3A2A1A, 0.25), 8, 0, 4);
  setColour(cr, colour::sun);
  cairo_fill(cr);
  text(cr, "read, find and spell", w / 2, ry + rh / 2, {.size = 50, .colour = colour::ink, .bold = true});
  emoji(cr, "2728", (w - rw) / 2 - 70, ry - 10, 90);
  emoji(cr, "2728", (w + rw) / 2 - 20, ry - 10, 90);
}

void drawMoreCharacter(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // A sign board held up by the character: "More books".
  roundedRect(cr, 14, 160, w - 28, h - 186, 36);
  shadowPath(cr, hex(0x3A2A1A, 0.3), 10, 0, 5);
  fillAndStroke(cr, colour::plum, colour::white, 7);
  // The character's box ends at 218, below the board's top edge at 160, so it is drawn over the
  // board, and the words come last to stay readable.
  emoji(cr, characterDrawing(lumora::content::kPlayMoreCharacter), w / 2 - 112, -6, 224);
  text(cr, "More", w / 2, 200, {.size = 54, .colour = colour::white, .bold = true});
  text(cr, "books", w / 2, 240, {.size = 40, .colour = colour::sun, .bold = true});
}

void drawPrivacyLink(Picture& p) {
  cairo_t* cr = p.cr();
  const double size = 40;
  text(cr, "Privacy Policy", 4, p.height() / 2.0 - 3,
       {.size = size, .colour = colour::ink, .bold = true, .align = Align::Left, .outline = 8});
  // The underline is measured from the same words, size and weight as the text above; change one
  // and the other must follow.
  const double w = textWidth(cr, "Privacy Policy", size, true);
  cairo_move_to(cr, 6, p.height() - 6);
  cairo_line_to(cr, 4 + w, p.height() - 6);
  setColour(cr, colour::ink);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

void addHomeArt(ArtList& list) {
  namespace home = content::home;
  // Each still builds its own stage at its picture's size and drops it after one frame.
  list.push_back(catalogueArt(home::kReverseStill, [](Picture& p) { HomeStage(p.width(), p.height()).draw(p, 0); }));
  list.push_back(catalogueArt(
      home::kPlayStill, [](Picture& p) { HomeStage(p.width(), p.height()).draw(p, HomeStage::kIntroSeconds); }));
  list.push_back(catalogueArt(home::kLogo, drawLogo));
  list.push_back(catalogueArt(home::kTitle, drawTitle));
  for (bool selected : {false, true}) {
    list.push_back(catalogueArt(selected ? home::kHelpSelected : home::kHelp, [selected](Picture& p) {
      cornerIcon(p, colour::ocean, selected, [&](cairo_t* cr, double lift) {
        // Centred on x 74, as is the settings glyph at 24 + 100 / 2, so both suit a picture 148
        // wide and do not follow another size.
        text(cr, "?", 74, 68 + lift, {.size = 110, .colour = colour::white, .bold = true});
      });
    }));
    list.push_back(catalogueArt(selected ? home::kSettingsSelected : home::kSettings, [selected](Picture& p) {
      cornerIcon(p, colour::honey, selected,
                 [&](cairo_t* cr, double lift) { emoji(cr, "2699", 24, 18 + lift, 100); });
    }));
  }
  list.push_back(catalogueArt(home::playMorePicture(), drawMoreCharacter));
  list.push_back(catalogueArt(home::kPrivacyLink, drawPrivacyLink));
}

// Returns an empty list when all is well. Only clouds, trees and flowers are checked, not the sun,
// hills or cast.
std::vector<std::string> homeFramingProblems() {
  std::vector<std::string> problems;
  auto check = [&](const std::string& what, double left, double right) {
    if (!framedForEveryScreen(left, right))
      problems.push_back("home: " + what + " at x " + std::to_string(std::lround(left)) + ".." + std::to_string(std::lround(right)));
  };
  for (const Cloud& c : kClouds) check("a cloud", cloudLeft(c), cloudRight(c));
  // Trees and flowers are judged by their whole box, so the first tree counts as -600 to -140.
  for (const Placed& p : kTrees) check(p.code, p.x, p.x + p.size);
  for (const Placed& p : kFlowers) check(p.code, p.x, p.x + p.size);
  return problems;
}

}  // namespace bookmaker
