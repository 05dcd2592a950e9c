/*
 * Builds the description of one scene from a hard-coded piece list and the book's table of object
 * rectangles. Small helpers fill in pieces, a switch lists them per scene in painting order, and
 * the sentence veil is appended last. Callers then take the setting apart into back, object and
 * front lists, which decide what covers what. Those lists point into the setting itself, so it
 * must outlive them and its pieces must not change meanwhile.
 */
#include "scene_setting.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

#include "content/book.hpp"

namespace bookmaker::scene {
namespace {

namespace book = lumora::content;

// Reads a leading whole number and stops at the first other character; text that does not start
// with one gives 0.
double number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The entry stays -1 and the motion Still, so depth alone decides whether the piece goes behind or
// in front of the objects.
Piece shape(Shape kind, Box box, Depth depth = Depth::Back) {
  Piece piece;
  piece.shape = kind;
  piece.box = box;
  piece.depth = depth;
  return piece;
}

Piece sky() { return shape(Shape::Sky, {kPageLeft, 0, kPageWidth, kPageHeight}); }
Piece room() { return shape(Shape::Room, {kPageLeft, 0, kPageWidth, kPageHeight}); }
// The box runs from the given top to the page's bottom edge, so a meadow listed after the hills is
// painted over their lower part. Spanning the full page width also exempts it from the framing
// check.
Piece hills(double top) { return shape(Shape::Hills, {kPageLeft, top, kPageWidth, kPageHeight - top}); }
Piece meadow(double top) { return shape(Shape::Meadow, {kPageLeft, top, kPageWidth, kPageHeight - top}); }

// Shape and depth keep their defaults, Emoji and Back, so a prop is painted behind the objects
// even when listed after them.
Piece prop(const char* code, Box box, Motion motion = Motion::Still, double phase = 0, Anchor anchor = Anchor::Floor,
           bool mirror = false) {
  Piece piece;
  piece.code = code;
  piece.box = box;
  piece.motion = motion;
  piece.phase = phase;
  piece.anchor = anchor;
  piece.mirror = mirror;
  return piece;
}

Piece sun(Box box) { return prop("2600", box, Motion::Spin, 0, Anchor::Middle); }
Piece cloud(Box box, double phase = 0) { return prop("2601", box, Motion::Drift, phase, Anchor::Middle); }

// A findable word's picture at the book's rectangle.
Piece object(int scene, int entry, Motion motion, double phase = 0, bool mirror = false) {
  // The row holds the word, then x, y, width and height. Setting the entry is what makes the piece
  // an object: it leaves the back and front lists, whatever its depth. A word without a drawing
  // throws.
  const auto& row = book::kGamescenePoints[scene][entry];
  Piece piece;
  piece.code = drawingOf(row[0]);
  piece.box = {number(row[1]), number(row[2]), number(row[3]), number(row[4])};
  piece.motion = motion;
  piece.phase = phase;
  piece.mirror = mirror;
  piece.entry = entry;
  return piece;
}

// The sentence strip's veil: from a little above the strip (top 1320) to the bottom edge.
constexpr Box kSentenceBacking{kPageLeft, 1250, kPageWidth, kPageHeight - 1250};

// The layer rectangles the scene page draws its extra layers into.
constexpr Box kWall{kPageLeft, 1138, kPageWidth, 398};
constexpr Box kBackMud{324, 847, 1623, 412};
// This rectangle encloses the back mud's on all sides. Layer pictures take their pixel size from
// these boxes, so changing one changes the size of its picture.
constexpr Box kFrontMud{221, 767, 1853, 610};
constexpr Box kBoxBack{1291, 748, 621, 258};
constexpr Box kBoxFront{1277, 819, 631, 452};

// List order is painting order within the back and front lists only; objects are sorted by entry.
// Apart from backdrops as wide as the page, a drawing must stay wholly inside or outside canvas x
// 0 to 2048 through its whole motion. The check measures painted pixels, so a box may overlap an
// edge where its drawing is transparent.
std::vector<Piece> piecesOf(int s) {
  using M = Motion;
  switch (s) {
    case 0:  // Sam sat: on the garden bench.
      // The sun's box ends at -320 + 320 = 0, exactly on the screen's left edge, and so counts as
      // outside.
      return {sky(), sun({-320, 70, 320, 320}), cloud({260, 110, 380, 230}), cloud({1460, 150, 300, 180}, 1.5),
              hills(720), prop("1F333", {-706, 250, 720, 820}), prop("1F3E0", {1560, 420, 520, 540}),
              prop("1F333", {2036, 300, 640, 780}), meadow(960), shape(Shape::Bench, {500, 760, 1050, 380}),
              prop("1F337", {200, 1000, 160, 210}), prop("1F33C", {1720, 1010, 150, 190}),
              prop("1F33C", {-320, 1030, 150, 180}), prop("1F337", {2260, 1010, 160, 200}),
              prop("1F98B", {1580, 600, 170, 150}, M::Flutter, 0, Anchor::Middle), object(0, 0, M::Breathe)};
    case 1:  // Sam can pet the cat: in front of the house.
      // The left cloud ends at -508 + 380 = -128, which leaves 128 units for its drift before it
      // would reach the screen.
      return {sky(), sun({2160, 80, 320, 320}), cloud({-508, 140, 380, 230}), cloud({700, 90, 320, 190}, 2),
              hills(700), prop("1F333", {-764, 240, 780, 880}), prop("1F3E1", {1260, 290, 640, 640}),
              meadow(940), prop("1F337", {1860, 1060, 170, 210}), prop("1F33B", {-260, 820, 260, 460}),
              prop("1F33C", {2300, 1050, 170, 200}), prop("1F41D", {1020, 240, 140, 130}, M::Flutter, 1, Anchor::Middle),
              object(1, 0, M::Sway), object(1, 1, M::Hop)};
    case 2:  // A duck and a hen hid: behind the garden wall.
      // The wall is a front piece, so it covers whatever part of the two objects reaches below its
      // top at 1138.
      return {sky(), sun({-380, 90, 320, 320}), cloud({500, 120, 360, 220}), cloud({1627, 80, 320, 200}, 1),
              hills(760), prop("1F332", {-470, 400, 430, 780}), prop("1F6D6", {2038, 470, 560, 560}),
              prop("1F333", {2250, 380, 520, 760}), meadow(1000), object(2, 0, M::Bob),
              object(2, 1, M::Hop, 0.3), shape(Shape::Wall, kWall, Depth::Front)};
    case 3:  // Sam got a bag and a map: ready for a walk, in the gap of the park fence.
      // The fence pieces cover x 30 to 330 and 980 to 1934, leaving a gap of 650 units between
      // them.
      return {sky(), sun({2200, 80, 320, 320}), cloud({-491, 120, 380, 230}, 0.5), cloud({1150, 160, 300, 180}),
              hills(700), prop("1F333", {-784, 230, 800, 900}), prop("1F332", {2044, 300, 430, 760}),
              meadow(960), shape(Shape::Fence, {30, 800, 300, 260}), shape(Shape::Fence, {980, 800, 954, 260}),
              prop("1F344", {2052, 1070, 150, 150}), prop("1F33C", {-280, 1060, 150, 180}), object(3, 0, M::Rock),
              object(3, 1, M::Sway, 0.5), object(3, 2, M::Bob)};
    case 4:  // Mum and Dad nap on the bed: the bedroom.
      // Entry 0 is painted first and lies under entries 1 and 2; the phase puts entry 2's
      // breathing one second ahead.
      return {room(), shape(Shape::Window, {24, 250, 460, 400}), prop("1F5BC", {1748, 280, 320, 280}),
              shape(Shape::Rug, {260, 1150, 1520, 240}), prop("1FAB4", {2046, 840, 320, 430}),
              prop("1F9F8", {-276, 990, 280, 300}), prop("1F4A4", {1600, 250, 200, 200}, M::Float, 0, Anchor::Middle),
              object(4, 0, M::Still), object(4, 1, M::Breathe), object(4, 2, M::Breathe, 1)};
    case 5:  // Sam and Mum sit on a log: by the pond, the log standing in tall grass.
      // The pond ends at 1260 + 770 = 2030, inside the screen's edge at 2048. The grass is in
      // front, so it covers the objects' lower parts.
      return {sky(), sun({-320, 80, 320, 320}), cloud({700, 100, 380, 230}), cloud({2040, 170, 300, 180}, 1),
              hills(680), prop("1F333", {-744, 220, 760, 860}), prop("1F333", {2030, 260, 640, 800}),
              meadow(900), shape(Shape::Pond, {1260, 1000, 770, 290}),
              prop("1F986", {1560, 900, 250, 210}, M::Bob, 0.5), prop("1F337", {-250, 1060, 160, 200}),
              object(5, 0, M::Sway), object(5, 1, M::Sway, 1), object(5, 2, M::Still),
              shape(Shape::Grass, {820, 1120, 460, 190}, Depth::Front)};
    case 6:  // The pig can dig and dig: in the farm's mud pool.
      // The object is painted between the two mud pieces: over the back one and under the front
      // one.
      return {sky(), sun({2150, 70, 320, 320}), cloud({-508, 130, 380, 230}), cloud({900, 90, 300, 180}, 2),
              hills(640), prop("1F6D6", {-666, 280, 680, 680}), prop("1F3E0", {1538, 260, 560, 560}),
              meadow(820), prop("1F33D", {-260, 900, 220, 380}), prop("1F33B", {2140, 820, 260, 460}),
              shape(Shape::MudBack, kBackMud), object(6, 0, M::Shake),
              shape(Shape::MudFront, kFrontMud, Depth::Front)};
    case 7:  // Sam set a hat on the pup: a garden party.
      return {sky(), sun({-320, 70, 320, 320}), cloud({1150, 110, 320, 200}, 1), hills(720),
              prop("1F333", {-744, 240, 760, 880}), prop("1F333", {2050, 280, 620, 800}), meadow(960),
              prop("1F388", {1500, 180, 230, 380}, M::Bob), prop("1F388", {1720, 250, 210, 340}, M::Bob, 0.5),
              prop("1F381", {1560, 950, 300, 300}), prop("1F382", {-330, 990, 300, 280}),
              object(7, 0, M::Bob), object(7, 1, M::Bob), object(7, 2, M::Sway)};
    case 8:  // The fox got in a van: by the village road.
      // The road ends at 1060 + 190 = 1250, just where the sentence veil begins.
      return {sky(), sun({2180, 70, 320, 320}), cloud({-508, 120, 380, 230}), cloud({1150, 80, 300, 180}, 1),
              hills(620), prop("1F3E0", {-520, 330, 520, 520}), prop("1F332", {1580, 300, 320, 600}),
              prop("1F3E0", {2000, 310, 540, 540}), meadow(860), shape(Shape::Road, {kPageLeft, 1060, kPageWidth, 190}),
              prop("1F6A6", {1890, 640, 160, 400}), object(8, 0, M::Shake), object(8, 1, M::Hop)};
    case 9:  // The hen sat on a nest: by the hen house.
      // The sunflower and corn come before the meadow, so the ground is painted over their lower
      // ends.
      return {sky(), sun({2150, 80, 320, 320}), cloud({700, 110, 360, 220}), hills(680),
              prop("1F6D6", {-650, 420, 620, 620}), prop("1F33B", {-260, 720, 260, 440}),
              prop("1F33D", {1826, 800, 220, 400}), meadow(900),
              prop("1F424", {1540, 1000, 190, 190}, M::Hop, 0.4), object(9, 0, M::Breathe), object(9, 1, M::Still)};
    case 10:  // Hop in, pup. Hop in, cat: the big box in the garden.
      // Both objects are painted between the box's back and front, so the front hides what reaches
      // below its rim.
      return {sky(), sun({-320, 80, 320, 320}), cloud({600, 120, 360, 220}), cloud({1668, 60, 300, 180}, 1.5),
              hills(700), prop("1F333", {-744, 240, 760, 860}), prop("1F3E0", {2050, 320, 560, 560}),
              meadow(940), prop("1F9F6", {300, 1060, 200, 190}), prop("26BD", {-250, 1080, 200, 200}, M::Hop, 0.5),
              shape(Shape::BoxBack, kBoxBack), object(10, 0, M::Bob), object(10, 1, M::Hop),
              shape(Shape::BoxFront, kBoxFront, Depth::Front)};
    case 11:  // The cat and the pup nap: good night on the garden rug.
      // Different phases keep the stars from pulsing in step. The second sleep sign runs one
      // second ahead, as does entry 1's breathing.
      return {sky(), prop("1F319", {1620, 110, 300, 300}, M::Sway, 0, Anchor::Middle),
              prop("2B50", {-420, 120, 120, 120}, M::Breathe, 0, Anchor::Middle),
              prop("2B50", {420, 90, 110, 110}, M::Breathe, 0.7, Anchor::Middle),
              prop("2B50", {1080, 200, 100, 100}, M::Breathe, 1.4, Anchor::Middle),
              prop("2B50", {2300, 160, 130, 130}, M::Breathe, 0.3, Anchor::Middle), hills(700),
              prop("1F3E0", {-560, 300, 600, 600}), prop("1F332", {2150, 330, 380, 700}), meadow(940),
              shape(Shape::Rug, {360, 1040, 1400, 260}),
              prop("1F4A4", {1040, 430, 200, 200}, M::Float, 0, Anchor::Middle),
              prop("1F4A4", {1640, 360, 180, 180}, M::Float, 1, Anchor::Middle), object(11, 0, M::Breathe),
              object(11, 1, M::Breathe, 1)};
    default:
      // Callers loop up to the book's scene count, so a scene added there without a case here
      // stops the run.
      throw std::out_of_range("no scene " + std::to_string(s));
  }
}

}  // namespace

// Together with the object and front lists this places each piece in exactly one list.
std::vector<const Piece*> Setting::back() const {
  std::vector<const Piece*> out;
  for (const auto& piece : pieces)
    if (piece.entry < 0 && piece.depth == Depth::Back) out.push_back(&piece);
  return out;
}

std::vector<const Piece*> Setting::objects() const {
  std::vector<const Piece*> out;
  for (const auto& piece : pieces)
    if (piece.entry >= 0) out.push_back(&piece);
  // Sorting by entry makes the book's order, not the list above, decide which object overlaps
  // another.
  std::sort(out.begin(), out.end(), [](const Piece* a, const Piece* b) { return a->entry < b->entry; });
  return out;
}

std::vector<const Piece*> Setting::front() const {
  std::vector<const Piece*> out;
  for (const auto& piece : pieces)
    if (piece.entry < 0 && piece.depth == Depth::Front) out.push_back(&piece);
  return out;
}

// Returns copies, so the result outlives a temporary setting. A code used twice appears twice, as
// the tree does in scene 0.
std::vector<std::string> Setting::drawings() const {
  std::vector<std::string> codes;
  for (const auto& piece : pieces)
    if (piece.shape == Shape::Emoji) codes.push_back(piece.code);
  return codes;
}

Setting settingOf(int scene) {
  Setting setting;
  setting.scene = scene;
  setting.night = scene == 11;
  setting.pieces = piecesOf(scene);
  // The veil must come last: a front layer's picture gets the front pieces listed after it painted
  // on top, so the wall, from 1138 down, shows the veil from 1250.
  setting.pieces.push_back(shape(Shape::SentenceBacking, kSentenceBacking, Depth::Front));
  return setting;
}

std::string drawingOf(std::string_view word) {
  static const std::map<std::string_view, std::string> drawings = {
      {"Sam", "1F466"}, {"Mum", "1F469"}, {"Dad", "1F468"}, {"cat", "1F408"}, {"pup", "1F436"},
      {"hen", "1F414"}, {"pig", "1F416"}, {"fox", "1F98A"}, {"bag", "1F392"}, {"map", "1F5FA"},
      {"bed", "1F6CF"}, {"log", "1FAB5"}, {"hat", "1F3A9"}, {"van", "1F690"}, {"duck", "1F986"},
      {"nest", "1FABA"},
  };
  // The match is exact and case-sensitive: "Sam" is found, "sam" throws.
  auto found = drawings.find(word);
  if (found == drawings.end()) throw std::out_of_range("no drawing for the word " + std::string(word));
  return found->second;
}

}  // namespace bookmaker::scene
