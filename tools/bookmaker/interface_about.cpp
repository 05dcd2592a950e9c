// Pictures of the about screen (the tall page, its credits, the seal), the newsletter popup and
// the on-screen keyboard.
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>

#include "interface_pictures.hpp"

namespace bookmaker {
namespace {

using namespace art;
constexpr double kPi = std::numbers::pi;

// Fills the whole picture, whatever its size, with a vertical gradient, then lays faint white
// bands over it.
void drawAboutBackground(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  cairo_rectangle(cr, 0, 0, w, h);
  setLinearGradient(cr, 0, 0, 0, h, {{0, {0.99, 0.92, 0.84}}, {0.5, {0.95, 0.93, 0.99}}, {1, {0.86, 0.95, 0.88}}});
  cairo_fill(cr);
  // soft stripes: wide enough that the stretch over the screen width never shows
  for (int i = 0; i < 11; ++i) {
    // Bands are 60 high and start every 240 units: the first covers 120 to 180, the last (i = 10)
    // 2520 to 2580. These are fixed numbers, so a much taller picture would need more of them.
    cairo_rectangle(cr, 0, 120 + i * 240, w, 60);
    setColour(cr, hex(0xFFFFFF, 0.18));
    cairo_fill(cr);
  }
}

// Left aligned, so the x passed to text() is the left edge of the words, not their middle.
TextStyle heading(Rgb c) { return {.size = 64, .colour = c, .bold = true, .align = Align::Left}; }
TextStyle body() { return {.size = 42, .colour = colour::ink, .bold = false, .align = Align::Left}; }

// Every card on the page shares its corners, translucent white and border width; only place, size
// and accent differ.
void card(cairo_t* cr, double x, double y, double w, double h, Rgb accent) {
  panel(cr, x, y, w, h, 50, hex(0xFFFFFF, 0.92), accent, 6);
}

// The page of words on the about screen, 2048 x 2638; the buttons the screen draws over it sit
// in the gaps left for them.
void drawAboutText(Picture& p) {
  // Unlike the background, this page never asks for the picture's size: all positions are
  // absolute, so another catalogue size would mean laying it out again.
  cairo_t* cr = p.cr();
  // title between the done button (left) and the seal (right)
  emoji(cr, "1F4D6", 330, 70, 150);
  text(cr, "About Lumora", 1020, 150, {.size = 110, .colour = colour::plum, .outline = 16});

  // The two upper cards span 147 to 1007 and 1047 to 1900, 40 apart; the wide cards below run from
  // 147 to 1900 and so line up with their outer edges. Words start 50 inside a card, here at 197,
  // and the 760 wide paragraph ends at 957, 50 short of the right edge.
  card(cr, 147, 300, 860, 680, colour::coral);
  text(cr, "For new readers", 197, 380, heading(colour::tomato));
  paragraph(cr,
            "Lumora is a phonics picture book for children from three to seven. Twelve little scenes, "
            "each with one short sentence to read. Find the pictures the sentence names, then spell each "
            "word with letter tiles while every letter is sounded out. When all the words are spelled, "
            "the page turns to colour and the sentence is read aloud.",
            197, 470, 760, 58, body());

  card(cr, 1047, 300, 853, 680, colour::leaf);
  text(cr, "Four levels", 1097, 380, heading(colour::leaf));
  const char* levels[] = {"Level 1: find the pictures, letters shown in the wells.",
                          "Level 2: place the letters from left to right.",
                          "Level 3: find every word of the sentence; the wells are empty.",
                          "Level 4: three tricky extra tiles join in."};
  // Eight lines in all: set a little closer than the card beside them, so the last one keeps
  // clear of the card's edge.
  double y = 462;
  // y carries on from what paragraph() returns, so a level that wraps pushes the next one down,
  // with 18 more between them. The star reaches 18 either side of 1115, to 1133, which keeps it
  // clear of the words at 1150.
  for (const char* line : levels) {
    starPath(cr, 1115, y, 18, 8);
    setColour(cr, colour::sun);
    cairo_fill(cr);
    y = paragraph(cr, line, 1150, y, 690, 54, body()) + 18;
  }

  card(cr, 147, 1010, 1753, 390, colour::sky);
  text(cr, "Thank you", 197, 1085, heading(colour::ocean));
  const char* credits[] = {
      "Drawings: OpenMoji, the open-source emoji and icon project (openmoji.org), licensed CC BY-SA 4.0.",
      "Letters: the Andika typeface by SIL International, SIL Open Font License 1.1.",
      "Voice: recorded with the espeak-ng speech synthesizer (GPL-3.0)."};
  y = 1160;
  // These lines are longer than the rest of the page's text, so they take the body style at 38
  // instead of 42.
  TextStyle small = body();
  small.size = 38;
  for (const char* line : credits) y = paragraph(cr, line, 197, y, 1650, 50, small) + 6;

  card(cr, 147, 1440, 1753, 330, colour::honey);
  // The heading has the card's top line to itself; the hint sits under the field it explains.
  text(cr, "Join our newsletter", 197, 1520, heading(colour::honey));
  // Kept to a width of 540, so it ends at 737, left of the field that starts at 801.
  paragraph(cr, "News about new books and apps, now and then.", 197, 1610, 540, 54, body());
  // Centred under the field: 801 + 666 / 2 = 1134. Move both together.
  text(cr, "Tap the box to type your e-mail address", 1134, 1722,
       {.size = 34, .colour = colour::ink, .bold = false});
  // The radius is half the height of 90, which makes both ends full half circles.
  roundedRect(cr, 801, 1589, 666, 90, 45);
  fillAndStroke(cr, colour::white, colour::peach, 6);

  card(cr, 147, 1810, 1753, 320, colour::plum);
  text(cr, "Books and apps", 197, 1890, heading(colour::plum));
  // The narrow width leaves the card free from 757 rightwards.
  paragraph(cr, "More stories and games from the same shelf.", 197, 1970, 560, 54, body());

  text(cr, "Say hello", 197, 2255, heading(colour::coral));
  text(cr, "Lumora is made with care for little readers and their grown-ups.", 1024, 2385,
       {.size = 38, .colour = colour::ink, .bold = false});
}

void drawSeal(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  panel(cr, 10, 10, w - 20, h - 26, 40, colour::white, colour::leaf, 8);
  emoji(cr, "1F6E1", 28, 28, 125);
  // What is left for words between their left edge at 162, just past the shield (28 + 125 = 153),
  // and a margin of 28 on the right.
  const double room = w - 162 - 28;
  // The last argument of fitSize() is the weight to measure in; it has to agree with the weight
  // the text is drawn in, or the fitted size would be off. The same holds for the line "our
  // promise" below.
  text(cr, "Children's", 162, 62, {.size = fitSize(cr, "Children's", 38, room, true), .colour = colour::leaf,
                                   .align = Align::Left});
  text(cr, "privacy", 162, 104, {.size = 38, .colour = colour::leaf, .align = Align::Left});
  text(cr, "our promise", 162, 142, {.size = fitSize(cr, "our promise", 28, room, false), .colour = colour::ink,
                                     .bold = false, .align = Align::Left});
}

// Positions are absolute here too: the panel spans 540 to 1510 across and 90 to 1150 down.
void drawNewsletterPopup(Picture& p) {
  cairo_t* cr = p.cr();
  panel(cr, 540, 90, 970, 1060, 80, colour::plum, colour::white, 12);
  // A lighter band over the panel's head. It repeats the panel's x, y, width and radius so that
  // the upper corners coincide; change them together.
  roundedRect(cr, 540, 90, 970, 240, 80);
  setColour(cr, hex(0xFFFFFF, 0.12));
  cairo_fill(cr);
  // Centred on x = 1024 (914 + 220 / 2) and starting at 320, so it overlaps the band, which ends
  // at 330, by 10.
  emoji(cr, "2709", 914, 320, 220);
  confetti(cr, 600, 1060, 850, 60, 9, 24, 12);
}

// --- keyboard -------------------------------------------------------------------------------

// What each named key shows.
std::string keyFace(std::string_view name) {
  // Built once on first use, which the language makes thread safe for drawing jobs on several
  // workers. The views point at string literals and so stay valid. A name not listed, such as a
  // letter or a digit, is its own face.
  static const std::map<std::string_view, std::string_view> faces = {
      {"at", "@"}, {"hash", "#"}, {"dollar", "$"}, {"percent", "%"}, {"ampersand", "&"}, {"dash", "-"},
      {"plus", "+"}, {"parentheses_open", "("}, {"parentheses_closed", ")"}, {"underscore", "_"},
      {"asterisk", "*"}, {"quote", "\""}, {"apostrophe", "'"}, {"colon", ":"}, {"semicolon", ";"},
      {"exclamation", "!"}, {"question", "?"}, {"comma", ","}, {"period", "."}, {"forwd_slash", "/"},
      {"dotcom", ".com"}, {"space", "space"}, {"123", "123"}, {"abc", "abc"}};
  auto it = faces.find(name);
  return it != faces.end() ? std::string(it->second) : std::string(name);
}

// The arrow is drawn around (cx, cy), 64 wide and 64 high. Filled means capitals are on, an
// outline means they are off.
void shiftArrow(cairo_t* cr, double cx, double cy, bool filled) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - 34);
  cairo_line_to(cr, cx + 32, cy + 2);
  cairo_line_to(cr, cx + 15, cy + 2);
  cairo_line_to(cr, cx + 15, cy + 30);
  cairo_line_to(cr, cx - 15, cy + 30);
  cairo_line_to(cr, cx - 15, cy + 2);
  cairo_line_to(cr, cx - 32, cy + 2);
  cairo_close_path(cr);
  setColour(cr, colour::ink);
  cairo_set_line_width(cr, 6);
  if (filled) cairo_fill(cr);
  else cairo_stroke(cr);
}

// Key picture kKeyPrefix + [lwr_] + name; `roll` is the space bar's pressed form.
void drawKey(Picture& p, std::string_view name, bool lowerCase, bool roll) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // Keys that change or delete rather than type get a tinted body. The pressed colour is applied
  // after this and wins over either.
  const bool control = name == "shift" || name == "bkspace" || name == "123" || name == "abc";
  Rgb body = control ? hex(0xE4DAF5) : colour::white;
  if (roll) body = colour::sun;
  pillFace(cr, 4, 4, w - 8, h - 8, 30, body);
  const double cx = w / 2, cy = h / 2 - 6;
  if (name == "shift") {
    shiftArrow(cr, cx, cy, !lowerCase);
  } else if (name == "bkspace") {
    // An outlined tag pointing left, with a cross in it. cairo_stroke() clears the path but keeps
    // colour and line width, so the cross starts afresh and needs neither set again. Its middle is
    // at cx + 10, as the point takes up the left side.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 42, cy);
    cairo_line_to(cr, cx - 18, cy - 26);
    cairo_line_to(cr, cx + 40, cy - 26);
    cairo_line_to(cr, cx + 40, cy + 26);
    cairo_line_to(cr, cx - 18, cy + 26);
    cairo_close_path(cr);
    setColour(cr, colour::ink);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 2, cy - 12);
    cairo_line_to(cr, cx + 22, cy + 12);
    cairo_move_to(cr, cx + 22, cy - 12);
    cairo_line_to(cr, cx - 2, cy + 12);
    cairo_stroke(cr);
  } else {
    std::string face = keyFace(name);
    // Only a face of one letter follows the case: "q" is drawn as "q" or "Q", while "@", ".com"
    // and "space" stay as they are. The cast matters because isalpha() is undefined for negative
    // char values.
    if (face.size() == 1 && std::isalpha(static_cast<unsigned char>(face[0])))
      face[0] = static_cast<char>(lowerCase ? std::tolower(face[0]) : std::toupper(face[0]));
    // Words start from a smaller size than single characters, and both are fitted to the key's
    // width less 30.
    const double size = fitSize(cr, face, face.size() > 1 ? 48 : 70, w - 30, true);
    text(cr, face, cx, cy, {.size = size, .colour = colour::ink});
  }
}

// The outline goes up the left side, across the top and down the right, rounding the two upper
// corners by 50 and leaving the lower ones square. Cairo's y axis points down, so growing angles
// turn clockwise: pi to 3 pi / 2 is the upper left corner, -pi / 2 to 0 the upper right.
void drawKeyboardBackground(Picture& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, 50);
  cairo_arc(cr, 50, 50, 50, kPi, 3 * kPi / 2);
  cairo_line_to(cr, w - 50, 0);
  cairo_arc(cr, w - 50, 50, 50, -kPi / 2, 0);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  setColour(cr, hex(0xCFC3E6));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, 10);
  setColour(cr, hex(0xFFFFFF, 0.4));
  cairo_fill(cr);
}

void drawKeyboardClose(Picture& p) {
  cairo_t* cr = p.cr();
  const double cx = p.width() / 2.0, cy = p.height() / 2.0 - 2, r = 44;
  // The chevron below sets no colour of its own: it is stroked with whatever source roundButton()
  // leaves on the context.
  roundButton(cr, cx, cy, r, 6, 5);
  // a down chevron: the keyboard goes away
  cairo_move_to(cr, cx - 20, cy - 8);
  cairo_line_to(cr, cx, cy + 12);
  cairo_line_to(cr, cx + 20, cy - 8);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
}

}  // namespace

// Pairs each catalogue entry with the function that draws it; the pictures themselves are drawn
// later. The keys share one function, and what tells them apart is read from their file names.
void addAboutArt(ArtList& list) {
  namespace keyboard = content::keyboard;
  list.push_back(catalogueArt(content::about::kBackground, drawAboutBackground));
  list.push_back(catalogueArt(content::about::kText, drawAboutText));
  list.push_back(catalogueArt(content::about::kSeal, drawSeal));
  list.push_back(catalogueArt(content::newsletter::kPopup, drawNewsletterPopup));
  list.push_back(catalogueArt(keyboard::kBackground, drawKeyboardBackground));
  list.push_back(catalogueArt(keyboard::kClose, drawKeyboardClose));
  for (auto& key : keyboard::keyPictures()) {
    // Expects every key path to begin with the prefix, since it is cut off by length without being
    // compared. The name is copied out here because the key is moved away at the end of the loop.
    std::string name = key.path.substr(std::string_view(keyboard::kKeyPrefix).size());
    // The suffix and the prefix are taken off separately, so a name may carry either, both or
    // none: "space_roll" gives "space" pressed, "lwr_q" gives "q" in lower case, and "q" alone is
    // drawn as a capital.
    const bool roll = name.ends_with("_roll");
    if (roll) name.resize(name.size() - 5);
    const bool lowerCase = name.starts_with("lwr_");
    if (lowerCase) name = name.substr(4);
    // The lambda holds copies of the three values, as it is called after this loop's variables are
    // gone.
    list.push_back(catalogueArt(std::move(key), [name, lowerCase, roll](Picture& p) { drawKey(p, name, lowerCase, roll); }));
  }
}

}  // namespace bookmaker
