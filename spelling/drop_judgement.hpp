// Where a dropped tile goes, as a pure rule: from the tile's rectangle and letter, the row of
// wells and the level, with nothing else of the app. The tile is judged at the well it covers
// most, so a drop that lies mostly on its own well is taken there whatever its edge touches.
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.hpp"

namespace lumora::spelling {

struct Well {
  Rect rect;           // the whole well
  std::string letter;  // the letter it takes
  bool filled = false;
};

enum class DropOutcome {
  Open,       // over no well: the tile may rest where it was dropped
  Accepted,   // the well takes the tile
  Mismatch,   // the well wants another letter
  OutOfTurn,  // the right letter, but the well may not take it now (filled, or one before it is empty)
};

struct DropJudgement {
  DropOutcome outcome = DropOutcome::Open;
  int well = -1;  // the well judged at; -1 when Open
};

// From level 3 only a well's central square counts. The tile is judged at the free well whose
// counting part it covers most (the one whose centre is nearest when two are covered alike), else
// at the filled one it covers most. A well takes a tile of its letter; from level 2 only when the
// wells before it are filled, so the word is spelled left to right; a repeated letter's tiles stand
// in for each other.
DropJudgement judgeDrop(const Rect& tile, const std::string& letter, const std::vector<Well>& wells, int level);

// The part of a well that a tile must cover at `level`.
Rect countingPart(const Rect& well, int level);

}  // namespace lumora::spelling
