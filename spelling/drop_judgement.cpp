/*
 * Judges a drop in two steps: mostCovered picks one well by overlap, then judgeDrop turns that
 * well's letter and the filled state of the row into an outcome. Nothing is kept between calls,
 * and the caller's wells are left unchanged.
 */
#include "spelling/drop_judgement.hpp"

#include <algorithm>
#include <cmath>

namespace lumora::spelling {

namespace {

constexpr float kCentralSquare = 125;

float coveredArea(const Rect& a, const Rect& b) {
  const Rect shared = intersect(a, b);
  return shared.width * shared.height;
}

float centreDistance(const Rect& a, const Rect& b) {
  return std::hypot(a.x + a.width / 2 - (b.x + b.width / 2), a.y + a.height / 2 - (b.y + b.height / 2));
}

// The well among those `eligible` that the tile covers most; -1 when it covers none.
template <class Eligible>
int mostCovered(const Rect& tile, const std::vector<Well>& wells, int level, Eligible eligible) {
  int best = -1;
  float bestArea = 0, bestDistance = 0;
  for (int k = 0; k < static_cast<int>(wells.size()); ++k) {
    const Well& well = wells[static_cast<std::size_t>(k)];
    if (!eligible(well)) continue;
    const Rect part = countingPart(well.rect, level);
    const float area = coveredArea(tile, part);
    // Merely touching a well's edge shares no area, so such a well is no candidate.
    if (area <= 0) continue;
    const float distance = centreDistance(tile, part);
    // On a full tie in area and distance the earlier well stays.
    if (best < 0 || area > bestArea || (area == bestArea && distance < bestDistance)) {
      best = k;
      bestArea = area;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

Rect countingPart(const Rect& well, int level) {
  if (level < 3) return well;
  // A 225-unit well at x = 100 counts only from 150 to 275.
  return {well.x + (well.width - kCentralSquare) / 2, well.y + (well.height - kCentralSquare) / 2, kCentralSquare,
          kCentralSquare};
}

DropJudgement judgeDrop(const Rect& tile, const std::string& letter, const std::vector<Well>& wells, int level) {
  int k = mostCovered(tile, wells, level, [](const Well& w) { return !w.filled; });
  // Filled wells are tried only when no free one is covered, so even a sliver of a free well wins.
  if (k < 0) k = mostCovered(tile, wells, level, [](const Well& w) { return w.filled; });
  if (k < 0) return {};
  const Well& well = wells[static_cast<std::size_t>(k)];
  // The letter is tested before the order, so a wrong letter is a Mismatch even on a filled well.
  if (well.letter != letter) return {DropOutcome::Mismatch, k};
  // The range stops before well k, so the first well is in turn at once; with "cat" still empty at
  // level 2, "t" on well 2 is OutOfTurn.
  const bool inTurn = level < 2 || std::all_of(wells.begin(), wells.begin() + k, [](const Well& w) { return w.filled; });
  if (well.filled || !inTurn) return {DropOutcome::OutOfTurn, k};
  return {DropOutcome::Accepted, k};
}

}  // namespace lumora::spelling
