// Pictures of the children's screens: the animal avatars (the book's OpenMoji animals, outlined
// and shaded like the scene pictures' objects), the disc the app tints in each child's colour,
// the frame of the last child to play, and the chooser's and the list's backgrounds and cards.
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include "interface_pictures.hpp"

namespace bookmaker {
namespace {

using namespace art;
namespace children = content::children;
constexpr double kPi = std::numbers::pi;

// The OpenMoji face of each avatar.
const std::map<std::string_view, std::string_view> kAvatarDrawings{
    {"fox", "1F98A"},   {"cat", "1F431"},      {"dog", "1F436"},   {"rabbit", "1F430"}, {"bear", "1F43B"},
    {"panda", "1F43C"}, {"koala", "1F428"},    {"tiger", "1F42F"}, {"lion", "1F981"},   {"cow", "1F42E"},
    {"pig", "1F437"},   {"frog", "1F438"},     {"monkey", "1F435"}, {"mouse", "1F42D"}, {"owl", "1F989"},
    {"penguin", "1F427"}, {"hedgehog", "1F994"}, {"raccoon", "1F99D"}};

// The animal a little inside the disc it sits on.
void drawAvatar(Picture& p, std::string_view avatar) {
  const auto it = kAvatarDrawings.find(avatar);
  if (it == kAvatarDrawings.end()) throw std::logic_error("no drawing for avatar " + std::string(avatar));
  const double s = p.width();
  emoji(p.cr(), it->second, s * 0.12, s * 0.12, s * 0.76);
}

// White, so the app's tint gives each child a colour; a rim and a lighter top keep it round.
void drawDisc(Picture& p) {
  cairo_t* cr = p.cr();
  const double s = p.width(), r = s / 2 - 10;
  cairo_arc(cr, s / 2, s / 2, r, 0, 2 * kPi);
  shadowPath(cr, hex(0x3A2A1A, 0.25), 8, 0, 4);
  setLinearGradient(cr, 0, 0, 0, s, {{0, hex(0xFFFFFF)}, {1, hex(0xDDDDDD)}});
  cairo_fill_preserve(cr);
  setColour(cr, colour::white);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
}

// A ring of sunshine with three stars: who played last.
void drawFrame(Picture& p) {
  cairo_t* cr = p.cr();
  const double s = p.width();
  cairo_arc(cr, s / 2, s / 2, s / 2 - 22, 0, 2 * kPi);
  setColour(cr, colour::sun);
  cairo_set_line_width(cr, 18);
  cairo_stroke(cr);
  cairo_arc(cr, s / 2, s / 2, s / 2 - 22, 0, 2 * kPi);
  setColour(cr, colour::honey);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (double angle : {-kPi * 0.75, -kPi * 0.5, -kPi * 0.25}) {
    starPath(cr, s / 2 + std::cos(angle) * (s / 2 - 22), s / 2 + std::sin(angle) * (s / 2 - 22), 26, 11);
    fillAndStroke(cr, colour::sun, colour::honey, 3);
  }
}

void drawAddTile(Picture& p) {
  cairo_t* cr = p.cr();
  const double s = p.width(), r = s / 2 - 14;
  cairo_arc(cr, s / 2, s / 2, r, 0, 2 * kPi);
  setColour(cr, hex(0xFFFFFF, 0.55));
  cairo_fill_preserve(cr);
  const double dash[] = {26, 16};
  cairo_set_dash(cr, dash, 2, 0);
  setColour(cr, colour::plum);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, s / 2, s * 0.28);
  cairo_line_to(cr, s / 2, s * 0.56);
  cairo_move_to(cr, s * 0.36, s * 0.42);
  cairo_line_to(cr, s * 0.64, s * 0.42);
  cairo_set_line_width(cr, 22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  text(cr, "Add a child", s / 2, s * 0.72, {.size = fitSize(cr, "Add a child", 44, s * 0.7, true), .colour = colour::plum});
}

// A morning sky over a meadow, the book's colours; balloons in the corners.
void drawBackground(Picture& p, Rgb top, Rgb bottom, unsigned seed) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  verticalGradient(cr, 0, 0, w, h, top, bottom);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, h - 160);
  for (int i = 0; i <= 10; ++i) {
    const double x = w * i / 10.0;
    cairo_curve_to(cr, x - w / 30, h - 190 + (i % 2) * 40, x - w / 60, h - 150, x, h - 160);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setColour(cr, hex(0xA9DB9B));
  cairo_fill(cr);
  confetti(cr, 0, 0, w, h * 0.3, seed, 26, 16);
}

void drawTitle(Picture& p, std::string_view words, Rgb ink) {
  cairo_t* cr = p.cr();
  text(cr, words, p.width() / 2.0, p.height() / 2.0,
       {.size = fitSize(cr, words, p.height() * 0.62, p.width() - 40, true), .colour = ink, .outline = 14});
}

void drawPanel(Picture& p) { panel(p.cr(), 20, 20, p.width() - 40, p.height() - 40, 70, colour::cream, colour::white, 10); }

}  // namespace

void addChildrenArt(ArtList& list) {
  for (std::string_view avatar : children::kAvatars)
    list.push_back(catalogueArt(children::avatarPicture(avatar), [avatar](Picture& p) { drawAvatar(p, avatar); }));
  list.push_back(catalogueArt(children::kDisc, drawDisc));
  list.push_back(catalogueArt(children::kFrame, drawFrame));
  list.push_back(catalogueArt(children::kAddTile, drawAddTile));
  list.push_back(catalogueArt(children::kChooserBackground,
                              [](Picture& p) { drawBackground(p, hex(0xBFE3F7), hex(0xFFF3E0), 19); }));
  list.push_back(catalogueArt(children::kChooserTitle, [](Picture& p) { drawTitle(p, "Who is reading?", colour::ocean); }));
  list.push_back(catalogueArt(children::kListBackground,
                              [](Picture& p) { drawBackground(p, hex(0xE6DDF7), hex(0xFFF3E0), 23); }));
  list.push_back(catalogueArt(children::kListTitle, [](Picture& p) { drawTitle(p, "Children", colour::plum); }));
  list.push_back(catalogueArt(children::kPanel, drawPanel));
}

}  // namespace bookmaker
