// Pictures and films fill the page rectangle, and a 4:3 screen shows only its middle, canvas x 0
// to 2048. A drawing cut by either edge of that part shows as a stray piece of outline along the
// screen's edge, so every drawing lies wholly inside it or wholly outside, all through its motion in a film. Backdrops that run across the whole
// page (sky, hills, meadow, wall, road, room) are a landscape going on past the edge, not drawings.
#pragma once

#include <string>
#include <vector>

#include "scene_art.hpp"

namespace bookmaker {

// The part of the page a 4:3 screen shows.
inline constexpr double kScreenLeft = 0;
inline constexpr double kScreenRight = 2048;

// True when the horizontal extent left..right is wholly inside the screen's part or wholly outside.
inline bool framedForEveryScreen(double left, double right) {
  return (left >= kScreenLeft && right <= kScreenRight) || right <= kScreenLeft || left >= kScreenRight;
}

// What crosses an edge in the scene pictures and films, one line each ("scene 3: 1F333 at -620..180").
std::vector<std::string> sceneFramingProblems();

// The same for the home stage's stills and films.
std::vector<std::string> homeFramingProblems();

}  // namespace bookmaker
