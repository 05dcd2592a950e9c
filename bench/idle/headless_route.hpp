// Where a child taps to reach a page, found on the headless program's control mode at the same
// screen size as the window it is replayed on: the play button once the home film has ended, and a
// picture on the first scene page that opens its word's spelling. Boxes come from what `state`
// says was drawn (_gui), so the taps land where the real window shows those things.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora::bench {

struct ScreenPoint {
  int x = 0, y = 0;
};

struct ChildRoute {
  double playShownAfter = 0;  // app seconds from the start until the play button is drawn
  ScreenPoint play;
  ScreenPoint word;  // a tap on the page that opens a spelling
};

// `arguments` are the program and its options for the pack and a fresh data folder; `screen` is
// "WxH". Nothing, with `problem` said, when a step does not show what it should.
std::optional<ChildRoute> findChildRoute(const std::vector<std::string>& arguments, const std::string& screen,
                                         std::string& problem);

}  // namespace lumora::bench
