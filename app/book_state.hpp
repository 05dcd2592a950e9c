// The book as the app holds it: copied from content/book.hpp at construction, so a test can
// change a scene's words and rectangles by name (describe_app.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace lumora {

struct BookState {
  std::array<std::string, 12> thumbnail_array;                              // scene keys
  std::array<std::array<std::string, 7>, 12> gamescene_text;                // sentence words, "" after the last
  std::array<std::array<std::array<std::string, 5>, 6>, 12> gamescene_points;  // word, x, y, w, h as text
  std::array<int, 12> wordinscene_count{};                                  // required entries per scene at this level
  std::array<std::array<float, 8>, 12> gamescene_text_audio{};              // word onsets, then the phrase end
  int totalScenes = 3;                                                      // scenes walked; the scene setup gives 12

  // Where an entry now stands, as the sentence strip lays out a word or the picture's jump leaves
  // it: x, y, w, h in its text columns (whole units, read back by an integer parse).
  void placeEntry(int scene, int entry, std::array<std::string, 4> xywh) {
    auto& row = gamescene_points[static_cast<std::size_t>(std::clamp(scene, 0, 11))][static_cast<std::size_t>(std::clamp(entry, 0, 5))];
    for (std::size_t c = 0; c < xywh.size(); ++c) row[c + 1] = std::move(xywh[c]);
  }
};

}  // namespace lumora
