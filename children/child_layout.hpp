// Where the chooser and the grown-up's list place the children: a grid of tiles as large as the
// area allows for their number, each an avatar with its name beneath; and the avatar itself, the
// animal on a disc of the child's colour.
#pragma once

#include <vector>

#include "children/children_state.hpp"
#include "platform/gui/gui.hpp"
#include "platform/resources.hpp"

namespace lumora {

struct ChildTile {
  Rect avatar;  // the disc and the animal; the tap area
  Rect frame;   // around the avatar, for the child who played last
  Rect name;    // the label beneath
};

struct ChildGrid {
  Rect area;
  int count = 1;
  int columns = 1, rows = 1;
  float cell = 0;    // side of one square cell
  float avatar = 0;  // side of the avatar in it
  ChildTile tile(int index) const;
};

// `count` tiles in `area`, the avatar at most `largest` and `nameShare` of each cell kept for the name.
ChildGrid childGrid(int count, const Rect& area, float largest, float nameShare);

// The tiles of a grid, kept while what places them stays the same: a screen draws its grid in
// every pass of every frame, and it changes only when a child comes or goes.
class ChildGridTiles {
 public:
  const std::vector<ChildTile>& of(int count, const Rect& area, float largest, float nameShare);

 private:
  int m_count = -1;
  Rect m_area;
  float m_largest = 0, m_nameShare = 0;
  std::vector<ChildTile> m_tiles;
};

void drawChildAvatar(gui::Gui& g, const Child& child, const Rect& rect);

}  // namespace lumora
