// What each scene of the book shows: its setting as an ordered list of pieces (sky, ground,
// hand-drawn parts, OpenMoji props) and its picture objects, which sit in the book's rectangles.
// Every picture of a scene (line-art page, object pictures, layers, colour still, film) is drawn
// from this one description, so they always agree.
#pragma once

#include <string>
#include <vector>

#include "content/interface_catalogue.hpp"
#include "scene_art.hpp"

namespace bookmaker::scene {

// The scene page spans the catalogue's page rectangle (the 2048-wide canvas and both side margins).
inline constexpr double kPageLeft = lumora::content::kPageLeft;
inline constexpr double kPageWidth = lumora::content::kPageWidth;
inline constexpr double kPageHeight = lumora::content::kPageHeight;

enum class Shape {
  Emoji, Sky, Hills, Meadow, Wall, Fence, Grass, MudBack, MudFront, BoxBack, BoxFront, Pond, Road, Room, Rug,
  Bench, Window,
  SentenceBacking,  // the veil under the sentence strip, the last piece of every setting
};

// Behind the picture objects, or in front of them (hiding part of an object on the page).
enum class Depth { Back, Front };

// How a piece comes alive in the scene film. Every motion is at rest at time 0, so the film's first
// frame is the colour still.
enum class Motion { Still, Bob, Hop, Sway, Rock, Shake, Breathe, Spin, Drift, Flutter, Float };

struct Piece {
  Shape shape = Shape::Emoji;
  Box box;
  std::string code;  // OpenMoji code point(s) of an Emoji piece
  Depth depth = Depth::Back;
  Motion motion = Motion::Still;
  double phase = 0;  // seconds by which the motion runs ahead
  Anchor anchor = Anchor::Floor;
  bool mirror = false;
  int entry = -1;  // the book entry this piece pictures, or -1 for the setting
};

struct Setting {
  int scene = 0;
  bool night = false;
  std::vector<Piece> pieces;  // drawing order; objects are drawn after the back pieces, in entry order

  std::vector<const Piece*> back() const;
  std::vector<const Piece*> objects() const;  // entry order
  std::vector<const Piece*> front() const;
  std::vector<std::string> drawings() const;  // the OpenMoji code of every Emoji piece
};

Setting settingOf(int scene);

// The OpenMoji drawing of a findable word; the same word is the same drawing throughout the book.
std::string drawingOf(std::string_view word);

}  // namespace bookmaker::scene
