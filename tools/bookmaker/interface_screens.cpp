// Pictures of the scene screen around the page: the dimming mask, the scene menu's bar, tab and
// frames, the progress bar and its marks, the level picker, the level-end panels and the
// spelling activity's backdrop and letter well.
#include <cmath>
#include <numbers>

#include "content/book.hpp"
#include "interface_home.hpp"
#include "interface_pictures.hpp"

namespace bookmaker {
namespace {

using namespace art;
constexpr double kPi = std::numbers::pi;

void drawMask(Picture& p) {
  setColour(p.cr(), hex(0x2E2240, 0.55));
  cairo_paint(p.cr());
}

void drawWhiteBox(Picture& p) {
  cairo_t* cr = p.cr();
  verticalGradient(cr, 0, 0, p.width(), p.height(), colour::paper, hex(0xFFF4E2));
  // a soft paper band at the top and bottom: nothing round, as the backdrop is stretched
  verticalGradient(cr, 0, 0, p.width(), 120, hex(0xFFEBD2, 0.8), hex(0xFFEBD2, 0));
  // This band runs the other way from the one at the top: clear at its upper edge and 0.9 opaque
  // at the picture's bottom.
  verticalGradient(cr, 0, p.height() - 160, p.width(), 160, hex(0xFFEBD2, 0), hex(0xFFE2C2, 0.9));
}

// One outline serves the fill, the clip and the dashed stroke, so each use but the last needs the
// preserving call.
void drawLetterWell(Picture& p) {
  cairo_t* cr = p.cr();
  roundedRect(cr, 10, 10, 230, 230, 44);
  setColour(cr, hex(0xF4EEE6));
  cairo_fill_preserve(cr);
  // inner shade along the top edge makes the well look pressed into the page
  cairo_save(cr);
  cairo_clip_preserve(cr);
  setLinearGradient(cr, 0, 10, 0, 90, {{0, {0.55, 0.45, 0.35, 0.22}}, {1, {0.55, 0.45, 0.35, 0}}});
  cairo_paint(cr);
  // Drops the clip but not the path, which cairo keeps outside its saved state; left clipped, the
  // dashes would lose their outer half.
  cairo_restore(cr);
  const double dash[] = {18, 14};
  cairo_set_dash(cr, dash, 2, 0);
  setColour(cr, hex(0xCDBBA4));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // An empty dash list makes later strokes on this context solid again.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Shares its 4, 5, 238 x 38 rectangle with drawProgressOutline, so the two line up when stacked;
// change both together.
void drawProgressBlank(Picture& p) {
  cairo_t* cr = p.cr();
  roundedRect(cr, 4, 5, 238, 38, 19);
  setColour(cr, hex(0xFFF4DC));
  cairo_fill(cr);
  roundedRect(cr, 4, 5, 238, 12, 6);
  setColour(cr, hex(0xE9D7B8, 0.6));
  cairo_fill(cr);
}

void drawProgressOutline(Picture& p) {
  cairo_t* cr = p.cr();
  roundedRect(cr, 4, 5, 238, 38, 19);
  setColour(cr, colour::bark);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // seams between the four level marks
  for (double x : {66.5, 125.5, 183.5}) {
    // Each move starts a separate line, so one stroke after the loop paints all three; 8 to 40
    // keeps them inside the bar's 5 to 43.
    cairo_move_to(cr, x, 8);
    cairo_line_to(cr, x, 40);
  }
  setColour(cr, withAlpha(colour::bark, 0.6));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// One level mark: rounded on its outer side when it is an end of the bar.
void drawMark(Picture& p, bool roundLeft, bool roundRight) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height(), r = h / 2;
  // The path runs clockwise from the bottom left. Cairo joins an arc to the current point with a
  // line, so a leftover path must be cleared first.
  cairo_new_path(cr);
  if (roundLeft) cairo_arc(cr, r, r, r, kPi / 2, 3 * kPi / 2);
  else cairo_move_to(cr, 0, h), cairo_line_to(cr, 0, 0);
  if (roundRight) cairo_arc(cr, w - r, r, r, -kPi / 2, kPi / 2);
  else cairo_line_to(cr, w, 0), cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setLinearGradient(cr, 0, 0, 0, h, {{0, {1, 0.88, 0.45}}, {1, {0.96, 0.66, 0.2}}});
  cairo_fill(cr);
  starPath(cr, w / 2, h / 2 + 1, 11, 5);
  setColour(cr, colour::white);
  cairo_fill(cr);
}

void drawMenuBar(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  verticalGradient(cr, 0, 0, w, h, hex(0xFFE3C4), hex(0xFFD0A6));
  // a stitched ribbon edge along the bottom, where the hanging tab meets the bar
  cairo_rectangle(cr, 0, h - 26, w, 26);
  setColour(cr, colour::coral);
  cairo_fill(cr);
  const double dash[] = {22, 14};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 0, h - 13);
  cairo_line_to(cr, w, h - 13);
  setColour(cr, hex(0xFFFFFF, 0.8));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  confetti(cr, 0, 4, w, 24, 7, 60, 9);
}

// The tab that hangs from the top edge: the scene screen's opener and the open menu's closer.
void drawTabShape(cairo_t* cr, double w, double h, Rgb body) {
  // Centres 70 in from the edges with radius 56 make the corners meet the sides at 14 and w - 14.
  // The lowest point is h - 14: for a 199-high picture the callers pass 191, so the body ends at
  // 177 and the shadow has 22 left.
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 0);
  cairo_line_to(cr, w - 14, 0);
  cairo_line_to(cr, w - 14, h - 70);
  cairo_arc(cr, w - 70, h - 70, 56, 0, kPi / 2);
  cairo_arc(cr, 70, h - 70, 56, kPi / 2, kPi);
  cairo_close_path(cr);
  shadowPath(cr, hex(0x3A2A1A, 0.3), 10, 0, 5);
  fillAndStroke(cr, body, colour::white, 6);
}

// Flips the arrow by the sign of d, as y grows downwards: with size 40, cy 78 and up set, the ends
// lie at y 98 and the tip at 58.
void chevron(cairo_t* cr, double cx, double cy, double size, bool up, Rgb c, double width) {
  const double d = up ? -1 : 1;
  cairo_move_to(cr, cx - size, cy - d * size / 2);
  cairo_line_to(cr, cx, cy + d * size / 2);
  cairo_line_to(cr, cx + size, cy - d * size / 2);
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void drawMenuTab(Picture& p) {
  cairo_t* cr = p.cr();
  drawTabShape(cr, p.width(), p.height() - 8, colour::coral);
  chevron(cr, p.width() / 2, 78, 40, true, colour::white, 16);
  text(cr, "close", p.width() / 2, 140, {.size = 36, .colour = colour::white, .bold = true});
}

void drawSceneSelected(Picture& p) {
  cairo_t* cr = p.cr();
  roundedRect(cr, 4, 4, p.width() - 8, p.height() - 8, 26);
  fillAndStroke(cr, hex(0xFFFFFF, 0.28), colour::white, 8);
}

void drawActiveFrame(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // The frame is only a ring: its shadow is a ring too, so the thumbnail inside stays clear.
  roundedRect(cr, 9, 11, w - 18, h - 18, 30);
  setColour(cr, hex(0x3A2A1A, 0.25));
  cairo_set_line_width(cr, 20);
  cairo_stroke(cr);
  roundedRect(cr, 9, 9, w - 18, h - 18, 30);
  cairo_set_line_width(cr, 16);
  setColour(cr, colour::sun);
  // Keeps the path, so the 5-wide honey line runs down the middle of the 16-wide sun band.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  setColour(cr, colour::honey);
  cairo_stroke(cr);
  for (auto [x, y] : {std::pair{24.0, 24.0}, {w - 24, 24.0}, {24.0, h - 24}, {w - 24, h - 24}}) {
    starPath(cr, x, y, 20, 9);
    fillAndStroke(cr, colour::white, colour::honey, 3);
  }
}

void drawLevelPopup(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  panel(cr, 16, 12, w - 32, h - 28, 60, colour::cream, colour::white, 10);
  cairo_save(cr);
  roundedRect(cr, 21, 17, w - 42, h - 38, 55);
  cairo_clip(cr);
  // The title bar ends well above the level cards (98 units down the popup) and the frame around
  // the current one (86).
  cairo_rectangle(cr, 0, 0, w, 72);
  setColour(cr, colour::lilac);
  cairo_fill(cr);
  cairo_restore(cr);
  text(cr, "Choose a level", w / 2, 44, {.size = 54, .colour = colour::white, .bold = true});
  confetti(cr, 40, h - 60, w - 80, 40, 3, 30, 12);
}

// The wording, drawing and colour of one level's card; the drawing code must also stand in
// kInterfaceDrawings, since any other is an error.
struct LevelCard {
  const char* title;
  const char* hint;
  const char* drawing;
  Rgb body;
};
// Indexed from 0, so entry 0 is level 1. addScreenArt loops over four levels, so a change of
// length needs its loop changed too.
constexpr LevelCard kLevelCards[] = {
    {"Level 1", "Find the pictures", "1F50D", colour::mint},
    {"Level 2", "Letters in order", "1F521", colour::sky},
    {"Level 3", "Find every word", "1F4D6", colour::peach},
    {"Level 4", "Tricky tiles", "1F9E9", colour::lilac},
};

// Here level is the table index, 0 to 3; the numeral painted is one higher.
void drawLevelCard(Picture& p, int level) {
  cairo_t* cr = p.cr();
  const LevelCard& card = kLevelCards[level];
  const double w = p.width(), h = p.height();
  panel(cr, 14, 10, w - 28, h - 30, 48, card.body, colour::white, 9);
  // big numeral badge and the drawing of what the level asks
  cairo_arc(cr, 120, 130, 82, 0, 2 * kPi);
  setColour(cr, colour::white);
  cairo_fill(cr);
  text(cr, std::to_string(level + 1), 120, 128, {.size = 130, .colour = mix(card.body, colour::ink, 0.55)});
  emoji(cr, card.drawing, 250, 40, 190);
  // Draws one star more than the index, 52 apart, and the title starts after the last. For index 2
  // the stars sit at 60, 112 and 164 and the title begins at 226.
  for (int s = 0; s <= level; ++s) {
    starPath(cr, 60 + s * 52, 262, 22, 10);
    fillAndStroke(cr, colour::sun, colour::white, 3);
  }
  text(cr, card.title, 60 + (level + 1) * 52 + 10, 262,
       {.size = 46, .colour = colour::ink, .bold = true, .align = Align::Left});
  text(cr, card.hint, w / 2, 318,
       {.size = fitSize(cr, card.hint, 44, w - 80, false), .colour = colour::ink, .bold = false});
}

// Uses the same rectangle and radius as the panel in drawLevelCard, so the highlight lies exactly
// over the card; move both together.
void drawLevelHover(Picture& p) {
  cairo_t* cr = p.cr();
  roundedRect(cr, 14, 10, p.width() - 28, p.height() - 30, 48);
  fillAndStroke(cr, hex(0xFFFFFF, 0.3), colour::sun, 10);
}

void drawCheckmark(Picture& p) {
  cairo_t* cr = p.cr();
  cairo_arc(cr, 60, 46, 40, 0, 2 * kPi);
  shadowPath(cr, hex(0x3A2A1A, 0.35), 6, 0, 3);
  fillAndStroke(cr, colour::leaf, colour::white, 6);
  cairo_move_to(cr, 40, 47);
  cairo_line_to(cr, 55, 62);
  cairo_line_to(cr, 82, 30);
  // No colour is set for the tick: it takes the source that fillAndStroke leaves behind, so keep
  // other colour changes out from between them.
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
}

struct Confetti {
  unsigned seed;
  int count;
  double size;
};

// The cream card of the level-end overlays: a band glowing into it from the top, strewn with
// confetti.
void celebrationCard(cairo_t* cr, double w, double h, double bandHeight, Rgb glow, Confetti pieces) {
  panel(cr, 20, 16, w - 40, h - 36, 80, colour::cream, colour::white, 12);
  // Same corner and radius as the panel, so the clip keeps the gradient's square corners off the
  // rounded ones.
  roundedRect(cr, 20, 16, w - 40, bandHeight, 80);
  cairo_save(cr);
  cairo_clip(cr);
  verticalGradient(cr, 20, 16, w - 40, bandHeight, glow, colour::cream);
  cairo_restore(cr);
  // The pieces stay inside the band: with a height of 560 it ends at 576, and they get y 40 to
  // 520.
  confetti(cr, 60, 40, w - 120, bandHeight - 80, pieces.seed, pieces.count, pieces.size);
}

// The overlay when every level of the book is finished.
void drawBookFinished(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  celebrationCard(cr, w, h, 560, hex(0xFFE9A8), {.seed = 11, .count = 70, .size = 16});
  text(cr, "You read the whole book!", w / 2, 110, {.size = 92, .colour = colour::tomato, .outline = 16});
  emoji(cr, "1F3C6", w / 2 - 150, 170, 300);
  emoji(cr, characterDrawing(lumora::content::kPlayMoreCharacter), w / 2 - 470, 250, 230);
  emoji(cr, "1F389", w / 2 + 250, 240, 220);
  text(cr, "All four levels done. What a super reader!", w / 2, 540,
       {.size = 54, .colour = colour::ink, .bold = false});
}

// The level-end screen: this level is done, others are waiting.
void drawLevelDone(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  celebrationCard(cr, w, h, 640, hex(0xCDEFD9), {.seed = 5, .count = 60, .size = 15});
  text(cr, "Level complete!", w / 2, 140, {.size = 120, .colour = colour::leaf, .outline = 18});
  for (int s = 0; s < 3; ++s) {
    // Gives x offsets of -210, 0 and 210, with the middle star raised to y 300 and its neighbours
    // at 340.
    const double cx = w / 2 + (s - 1) * 210, cy = 340 - (s == 1 ? 40 : 0);
    starPath(cr, cx, cy, 100, 45);
    shadowPath(cr, hex(0x3A2A1A, 0.3), 10, 0, 6);
    fillAndStroke(cr, colour::sun, colour::white, 10);
  }
  emoji(cr, characterDrawing(lumora::content::kPlayMoreCharacter), w / 2 - 180, 520, 360);
  emoji(cr, "1F44B", w / 2 + 150, 560, 150);
  text(cr, "Great reading! Play again, or try the next level.", w / 2, 980,
       {.size = 56, .colour = colour::ink, .bold = false});
}

}  // namespace

// Sizes come from the catalogue. Drawings that use fixed coordinates, such as the letter well,
// progress bar and checkmark, don't follow a new size and must be edited with it.
void addScreenArt(ArtList& list) {
  namespace menu = content::sceneMenu;
  namespace picker = content::levelPicker;
  list.push_back(catalogueArt(content::shared::kMask, drawMask));
  list.push_back(catalogueArt(content::spelling::kBackdrop, drawWhiteBox));
  list.push_back(catalogueArt(content::spelling::kLetterWell, drawLetterWell));
  list.push_back(catalogueArt(menu::kProgressBlank, drawProgressBlank));
  list.push_back(catalogueArt(menu::kProgressOutline, drawProgressOutline));
  // Only the outer end of the first and last marks is rounded; the middle one is square on both
  // sides to sit between neighbours.
  list.push_back(catalogueArt(menu::kMarkOne, [](Picture& p) { drawMark(p, true, false); }));
  list.push_back(catalogueArt(menu::kMarkTwo, [](Picture& p) { drawMark(p, false, false); }));
  list.push_back(catalogueArt(menu::kMarkFour, [](Picture& p) { drawMark(p, false, true); }));
  list.push_back(catalogueArt(menu::kBar, drawMenuBar));
  list.push_back(catalogueArt(menu::kTab, drawMenuTab));
  list.push_back(catalogueArt(menu::kSceneSelected, drawSceneSelected));
  list.push_back(catalogueArt(menu::kActiveFrame, drawActiveFrame));
  list.push_back(catalogueArt(picker::kPopup, drawLevelPopup));
  // The index is captured by value, because the closure runs in a job after the loop has ended.
  for (int level = 0; level < 4; ++level)
    list.push_back(catalogueArt(picker::levelPicture(level + 1), [level](Picture& p) { drawLevelCard(p, level); }));
  list.push_back(catalogueArt(picker::kLevelHover, drawLevelHover));
  list.push_back(catalogueArt(picker::kCheckmark, drawCheckmark));
  list.push_back(catalogueArt(content::levelEnd::kBookDonePanel, drawBookFinished));
  list.push_back(catalogueArt(content::levelEnd::kLevelDonePanel, drawLevelDone));
}

// Shared with the button pictures: the tab shape and the chevron.
void drawSceneTab(Picture& p, bool pressed) {
  cairo_t* cr = p.cr();
  drawTabShape(cr, p.width(), p.height() - 8, pressed ? mix(colour::plum, colour::ink, 0.2) : colour::plum);
  // Points down to open, where drawMenuTab's points up to close; it spans y 90 to 130, below the
  // little pages that end at 70.
  chevron(cr, p.width() / 2, 110, 40, false, colour::white, 16);
  // three little pages: the scenes of the book
  for (int i = 0; i < 3; ++i) fillRounded(cr, 54 + i * 40, 30, 30, 40, 6, colour::white);
}

}  // namespace bookmaker
