// The program's icon: the sizes the bookmaker draws it at, and where in the pack each one lies.
// The install puts them into the desktop's icon theme; the window takes one of them.
#pragma once

#include <array>
#include <string>

namespace lumora::content {

inline constexpr std::array<int, 5> kIconSizes = {48, 64, 128, 256, 512};
inline constexpr int kWindowIconSize = 128;

// "icons/128.png": a square picture of that many pixels a side.
inline std::string iconFile(int size) { return "icons/" + std::to_string(size) + ".png"; }

}  // namespace lumora::content
