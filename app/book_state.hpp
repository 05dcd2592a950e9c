// The book as the app holds it: copied from content/book.hpp at construction, so a test can
// change a scene's words and rectangles by name (describe_app.cpp).
#pragma once

#include <array>
#include <string>

namespace lumora {

struct BookState {
  std::array<std::string, 12> thumbnail_array;                              // scene keys
  std::array<std::array<std::string, 7>, 12> gamescene_text;                // sentence words, "" after the last
  std::array<std::array<std::array<std::string, 5>, 6>, 12> gamescene_points;  // word, x, y, w, h as text
  std::array<int, 12> wordinscene_count{};                                  // required entries per scene at this level
  std::array<std::array<float, 8>, 12> gamescene_text_audio{};              // word onsets, then the phrase end
  std::array<int, 4> levelOrder{1, 2, 3, 4};                               // level search order
  int totalScenes = 3;                                                      // scenes walked; the scene setup gives 12
};

}  // namespace lumora
