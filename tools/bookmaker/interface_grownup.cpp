// Pictures of the options screen and the parent gate.
#include <cmath>
#include <numbers>

#include "interface_pictures.hpp"

namespace bookmaker {
namespace {

using namespace art;
constexpr double kPi = std::numbers::pi;

void drawOptionsBackground(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  verticalGradient(cr, 0, 0, w, h, hex(0xE6DDF7), hex(0xFFF3E0));
  // a band of grass along the bottom, where the dog and the pig stand
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, h - 250);
  // Twelve equal steps; the first pass starts and ends at x 0, so it adds only a small loop off
  // the left edge. Odd steps pull the curve 30 pixels higher, giving uneven tufts. The last point
  // lands on x = w, which lets the line to the bottom corner close the shape upright.
  for (int i = 0; i <= 12; ++i) {
    const double x = w * i / 12.0;
    cairo_curve_to(cr, x - w / 36, h - 270 - (i % 2) * 30, x - w / 72, h - 230, x, h - 250);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setColour(cr, hex(0xA9DB9B));
  cairo_fill(cr);
  // Starts from the grass colour at zero opacity, so the darker foot fades in without a visible
  // seam.
  verticalGradient(cr, 0, h - 130, w, 130, hex(0xA9DB9B, 0), hex(0x86C77F));
  // bunting across the top
  for (int i = 0; i < 28; ++i) {
    const double x = w * i / 28.0;
    cairo_move_to(cr, x + 8, 22);
    cairo_line_to(cr, x + w / 28.0 - 8, 22);
    cairo_line_to(cr, x + w / 56.0, 86);
    cairo_close_path(cr);
    const Rgb flags[] = {colour::coral, colour::sun, colour::mint, colour::sky, colour::lilac};
    setColour(cr, flags[i % 5]);
    cairo_fill(cr);
  }
  // The string is stroked after the flags so that it covers their top edges, which lie on the same
  // y of 22.
  cairo_move_to(cr, 0, 22);
  cairo_line_to(cr, w, 22);
  setColour(cr, colour::bark);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// An OpenMoji drawing fitted into a picture that is wider than high, standing on its bottom edge.
void standingDrawing(Picture& p, std::string_view code, bool shadow) {
  cairo_t* cr = p.cr();
  // The shorter side becomes the drawing's square box, centred across the picture; any spare
  // height stays above it.
  const double side = std::min(p.width(), p.height());
  if (shadow) {
    cairo_save(cr);
    cairo_translate(cr, p.width() / 2.0, p.height() - side * 0.08);
    cairo_scale(cr, side * 0.42, side * 0.05);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The circle was traced under the squashed scale and cairo keeps the path through the restore.
    // With side 500 the ellipse is 420 wide and 50 high, its centre 40 above the bottom edge. It
    // is filled before the drawing, which then covers it.
    cairo_restore(cr);
    setColour(cr, hex(0x2F5A2F, 0.22));
    cairo_fill(cr);
  }
  emoji(cr, code, (p.width() - side) / 2, p.height() - side, side);
}

void drawSettingsTitle(Picture& p) {
  text(p.cr(), "Settings", p.width() / 2.0, p.height() / 2.0,
       {.size = 66, .colour = colour::plum, .outline = 12});
}

struct OptionRow {
  const char* label;
  const char* drawing;
  Rgb accent;
  bool valueField;  // rows whose value is a word between arrows
};
// Matched to content::options::kRows by position alone: addGrownUpArt takes kRowArt[i] for
// kRows[i]. Keep both in the same order, with an entry here for each row there.
constexpr OptionRow kRowArt[] = {
    {"Start level", "2B50", colour::sun, true},
    {"Music", "1F3B5", colour::sky, false},
    {"Sound effects", "1F50A", colour::mint, false},
    {"Hints", "1F4A1", colour::peach, false},
    {"Letter sounds", "1F524", colour::rose, true},
};

// Half the panel's height serves as corner radius and as the disc's centre, so the disc sits
// inside the round left end. With h = 140 the panel is 120 high and the disc is centred at (68,
// 68) with radius 52. The label starts at a fixed 130 and the value field at 600, so a label has
// 470 pixels in rows that have the field.
void drawOptionRow(Picture& p, const OptionRow& row) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  panel(cr, 8, 8, w - 16, h - 20, (h - 20) / 2, colour::white, row.accent, 6);
  cairo_arc(cr, 8 + (h - 20) / 2, 8 + (h - 20) / 2, (h - 20) / 2 - 8, 0, 2 * kPi);
  setColour(cr, withAlpha(row.accent, 0.6));
  cairo_fill(cr);
  emoji(cr, row.drawing, 22, 14, h - 46);
  text(cr, row.label, 130, 8 + (h - 20) / 2, {.size = 56, .colour = colour::ink, .align = Align::Left});
  if (row.valueField) {
    // The inset that the value words and the two small arrows sit in.
    roundedRect(cr, 600, 18, 560, h - 40, (h - 40) / 2);
    setColour(cr, withAlpha(row.accent, 0.25));
    cairo_fill(cr);
  }
}

void drawSwitch(Picture& p, bool on) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  roundedRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
  fillAndStroke(cr, on ? colour::leaf : hex(0xCFC8C2), colour::white, 4);
  // The knob keeps a gap of 6 inside the track. With a 200 by 88 picture r is 34, and knobX is 156
  // when on and 44 when off.
  const double r = (h - 8) / 2 - 6;
  const double knobX = on ? w - 4 - 6 - r : 4 + 6 + r;
  cairo_arc(cr, knobX, h / 2, r, 0, 2 * kPi);
  shadowPath(cr, hex(0x3A2A1A, 0.3), 5, 0, 2);
  setColour(cr, colour::white);
  cairo_fill(cr);
  // The word goes near the middle of the stretch of track that the knob leaves free: left when on,
  // right when off.
  text(cr, on ? "ON" : "OFF", on ? 4 + (w - 8 - 2 * r) / 2 : w - 4 - (w - 8 - 2 * r) / 2 - 4, h / 2,
       {.size = 34, .colour = colour::white});
}

void drawValueWords(Picture& p, std::string_view words) {
  cairo_t* cr = p.cr();
  text(cr, words, p.width() / 2.0, p.height() / 2.0,
       {.size = fitSize(cr, words, 52, p.width() - 20, true), .colour = colour::plum});
}

void drawResetPopup(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  panel(cr, 20, 20, w - 40, h - 44, 70, colour::cream, colour::white, 12);
  emoji(cr, "1F504", 130, 90, 190);
  text(cr, "Start the book again?", 360, 150, {.size = 78, .colour = colour::tomato, .align = Align::Left});
  // The wording promises what a reset clears and counts four levels, like the Level 1 to Level 4
  // words in addGrownUpArt. If either changes, this sentence has to change with it.
  paragraph(cr, "This clears every finished scene on all four levels. Your settings stay as they are.", 360, 250,
            820, 66, {.size = 50, .colour = colour::ink, .bold = false, .align = Align::Left});
}

void drawGateBox(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // The panel follows the picture's size but the bands and the tray below use fixed pixels. The
  // tray ends at x 1545 and y 1210, so it stays on the panel only if the picture is at least 1631
  // wide and 1240 high.
  panel(cr, 24, 40, w - 110, h - 70, 80, colour::cream, colour::white, 14);
  emoji(cr, "1F510", 130, 86, 150);
  text(cr, "For grown-ups", 300, 150, {.size = 96, .colour = colour::plum, .align = Align::Left});
  text(cr, "Type this number with the keys below:", 300, 280,
       {.size = 56, .colour = colour::ink, .bold = false, .align = Align::Left});
  // the question band (white words) and the answer field (dark digits)
  roundedRect(cr, 105, 375, 1424, 129, 64);
  setColour(cr, colour::plum);
  cairo_fill(cr);
  roundedRect(cr, 114, 558, 1409, 126, 60);
  fillAndStroke(cr, colour::white, colour::lilac, 6);
  // the keypad's tray
  roundedRect(cr, 80, 770, 1465, 440, 60);
  setColour(cr, hex(0xF2E6D3));
  cairo_fill(cr);
}

void drawGateKey(Picture& p, std::string_view key) {
  cairo_t* cr = p.cr();
  // "delete" is the one name drawn as a symbol; any other name is printed on the key exactly as it
  // is spelled.
  const bool isDelete = key == "delete";
  pillFace(cr, 8, 8, 164, 164, 40, isDelete ? colour::coral : colour::white);
  if (!isDelete) {
    text(cr, key, 90, 80, {.size = 100, .colour = colour::ink});
    return;
  }
  // a back-space key: an arrow-shaped plate with a cross
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 80);
  cairo_line_to(cr, 70, 50);
  cairo_line_to(cr, 138, 50);
  cairo_line_to(cr, 138, 110);
  cairo_line_to(cr, 70, 110);
  cairo_close_path(cr);
  setColour(cr, colour::white);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  // The stroke above emptied the path but left colour and line width set, so the cross matches the
  // plate's outline. Its centre, x 103, is that of the plate's square part rather than of the
  // whole arrow.
  cairo_move_to(cr, 88, 65);
  cairo_line_to(cr, 118, 95);
  cairo_move_to(cr, 118, 65);
  cairo_line_to(cr, 88, 95);
  cairo_stroke(cr);
}

void drawKeyHover(Picture& p) {
  cairo_t* cr = p.cr();
  roundedRect(cr, 6, 6, p.width() - 12, p.height() - 12, p.width() * 0.24);
  // The fill is only about a third opaque, so a key lying under this picture can still be read.
  fillAndStroke(cr, hex(0xFFD166, 0.35), colour::honey, 8);
}

}  // namespace

// Pairs each catalogue entry with the function that paints it. The lambdas made in loops capture
// by value, so they do not depend on loop variables that are gone when they run.
void addGrownUpArt(ArtList& list) {
  namespace options = content::options;
  namespace gate = content::parentGate;
  list.push_back(catalogueArt(options::kBackground, drawOptionsBackground));
  list.push_back(catalogueArt(options::kTitle, drawSettingsTitle));
  list.push_back(catalogueArt(options::kDog, [](Picture& p) { standingDrawing(p, "1F415", true); }));
  list.push_back(catalogueArt(options::kPig, [](Picture& p) { standingDrawing(p, "1F416", true); }));
  list.push_back(catalogueArt(options::kFlower1, [](Picture& p) { standingDrawing(p, "1F33C", false); }));
  list.push_back(catalogueArt(options::kFlower2, [](Picture& p) { standingDrawing(p, "1F337", false); }));
  for (std::size_t i = 0; i < options::kRows.size(); ++i)
    list.push_back(catalogueArt(options::rowPicture(options::kRows[i]), [i](Picture& p) { drawOptionRow(p, kRowArt[i]); }));
  list.push_back(catalogueArt(options::kOn, [](Picture& p) { drawSwitch(p, true); }));
  list.push_back(catalogueArt(options::kOff, [](Picture& p) { drawSwitch(p, false); }));
  // Matched by position to options::kLevelNames, so a new level name needs its word at the same
  // index. Each lambda keeps its own string copy because this array ends with the function.
  const char* levelWords[] = {"Automatic", "Level 1", "Level 2", "Level 3", "Level 4"};
  for (std::size_t i = 0; i < options::kLevelNames.size(); ++i)
    list.push_back(catalogueArt(options::choicePicture(options::kLevelNames[i]),
                                [words = std::string(levelWords[i])](Picture& p) { drawValueWords(p, words); }));
  // The same pairing by position, here with options::kSpellingNames.
  const char* spellingWords[] = {"Phonics", "Letter names"};
  for (std::size_t i = 0; i < options::kSpellingNames.size(); ++i)
    list.push_back(catalogueArt(options::choicePicture(options::kSpellingNames[i]),
                                [words = std::string(spellingWords[i])](Picture& p) { drawValueWords(p, words); }));
  list.push_back(catalogueArt(options::kResetPanel, drawResetPopup));
  list.push_back(catalogueArt(gate::kBox, drawGateBox));
  for (const auto& key : gate::kKeys)
    list.push_back(catalogueArt(gate::keyPicture(key.name), [key = key.name](Picture& p) { drawGateKey(p, key); }));
  list.push_back(catalogueArt(gate::kKeyHover, drawKeyHover));
}

}  // namespace bookmaker
