// The hand-drawn parts of the settings: sky, hills and meadow, the garden wall, fence, tall grass,
// the mud pool, the big box, pond, road, bedroom, rug, bench and window, and the veil under the sentence. Drawn with the same black
// outline over soft fills as the OpenMoji drawings, so line art and colour stay one picture.
#include <cmath>
#include <numbers>

#include "scene_paint.hpp"

namespace bookmaker::scene {
namespace {

constexpr double kLine = 8;      // outline width of the setting, canvas units
constexpr double kFineLine = 5;  // inner lines (brick joints, planks, ripples)

// Holds the only colours that change between day and night; the constants below serve both.
// paintShape picks kDay or kNight, and sky, hills and meadow alone read from it.
struct Palette {
  Rgb skyTop, skyLow, hill, meadow;
};
constexpr Palette kDay{{0.74, 0.88, 0.96}, {0.95, 0.98, 0.99}, {0.71, 0.85, 0.54}, {0.83, 0.92, 0.65}};
constexpr Palette kNight{{0.15, 0.19, 0.35}, {0.29, 0.35, 0.55}, {0.36, 0.50, 0.42}, {0.45, 0.60, 0.48}};

constexpr Rgb kBrick{0.95, 0.79, 0.63};
constexpr Rgb kCoping{0.89, 0.72, 0.55};
constexpr Rgb kWood{0.79, 0.56, 0.36};
constexpr Rgb kPaleWood{0.97, 0.91, 0.79};
constexpr Rgb kGrass{0.55, 0.78, 0.42};
constexpr Rgb kMudFar{0.61, 0.42, 0.27};
constexpr Rgb kMudNear{0.66, 0.46, 0.30};
constexpr Rgb kMudSpot{0.75, 0.56, 0.38};
constexpr Rgb kCardboard{0.86, 0.66, 0.40};
constexpr Rgb kCardboardShade{0.72, 0.52, 0.30};
constexpr Rgb kTape{0.93, 0.82, 0.60};
constexpr Rgb kWater{0.62, 0.83, 0.90};
constexpr Rgb kRoad{0.79, 0.77, 0.73};
constexpr Rgb kRoomWall{0.98, 0.91, 0.78};
constexpr Rgb kFloor{0.89, 0.74, 0.54};
constexpr Rgb kRug{0.91, 0.60, 0.51};
constexpr Rgb kRugBorder{0.96, 0.81, 0.48};
constexpr Rgb kWindowSky{0.78, 0.90, 0.97};

// A gently rolling edge from left to right at `y`, closed down to `bottom`.
void rollingPath(cairo_t* cr, const Box& box, double y, double amplitude, double waves, double shift) {
  // Starts 20 units outside the box, to the left and below, and ends equally far out on the right,
  // so that the outline down the sides and along the bottom falls outside the box and only the
  // rolling edge shows. The path is left open to the caller's inkPath.
  cairo_move_to(cr, box.x - 20, box.bottom() + 20);
  constexpr int kSteps = 120;
  for (int i = 0; i <= kSteps; ++i) {
    const double u = static_cast<double>(i) / kSteps;
    // `waves` is the number of full swings across the width and `shift` a fraction of one swing.
    // For the hills (2.3, 0.1) the left end has sin(0.1 turn) = 0.59, so with amplitude 50 the
    // edge starts about 29 units below `y`; positive values go down, as y grows downwards.
    const double wave = std::sin((u * waves + shift) * 2 * std::numbers::pi);
    cairo_line_to(cr, box.x - 20 + u * (box.w + 40), y + amplitude * wave);
  }
  cairo_line_to(cr, box.right() + 20, box.bottom() + 20);
  cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, const Box& box, double radius) {
  // Caps the radius at half the shorter side, since larger corners would overlap: a box 30 high
  // asked for radius 20 gets 15.
  const double r = std::min(radius, std::min(box.w, box.h) / 2);
  cairo_new_sub_path(cr);
  // cairo_arc draws a straight line from the current point to the start of its arc, so the four
  // corners in this order, clockwise from the top right, bring the sides with them.
  cairo_arc(cr, box.right() - r, box.y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, box.right() - r, box.bottom() - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, box.x + r, box.bottom() - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, box.x + r, box.y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, const Box& box) {
  // The unit circle is stretched by the matrix, and the matrix is put back before anyone strokes
  // it. The path survives cairo_restore, while a stroke under the scaled matrix would come out
  // thicker along one axis. Width and height must not be zero, as cairo rejects such a scale and
  // puts the context into an error state.
  cairo_save(cr);
  cairo_translate(cr, box.x + box.w / 2, box.y + box.h / 2);
  cairo_scale(cr, box.w / 2, box.h / 2);
  // Without a fresh sub-path, cairo would join any current point to the circle's right-hand end
  // with a stray line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
}

void paintSky(cairo_t* cr, const Box& box, Ink ink, const Palette& palette) {
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  if (ink == Ink::Line) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return;
  }
  // The blend takes up the top 60% of the box. Below that the gradient's default padding carries
  // on with skyLow, so a box 1000 high is plain from 600 down.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h * 0.6);
  cairo_pattern_add_color_stop_rgb(gradient, 0, palette.skyTop.r, palette.skyTop.g, palette.skyTop.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, palette.skyLow.r, palette.skyLow.g, palette.skyLow.b);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  // The context keeps its own reference to the source pattern, so this gives up only the one held
  // here.
  cairo_pattern_destroy(gradient);
}

void paintWall(cairo_t* cr, const Box& box, Ink ink) {
  constexpr double kCopingHeight = 44, kCourse = 70, kBrickLength = 190;
  cairo_rectangle(cr, box.x, box.y + kCopingHeight, box.w, box.h - kCopingHeight);
  setFill(cr, ink, kBrick);
  cairo_fill(cr);
  // Joints in a mid grey so the sentence printed over the wall stays easy to read.
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  cairo_set_line_width(cr, kFineLine);
  int course = 0;
  // Level joints start one course below the coping, whose own lower edge closes the first course.
  for (double y = box.y + kCopingHeight + kCourse; y < box.bottom(); y += kCourse, ++course) {
    cairo_move_to(cr, box.x, y);
    cairo_line_to(cr, box.right(), y);
  }
  course = 0;
  for (double y = box.y + kCopingHeight; y < box.bottom(); y += kCourse, ++course) {
    // Odd courses move by half a brick, so upright joints fall at 0, 190, 380 in one course and at
    // 95, 285 in the next.
    const double offset = course % 2 ? kBrickLength / 2 : 0;
    for (double x = box.x + offset; x < box.right(); x += kBrickLength) {
      cairo_move_to(cr, x, y);
      // The lowest course may be cut short by the box, so its joints stop at the bottom edge.
      cairo_line_to(cr, x, std::min(y + kCourse, box.bottom()));
    }
  }
  cairo_stroke(cr);
  // The coping goes on last and covers the upper ends of the joints. Lowering it by half the
  // outline keeps the top of the stroke level with box.y, and the 10 extra units on each side push
  // its end lines out of the box.
  cairo_rectangle(cr, box.x - 10, box.y + kLine / 2, box.w + 20, kCopingHeight);
  inkPath(cr, ink, kCoping, kLine);
}

void paintFence(cairo_t* cr, const Box& box, Ink ink) {
  constexpr double kBoard = 74, kGap = 22;
  // The rails run from the first board to the last, never past them.
  const double boards = std::floor((box.w + 1 - kBoard) / (kBoard + kGap)) + 1;
  // Counts boards by the same rule as the loop below, including the one unit of slack that saves a
  // last board from a rounding error. A box 1000 wide gives floor(927 / 96) + 1 = 10 boards and
  // rails of 9 * 96 + 74 = 938. A change to the loop's spacing or limit has to be made here too.
  const double railWidth = (boards - 1) * (kBoard + kGap) + kBoard;
  for (double y : {box.y + box.h * 0.35, box.y + box.h * 0.72}) {
    cairo_rectangle(cr, box.x, y, railWidth, 34);
    inkPath(cr, ink, kPaleWood, kFineLine);
  }
  // Boards are painted after the rails so that the rails show only in the gaps.
  for (double x = box.x; x + kBoard <= box.right() + 1; x += kBoard + kGap) {
    cairo_move_to(cr, x, box.bottom());
    cairo_line_to(cr, x, box.y + 40);
    cairo_line_to(cr, x + kBoard / 2, box.y);
    cairo_line_to(cr, x + kBoard, box.y + 40);
    cairo_line_to(cr, x + kBoard, box.bottom());
    cairo_close_path(cr);
    inkPath(cr, ink, kPaleWood, kLine);
  }
}

// A soft white veil under the sentence: it fades in from the top of its box, so whatever the
// drawing shows there (floor boards, bricks) stays behind the words instead of running through them.
void paintSentenceBacking(cairo_t* cr, const Box& box) {
  constexpr double kFade = 70, kOpacity = 0.8;
  // Both stops are white and only the opacity changes, from 0 to 0.8 over the first 70 units; the
  // gradient's padding holds 0.8 from there to the bottom of the box.
  cairo_pattern_t* veil = cairo_pattern_create_linear(0, box.y, 0, box.y + kFade);
  cairo_pattern_add_color_stop_rgba(veil, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(veil, 1, 1, 1, 1, kOpacity);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_set_source(cr, veil);
  cairo_fill(cr);
  cairo_pattern_destroy(veil);
}

void paintGrass(cairo_t* cr, const Box& box, Ink ink) {
  cairo_move_to(cr, box.x, box.bottom());
  constexpr int kBlades = 14;
  // All blades form one zigzag path, so there is a single outline and no lines between neighbours.
  // Roots sit at 15% and 85% of each step, which leaves a short flat stretch between blades.
  const double step = box.w / kBlades;
  for (int i = 0; i < kBlades; ++i) {
    const double x = box.x + i * step;
    // Tip heights repeat every three blades and the lean every two, so the pattern comes round
    // only after six. With box.h = 100, blade 1 has its tip 12 below the top and leans right, at
    // 0.7 of its step.
    const double tip = box.y + (i % 3) * box.h * 0.12;
    cairo_line_to(cr, x + step * 0.15, box.y + box.h * 0.45);
    cairo_line_to(cr, x + step * (i % 2 ? 0.7 : 0.3), tip);
    cairo_line_to(cr, x + step * 0.85, box.y + box.h * 0.45);
  }
  cairo_line_to(cr, box.right(), box.bottom());
  cairo_close_path(cr);
  inkPath(cr, ink, kGrass, kLine);
}

void mudSpots(cairo_t* cr, Ink ink, std::initializer_list<Box> spots) {
  for (const auto& spot : spots) {
    ellipse(cr, spot);
    setFill(cr, ink, kMudSpot);
    // The path has to outlive the fill, because inkLine draws the rim along the same ellipse;
    // cairo_fill would clear it.
    cairo_fill_preserve(cr);
    inkLine(cr, kFineLine);
  }
}

void paintMudBack(cairo_t* cr, const Box& box, Ink ink) {
  // The far half of the pool: a wide low blob whose near part the front bank covers.
  const double top = box.y + 30;
  // Three curves run from the lower left over the top to the lower right, each starting where the
  // last one ended. Closing the path adds a straight lower edge 20 units above the bottom of the
  // box.
  cairo_move_to(cr, box.x + 20, box.bottom() - 20);
  cairo_curve_to(cr, box.x, top + 80, box.x + box.w * 0.2, top, box.x + box.w * 0.35, top + 20);
  cairo_curve_to(cr, box.x + box.w * 0.5, top - 20, box.x + box.w * 0.7, top + 30, box.x + box.w * 0.82, top + 10);
  cairo_curve_to(cr, box.right(), top, box.right(), box.bottom() - 60, box.right() - 30, box.bottom() - 20);
  cairo_close_path(cr);
  inkPath(cr, ink, kMudFar, kLine);
  // Spots are placed by their top left corner, at a fraction of the pool's width, but their sizes
  // are fixed in canvas units and do not grow with the box.
  mudSpots(cr, ink, {{box.x + box.w * 0.18, top + 70, 120, 40}, {box.x + box.w * 0.74, top + 60, 150, 46}});
}

void paintMudFront(cairo_t* cr, const Box& box, Ink ink) {
  // The near half of the pool: its rim runs low across the middle, where the pig's legs sink in,
  // and its lower edge curves round like a puddle; a few splashes fly up at the ends.
  const double rim = box.y + box.h * 0.46, low = box.bottom() - 40;
  // Two curves draw the rim from left to right and two more come back underneath, ending exactly
  // at this starting point. Moving it means changing the last curve's end as well, or closing the
  // path would add a straight edge.
  cairo_move_to(cr, box.x + 60, rim + 40);
  cairo_curve_to(cr, box.x + box.w * 0.25, rim - 10, box.x + box.w * 0.4, rim + 30, box.x + box.w * 0.55, rim + 5);
  cairo_curve_to(cr, box.x + box.w * 0.7, rim - 20, box.x + box.w * 0.85, rim + 20, box.right() - 60, rim + 40);
  cairo_curve_to(cr, box.right() + 10, rim + 120, box.right() - 120, low, box.x + box.w * 0.5, low);
  cairo_curve_to(cr, box.x + 120, low, box.x - 10, rim + 120, box.x + 60, rim + 40);
  cairo_close_path(cr);
  inkPath(cr, ink, kMudNear, kLine);
  mudSpots(cr, ink,
           {{box.x + box.w * 0.25, rim + 110, 160, 50}, {box.x + box.w * 0.55, rim + 170, 200, 56},
            {box.x + box.w * 0.8, rim + 90, 130, 44}});
  // Splashes: drops above the rim at both ends of the pool.
  for (const Box& drop : {Box{box.x + 110, box.y + 150, 46, 60}, Box{box.x + 200, box.y + 60, 34, 44},
                          Box{box.right() - 170, box.y + 120, 44, 58}, Box{box.right() - 90, box.y + 30, 32, 42}}) {
    ellipse(cr, drop);
    inkPath(cr, ink, kMudNear, kFineLine);
  }
}

void paintBoxBack(cairo_t* cr, const Box& box, Ink ink) {
  // The inside back wall of the open box and its two back flaps, tipped outwards.
  const double left = box.x + 14, right = box.right() - 14, rim = box.y + 40;
  // The wall comes before the flaps, so their fill and outline lie over its top edge.
  cairo_rectangle(cr, left, rim, right - left, box.bottom() - rim);
  inkPath(cr, ink, kCardboardShade, kLine);
  cairo_move_to(cr, left, rim);
  cairo_line_to(cr, left + 40, box.y + 4);
  // The flaps meet at the middle of the rim but stop 2% short of it on either side at the top,
  // which opens a narrow notch: 16 units for an inside width of 400.
  cairo_line_to(cr, left + (right - left) * 0.48, box.y + 4);
  cairo_line_to(cr, left + (right - left) * 0.5, rim);
  cairo_close_path(cr);
  inkPath(cr, ink, kCardboard, kLine);
  cairo_move_to(cr, left + (right - left) * 0.5, rim);
  cairo_line_to(cr, left + (right - left) * 0.52, box.y + 4);
  cairo_line_to(cr, right - 40, box.y + 4);
  cairo_line_to(cr, right, rim);
  cairo_close_path(cr);
  inkPath(cr, ink, kCardboard, kLine);
}

void paintBoxFront(cairo_t* cr, const Box& box, Ink ink) {
  // The front face with its flap folded down over it and a strip of tape.
  const double top = box.y + 61, left = box.x + 13, right = box.right() - 13, bottom = box.bottom() - 10;
  // This top edge lies 21 units below the rim in paintBoxBack (61 against 40), so a strip of the
  // shaded inside stays visible above the front face when both get the same box.
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  inkPath(cr, ink, kCardboard, kLine);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, right, top);
  // The flap is 90 deep and widens by 8 units on each side, so it seems to stand out from the
  // face.
  cairo_line_to(cr, right + 8, top + 90);
  cairo_line_to(cr, left - 8, top + 90);
  cairo_close_path(cr);
  inkPath(cr, ink, kCardboardShade, kLine);
  const double middle = (left + right) / 2;
  // The tape runs from the flap's lower edge to the bottom of the face. Its height is box.h - 161,
  // so the box has to be taller than that.
  cairo_rectangle(cr, middle - 45, top + 90, 90, bottom - top - 90);
  inkPath(cr, ink, kTape, kFineLine);
}

void paintPond(cairo_t* cr, const Box& box, Ink ink) {
  ellipse(cr, box);
  inkPath(cr, ink, kWater, kLine);
  // One number places each ripple both ways: 0.3 puts it 30% across and 40% down, 0.62 puts it 62%
  // across and 72% down. Control points 20 above and then 20 below the line give it an S shape.
  for (double u : {0.3, 0.62}) {
    const double y = box.y + box.h * (u + 0.1);
    cairo_move_to(cr, box.x + box.w * u - 80, y);
    cairo_curve_to(cr, box.x + box.w * u - 40, y - 20, box.x + box.w * u, y + 20, box.x + box.w * u + 40, y);
    inkLine(cr, kFineLine);
  }
}

void paintRoad(cairo_t* cr, const Box& box, Ink ink) {
  cairo_rectangle(cr, box.x - 10, box.y, box.w + 20, box.h);
  inkPath(cr, ink, kRoad, kLine);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  cairo_set_line_width(cr, kFineLine * 2);
  // Dashes are 130 long with gaps of the same length. Only the start is tested against the right
  // edge, so the last dash may run past it.
  for (double x = box.x + 40; x < box.right(); x += 260) {
    cairo_move_to(cr, x, box.y + box.h / 2);
    cairo_line_to(cr, x + 130, box.y + box.h / 2);
  }
  cairo_stroke(cr);
}

void paintRoom(cairo_t* cr, const Box& box, Ink ink) {
  // The floor line is a fixed canvas height, not a share of the box as in the other shapes, so the
  // box must begin above 1060 and reach below it.
  constexpr double kFloorTop = 1060;
  cairo_rectangle(cr, box.x, box.y, box.w, kFloorTop - box.y);
  setFill(cr, ink, kRoomWall);
  cairo_fill(cr);
  cairo_rectangle(cr, box.x - 10, kFloorTop, box.w + 20, box.bottom() - kFloorTop + 10);
  inkPath(cr, ink, kFloor, kLine);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kFineLine);
  // Every joint leans 90 units to the left on its way down, so the floor boards stay parallel.
  for (double x = box.x + 120; x < box.right(); x += 330) {
    cairo_move_to(cr, x, kFloorTop);
    cairo_line_to(cr, x - 90, box.bottom());
  }
  cairo_stroke(cr);
}

void paintRug(cairo_t* cr, const Box& box, Ink ink) {
  ellipse(cr, box);
  inkPath(cr, ink, kRugBorder, kLine);
  // The inset is smaller above and below (28) than at the sides (50), which keeps the border in
  // proportion on a flat ellipse. The box must be larger than 100 by 56 for the inner ellipse to
  // exist.
  ellipse(cr, {box.x + 50, box.y + 28, box.w - 100, box.h - 56});
  inkPath(cr, ink, kRug, kFineLine);
}

void paintBench(cairo_t* cr, const Box& box, Ink ink) {
  // Legs are painted before the slats, which then cover them where they cross.
  for (double u : {0.12, 0.88}) {
    cairo_rectangle(cr, box.x + box.w * u - 24, box.y + 20, 48, box.h - 20);
    inkPath(cr, ink, kWood, kLine);
  }
  // Each slat takes 18% of the height: 0 to 18, 24 to 42 and 62 to 80. The wider gap sets the
  // lowest one apart, and the legs show beneath it.
  for (double u : {0.0, 0.24, 0.62}) {
    roundedRect(cr, {box.x, box.y + box.h * u, box.w, box.h * 0.18}, 16);
    inkPath(cr, ink, kWood, kLine);
  }
}

void paintWindow(cairo_t* cr, const Box& box, Ink ink) {
  roundedRect(cr, box, 20);
  inkPath(cr, ink, kPaleWood, kLine);
  const Box pane{box.x + 34, box.y + 34, box.w - 68, box.h - 68};
  cairo_rectangle(cr, pane.x, pane.y, pane.w, pane.h);
  inkPath(cr, ink, kWindowSky, kLine);
  // Both bars go into one path as separate strokes, on top of the finished pane.
  cairo_move_to(cr, pane.x + pane.w / 2, pane.y);
  cairo_line_to(cr, pane.x + pane.w / 2, pane.bottom());
  cairo_move_to(cr, pane.x, pane.y + pane.h / 2);
  cairo_line_to(cr, pane.right(), pane.y + pane.h / 2);
  inkLine(cr, kLine);
}

}  // namespace

// Draws one piece in the given ink. Colour, line width, caps and joins set by the painters are
// undone by the closing restore, so pieces do not affect each other or the caller's state.
void paintShape(cairo_t* cr, const Piece& piece, Ink ink, bool night) {
  const Palette& palette = night ? kNight : kDay;
  const Box& box = piece.box;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (piece.shape) {
    case Shape::Sky: paintSky(cr, box, ink, palette); break;
    case Shape::Hills:
      // Base line and amplitude are both 50, so crests just touch the top of the box and hollows
      // lie 100 below it.
      rollingPath(cr, box, box.y + 50, 50, 2.3, 0.1);
      inkPath(cr, ink, palette.hill, kLine);
      break;
    case Shape::Meadow:
      rollingPath(cr, box, box.y + 20, 18, 1.4, 0.6);
      inkPath(cr, ink, palette.meadow, kLine);
      break;
    case Shape::Wall: paintWall(cr, box, ink); break;
    case Shape::Fence: paintFence(cr, box, ink); break;
    case Shape::SentenceBacking: paintSentenceBacking(cr, box); break;
    case Shape::Grass: paintGrass(cr, box, ink); break;
    case Shape::MudBack: paintMudBack(cr, box, ink); break;
    case Shape::MudFront: paintMudFront(cr, box, ink); break;
    case Shape::BoxBack: paintBoxBack(cr, box, ink); break;
    case Shape::BoxFront: paintBoxFront(cr, box, ink); break;
    case Shape::Pond: paintPond(cr, box, ink); break;
    case Shape::Road: paintRoad(cr, box, ink); break;
    case Shape::Room: paintRoom(cr, box, ink); break;
    case Shape::Rug: paintRug(cr, box, ink); break;
    case Shape::Bench: paintBench(cr, box, ink); break;
    case Shape::Window: paintWindow(cr, box, ink); break;
    // Nothing is drawn for an emoji here. The case is listed because the switch has no default,
    // which lets a compiler warn when a new Shape is left out.
    case Shape::Emoji: break;
  }
  cairo_restore(cr);
}

}  // namespace bookmaker::scene
