// Button backgrounds of the style sheet, each in a normal and a pressed form. The app draws these
// buttons without a caption, so the words are part of the picture.
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include "interface_pictures.hpp"

namespace bookmaker {
namespace {

using namespace art;
constexpr double kPi = std::numbers::pi;

// Only the pressed form is darkened; the normal form gets body back unchanged. The button sides in
// roundButton and arrowButton are mixed from the plain body instead, so they keep one colour in
// both states.
Rgb pressedColour(Rgb body, bool pressed) { return pressed ? mix(body, hex(0x3A2A1A), 0.14) : body; }

// A pill button with an optional drawing at its left and its words.
void pill(Picture& p, bool pressed, Rgb body, std::string_view words, std::string_view drawing = {},
          Rgb ink = colour::white) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // The inset is 5% of the height but at least 3 units, which takes over below a height of 60. The
  // corner radius passed to pillFace is half the inset height, so the ends are full half circles.
  const double inset = std::max(3.0, h * 0.05);
  pillFace(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2, pressedColour(body, pressed),
           pressed ? 1 : 0);
  // These three lines find the middle line for the words and the drawing. With h = 100 the inset
  // is 5 and faceH is 90 - 6.3 - 2 = 81.7, so mid is 45.85, a little above the picture's middle,
  // and 52.85 when pressed. Words and drawing both use mid, so they sink together.
  const double faceTop = inset + (pressed ? h * 0.07 : 0);
  const double faceH = h - 2 * inset - std::max(4.0, (h - 2 * inset) * 0.07) - 2;
  const double mid = faceTop + faceH / 2;
  // Keeps 0.45 of the face height free at each end, where the pill curves. A drawing then takes
  // its width plus a gap from the left only: the right limit stays put and the words are centred
  // in what remains, not in the whole pill.
  double left = inset + faceH * 0.45, room = w - 2 * inset - faceH * 0.9;
  if (!drawing.empty()) {
    const double size = faceH * 0.78;
    emoji(cr, drawing, left, mid - size / 2, size);
    left += size + faceH * 0.15;
    room -= size + faceH * 0.15;
  }
  // 52% of the face height is the upper limit; longer words get a smaller size until they fit the
  // room left beside the drawing.
  const double size = fitSize(cr, words, faceH * 0.52, room, true);
  text(cr, words, left + room / 2, mid, {.size = size, .colour = ink, .bold = true});
}

// Draws a fixed side disc, then the face above it, then the glyph. Within this namespace the name
// means this version, which hides the kit's roundButton that takes a centre and a radius. The
// glyph must be callable, since it is called without a check, and it receives the face's centre
// and radius so that it moves with the press.
void roundButton(Picture& p, bool pressed, Rgb body, const std::function<void(cairo_t*, double, double, double)>& glyph) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  const double r = std::min(w, h) * 0.44, cx = w / 2;
  const double depth = r * 0.1;
  // On a 200 unit square r is 88 and depth 8.8: the side disc stays at y = 104.4 while the face
  // goes from 95.6 to 102.64 when pressed, leaving a thin edge of the side in view.
  const double cy = h / 2 - depth / 2 + (pressed ? depth * 0.8 : 0);
  // cairo_arc draws a line from any current point to its start, so the path has to be empty here.
  // The shadow comes first because it keeps the path for the fill that follows.
  cairo_arc(cr, cx, h / 2 + depth / 2, r, 0, 2 * kPi);
  shadowPath(cr, hex(0x3A2A1A, 0.3), r * 0.12, 0, r * 0.05);
  setColour(cr, mix(body, hex(0x3A2A1A), 0.28));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillAndStroke(cr, pressedColour(body, pressed), colour::white, std::max(3.0, r * 0.08));
  // Cairo's y axis points down, so angles from 1.1 pi to 1.9 pi run over the top of the circle.
  // The stroke is a pale shine under the upper rim.
  cairo_arc(cr, cx, cy - r * 0.35, r * 0.6, kPi * 1.1, kPi * 1.9);
  setColour(cr, hex(0xFFFFFF, 0.3));
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  glyph(cr, cx, cy, r);
}

// A fat arrow, pointing left or right, with a word on it.
void arrowButton(Picture& p, bool pressed, bool pointsRight, Rgb body, std::string_view word) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  const double drop = pressed ? h * 0.04 : 0;
  // Adds the arrow's outline, shifted down by dy, as the current path and paints nothing. It is
  // called once for the side and once for the face, so both have the same form.
  auto shape = [&](double dy) {
    cairo_save(cr);
    // Mirrors x to w - x, so the tip at 0.94 w lands at 0.06 w and one set of points serves both
    // directions.
    if (!pointsRight) {
      cairo_translate(cr, w, 0);
      cairo_scale(cr, -1, 1);
    }
    // With h = 200 and dy = 0 the head runs from y = 24 to 164, its middle is at 94 and the shaft
    // spans 56 to 132. That middle is 0.47 h, the height at which the word is drawn, so the two
    // must change together.
    const double head = w * 0.42, top = h * 0.12 + dy, bottom = h * 0.82 + dy, mid = (top + bottom) / 2;
    const double shaftTop = mid - h * 0.19, shaftBottom = mid + h * 0.19;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.1 + 24, shaftTop);
    cairo_line_to(cr, w - head, shaftTop);
    cairo_line_to(cr, w - head, top);
    cairo_line_to(cr, w * 0.94, mid);
    cairo_line_to(cr, w - head, bottom);
    cairo_line_to(cr, w - head, shaftBottom);
    cairo_line_to(cr, w * 0.1 + 24, shaftBottom);
    // Rounds the tail: the half circle goes from the shaft's lower edge round the left to its
    // upper edge, where the path began.
    cairo_arc(cr, w * 0.1 + 24, mid, (shaftBottom - shaftTop) / 2, kPi / 2, 3 * kPi / 2);
    cairo_close_path(cr);
    // Restoring undoes the mirroring but keeps the path, because cairo does not save the path with
    // its state. The callers can therefore stroke and fill it afterwards in normal coordinates.
    cairo_restore(cr);
  };
  // The side goes down first, always 6% of the height low. The face is drawn over it at 0, or at
  // 4% when pressed, so the visible edge shrinks from 6% to 2%.
  shape(h * 0.06);
  shadowPath(cr, hex(0x3A2A1A, 0.3), 10, 0, 4);
  setColour(cr, mix(body, hex(0x3A2A1A), 0.3));
  cairo_set_line_width(cr, 14);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  shape(drop);
  setColour(cr, colour::white);
  // Half of the 14 unit stroke falls outside the path. The coloured fill then covers the inner
  // half and leaves a white rim 7 units wide, so the stroke has to come before the fill.
  cairo_set_line_width(cr, 14);
  cairo_stroke_preserve(cr);
  setColour(cr, pressedColour(body, pressed));
  cairo_fill(cr);
  if (!word.empty()) {
    // The word is centred on the shaft side, away from the head; 0.58 is 0.42 mirrored.
    const double cx = pointsRight ? w * 0.42 : w * 0.58;
    text(cr, word, cx, h * 0.47 + drop, {.size = fitSize(cr, word, h * 0.27, w * 0.46, true), .colour = colour::white});
  }
}

void drawHouse(cairo_t* cr, double cx, double cy, double r) {
  // All sizes follow from the radius passed in, so the same house serves the round home button and
  // the tab of drawDone.
  const double s = r * 0.55;
  cairo_move_to(cr, cx - s * 1.05, cy - s * 0.05);
  cairo_line_to(cr, cx, cy - s * 0.95);
  cairo_line_to(cr, cx + s * 1.05, cy - s * 0.05);
  setColour(cr, colour::white);
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke(cr);
  // The walls are filled with the white still set from the roof stroke; a colour change in between
  // would recolour them.
  roundedRect(cr, cx - s * 0.7, cy - s * 0.25, s * 1.4, s * 1.05, s * 0.15);
  cairo_fill(cr);
  // The door ends level with the walls at cy + 0.8 s. Its coral matches the body colour of both
  // buttons that carry the house, so it looks like an opening; on another body colour it would
  // show as a patch.
  roundedRect(cr, cx - s * 0.2, cy + s * 0.25, s * 0.4, s * 0.55, s * 0.1);
  setColour(cr, colour::coral);
  cairo_fill(cr);
}

void drawSteps(cairo_t* cr, double cx, double cy, double r) {
  const double s = r * 0.3;
  for (int i = 0; i < 3; ++i) {
    // Heights grow from a shared base line at cy + 1.3 s: for r = 100, s is 30 and the steps are
    // 30, 57 and 84 high.
    const double height = s * (1 + i * 0.9);
    fillRounded(cr, cx - s * 1.65 + i * s * 1.15, cy + s * 1.3 - height, s * 0.95, height, s * 0.2, colour::white);
  }
  // The star sits over the tallest step and overlaps its top edge, so it is drawn after the steps.
  starPath(cr, cx + s * 1.2, cy - s * 1.55, s * 0.6, s * 0.27);
  setColour(cr, colour::sun);
  cairo_fill(cr);
}

void drawCross(cairo_t* cr, double cx, double cy, double r) {
  const double s = r * 0.4;
  // The second move_to starts a separate line, so one stroke draws both bars without joining their
  // ends.
  cairo_move_to(cr, cx - s, cy - s);
  cairo_line_to(cr, cx + s, cy + s);
  cairo_move_to(cr, cx + s, cy - s);
  cairo_line_to(cr, cx - s, cy + s);
  setColour(cr, colour::white);
  cairo_set_line_width(cr, r * 0.22);
  cairo_stroke(cr);
}

void drawPlay(Picture& p, bool pressed) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // a warm glow ring behind the button invites the first tap
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, w * 0.3, w / 2, h / 2, w * 0.5);
  // The glow is strongest at 0.3 of the width from the centre and gone at 0.5. The button covers
  // its inner part, so on a square picture only the fading outer ring shows.
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.85, 0.4, 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.4, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  // The context holds its own reference to the pattern while it is the source, so this gives up
  // only the one made here.
  cairo_pattern_destroy(glow);
  roundButton(p, pressed, colour::leaf, [&](cairo_t* c, double cx, double cy, double r) {
    const double s = r * 0.5;
    cairo_new_path(c);
    // The triangle reaches further right than left (1.05 s against 0.6 s), which puts its centre
    // of area close to the button's centre. A triangle centred by its width would look pushed to
    // the left.
    cairo_move_to(c, cx - s * 0.6, cy - s);
    cairo_line_to(c, cx + s * 1.05, cy);
    cairo_line_to(c, cx - s * 0.6, cy + s);
    cairo_close_path(c);
    setColour(c, colour::white);
    cairo_set_line_width(c, r * 0.12);
    cairo_stroke_preserve(c);
    cairo_fill(c);
  });
}

// The done button sits on the screen's left edge: a tab with a rounded right end.
void drawDone(Picture& p, bool pressed) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // The body is 28 units shorter than the picture: 10 above and 18 below, or 14 and 14 when
  // pressed, which leaves space for the shadow.
  const double top = 10 + (pressed ? 4 : 0), bodyH = h - 28;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, top);
  cairo_line_to(cr, w - bodyH / 2 - 8, top);
  // The half circle ends 8 units before the right edge. The left side stays straight at x = 0,
  // flush with the picture's edge.
  cairo_arc(cr, w - bodyH / 2 - 8, top + bodyH / 2, bodyH / 2, -kPi / 2, kPi / 2);
  cairo_line_to(cr, 0, top + bodyH);
  cairo_close_path(cr);
  shadowPath(cr, hex(0x3A2A1A, 0.3), 10, 0, pressed ? 2 : 6);
  fillAndStroke(cr, pressedColour(colour::coral, pressed), colour::white, 6);
  drawHouse(cr, 62, top + bodyH / 2 + 4, 44);
  // The default alignment is centred, so 150 is the middle of the word, not its start. This and
  // the house's position are fixed units and do not follow the picture's width.
  text(cr, "Done", 150, top + bodyH / 2, {.size = 44, .colour = colour::white});
}

void drawSmallChevron(Picture& p, bool pressed, bool pointsRight) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // The sign flips the x offsets, so the tip lies on the side pointed to. A press changes the
  // colour only; nothing moves.
  const double d = pointsRight ? 1 : -1;
  cairo_move_to(cr, w / 2 - d * w * 0.28, h * 0.14);
  cairo_line_to(cr, w / 2 + d * w * 0.28, h / 2);
  cairo_line_to(cr, w / 2 - d * w * 0.28, h * 0.86);
  setColour(cr, pressed ? colour::tomato : colour::plum);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
}

void drawTile(Picture& p, bool pressed) {
  cairo_t* cr = p.cr();
  // Unlike the other buttons, a pressed tile rises: the face moves up 6 units while the base
  // stays, so the edge below it grows from 16 to 22 units and the shadow gets deeper. The
  // coordinates are fixed, not taken from the picture's size.
  const double lift = pressed ? -6 : 0;
  roundedRect(cr, 14, 20, 222, 220, 46);
  shadowPath(cr, hex(0x1E3A5A, pressed ? 0.4 : 0.3), pressed ? 16 : 10, 0, pressed ? 10 : 5);
  setColour(cr, hex(0x3C7FC0));
  cairo_fill(cr);
  roundedRect(cr, 14, 10 + lift, 222, 214, 46);
  fillAndStroke(cr, pressed ? hex(0x6DB3EC) : hex(0x5AA5E6), colour::white, 7);
  cairo_arc(cr, 70, 56 + lift, 18, 0, 2 * kPi);
  setColour(cr, hex(0xFFFFFF, 0.45));
  cairo_fill(cr);
}

void drawSocial(Picture& p, bool pressed, Rgb body, std::string_view letter, std::string_view drawing) {
  // Capturing by reference works because roundButton calls the glyph before it returns. A drawing
  // takes precedence over the letter; its square is 1.36 r wide, so its corners reach about 0.96 r
  // from the centre and stay within the disc.
  roundButton(p, pressed, body, [&](cairo_t* cr, double cx, double cy, double r) {
    if (!drawing.empty()) emoji(cr, drawing, cx - r * 0.68, cy - r * 0.68, r * 1.36);
    else text(cr, letter, cx, cy, {.size = r * 1.3, .colour = colour::white});
  });
}

// The invitation to the sibling app on the level-end overlay.
void drawBuyCard(Picture& p, bool pressed) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  pillFace(cr, 10, 10, w - 20, h - 20, 70, pressedColour(colour::sky, pressed), pressed ? 1 : 0);
  // pillFace is told only that the card is pressed, so everything laid on the card has to be moved
  // down by dy here.
  const double dy = pressed ? h * 0.05 : 0;
  fillRounded(cr, 50, 40 + dy, 220, 220, 50, colour::white);
  emoji(cr, "1F522", 70, 60 + dy, 180);
  text(cr, "Try our next app", 300, 95 + dy, {.size = 70, .colour = colour::white, .align = Align::Left, .outline = 0});
  const char* pitch = "Lumora Numbers: count, add and play";
  // The pitch starts at 300 and may use w - 360, which keeps 60 units free at the right; its size
  // shrinks from 46 if needed.
  text(cr, pitch, 300, 175 + dy, {.size = fitSize(cr, pitch, 46, w - 360, false), .colour = colour::ink, .bold = false,
                                  .align = Align::Left});
  text(cr, "Ask a grown-up", 300, 240 + dy, {.size = 40, .colour = colour::white, .align = Align::Left});
}

// Looks up the style's drawing and runs it on the picture. Lambdas bring the helpers with extra
// arguments, such as colour and words, to the one signature the table holds.
void drawButton(std::string_view style, Picture& p, bool pressed) {
  using DrawFn = std::function<void(Picture&, bool)>;
  // Built on the first call and only read afterwards. The string_view keys refer to literals,
  // which live as long as the program. Some styles repeat the same face, such as "replay" and
  // "roadblockReplayBTN", so a change to one usually belongs in the other too.
  static const std::map<std::string_view, DrawFn> drawers = {
      {"playBTN", drawPlay},
      {"tab", drawSceneTab},
      {"homeBTN", [](Picture& q, bool d) { roundButton(q, d, colour::coral, drawHouse); }},
      {"levelBTN", [](Picture& q, bool d) { roundButton(q, d, colour::ocean, drawSteps); }},
      {"leftArrow", [](Picture& q, bool d) { arrowButton(q, d, false, colour::honey, "again"); }},
      {"rightArrow", [](Picture& q, bool d) { arrowButton(q, d, true, colour::leaf, "next"); }},
      {"leftArrowGrey", [](Picture& q, bool d) { arrowButton(q, d, false, hex(0xA99F97), "back"); }},
      {"objectHolder_box_blue", drawTile},
      {"done", drawDone},
      {"left", [](Picture& q, bool d) { drawSmallChevron(q, d, false); }},
      {"right", [](Picture& q, bool d) { drawSmallChevron(q, d, true); }},
      {"reset", [](Picture& q, bool d) { pill(q, d, colour::tomato, "Reset progress", "1F504"); }},
      {"ok", [](Picture& q, bool d) { pill(q, d, colour::tomato, "Yes, start again"); }},
      {"close", [](Picture& q, bool d) { roundButton(q, d, colour::coral, drawCross); }},
      {"roadblockBuyBTN", drawBuyCard},
      {"roadblockReplayBTN", [](Picture& q, bool d) { pill(q, d, colour::honey, "Play again", "1F501"); }},
      {"roadblockPlaymoreBTN", [](Picture& q, bool d) { pill(q, d, colour::plum, "More books", "1F4DA"); }},
      {"replay", [](Picture& q, bool d) { pill(q, d, colour::honey, "Play again", "1F501"); }},
      {"more", [](Picture& q, bool d) { pill(q, d, colour::plum, "More books", "1F4DA"); }},
      {"playnext", [](Picture& q, bool d) { pill(q, d, colour::leaf, "Next level", "23ED"); }},
      {"facebook", [](Picture& q, bool d) { drawSocial(q, d, hex(0x4E7BC9), "f", {}); }},
      {"instagram", [](Picture& q, bool d) { drawSocial(q, d, hex(0xE0649A), "", "1F4F7"); }},
      {"pinter", [](Picture& q, bool d) { drawSocial(q, d, hex(0xD9534F), "P", {}); }},
      {"twitter", [](Picture& q, bool d) { drawSocial(q, d, hex(0x5BB8EA), "", "1F426"); }},
      {"mail", [](Picture& q, bool d) { drawSocial(q, d, colour::honey, "", "2709"); }},
      {"websitelink", [](Picture& q, bool d) { pill(q, d, colour::ocean, "Visit our website", "1F310"); }},
      {"sendfeedback", [](Picture& q, bool d) { pill(q, d, colour::honey, "Send feedback", "1F4E7"); }},
      {"writeareview", [](Picture& q, bool d) { pill(q, d, colour::leaf, "Write a review", "2B50"); }},
      {"findbooks", [](Picture& q, bool d) { pill(q, d, colour::plum, "Find our books", "1F4DA"); }},
      {"moreapps", [](Picture& q, bool d) { pill(q, d, colour::coral, "More apps", "1F4F1"); }},
      {"signup", [](Picture& q, bool d) { pill(q, d, colour::leaf, "Sign up"); }},
      {"childrenBTN", [](Picture& q, bool d) { pill(q, d, colour::plum, "Children", "1F9D2"); }},
      {"progressBTN", [](Picture& q, bool d) { pill(q, d, colour::ocean, "Progress", "1F4C8"); }},
      {"childRename", [](Picture& q, bool d) { pill(q, d, colour::ocean, "Rename", "270F"); }},
      {"childAvatar", [](Picture& q, bool d) { pill(q, d, colour::leaf, "Change picture", "1F5BC"); }},
      {"childReset", [](Picture& q, bool d) { pill(q, d, colour::honey, "Reset progress", "1F504"); }},
      {"childRemove", [](Picture& q, bool d) { pill(q, d, colour::tomato, "Remove", "1F4E6"); }},
      {"childResetYes", [](Picture& q, bool d) { pill(q, d, colour::honey, "Yes, start again"); }},
      {"childRemoveYes", [](Picture& q, bool d) { pill(q, d, colour::tomato, "Yes, move aside"); }},
      {"childNameDone", [](Picture& q, bool d) { pill(q, d, colour::leaf, "Done"); }},
  };
  auto it = drawers.find(style);
  // A style without an entry stops here when its picture is drawn, not when addButtonArt lists it,
  // so each new button style needs a row in the table.
  if (it == drawers.end()) throw std::logic_error("no drawing for button style " + std::string(style));
  it->second(p, pressed);
}

void drawPressGlow(Picture& p) {
  // Inset 4 plus a radius of border - 6 means the corner curves end 2 units inside the border, and
  // the edges beyond it are straight.
  roundedRect(p.cr(), 4, 4, p.width() - 8, p.height() - 8, kPressGlowBorder - 6);
  setColour(p.cr(), hex(0xFFF6D8, 0.4));
  cairo_fill(p.cr());
}

void drawBoxPanel(Picture& p) {
  cairo_t* cr = p.cr();
  // Here the curves end 4 units inside the border. The 6 unit inset also leaves room for the outer
  // half of the outline, which would otherwise be cut off at the picture's edge.
  roundedRect(cr, 6, 6, p.width() - 12, p.height() - 12, kBoxPanelBorder - 10);
  fillAndStroke(cr, colour::cream, colour::peach, 6);
}

}  // namespace

// Only lists the pictures: each entry pairs a name and size with a function that draws later. For
// that reason the lambda copies the style and the pressed flag instead of referring to the loop's
// variables.
void addButtonArt(ArtList& list) {
  for (const auto& button : kButtonPictures)
    for (bool pressed : {false, true})
      list.push_back({buttonPicture(button.style, pressed), button.width, button.height,
                      [style = button.style, pressed](Picture& p) { drawButton(style, p, pressed); }});
  // The glow and the panel have a single form, so they are listed once, outside the loop over
  // normal and pressed.
  list.push_back({std::string(kPressGlow), kPressGlowSize, kPressGlowSize, drawPressGlow});
  list.push_back({std::string(kBoxPanel), kBoxPanelSize, kBoxPanelSize, drawBoxPanel});
}

}  // namespace bookmaker
