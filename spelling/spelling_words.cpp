/*
 * Reads the current word out of the UI state afresh on each call, so the letters, the tile count
 * and the captions follow the entry and level chosen at that moment. The marker arithmetic below
 * touches no state.
 */
#include "spelling/spelling_words.hpp"

#include <algorithm>
#include <cmath>

namespace lumora::spelling {

const std::string& activityWord(const UI& ui) { return entryWord(ui, ui.spelling.gamescene_activity_no); }

int activityLength(const UI& ui) { return static_cast<int>(activityWord(ui).size()); }

// Four letters at level 4 make 4 + 3 = 7 tiles, which fills the seven-slot tile arrays.
int tileCount(const UI& ui) { return activityLength(ui) + (ui.shell.level_selection == 4 ? 3 : 0); }

// k must be below activityLength, since it indexes the word directly.
std::string wellCaption(const UI& ui, int k) {
  return ui.shell.level_selection <= 2 ? std::string(1, activityWord(ui)[static_cast<std::size_t>(k)]) : std::string();
}

Rect sentenceWordRect(const UI& ui) {
  const auto& row = ui.reading.wordRectarray[static_cast<std::size_t>(ui.reading.spellingTextcoord)];
  return {row[0], row[1], row[2], row[3]};
}

Vec4 asMarker(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
Rect asRect(const Vec4& m) { return {m.x, m.y, m.z, m.w}; }

Vec4 lerpMarker(const Vec4& a, const Vec4& b, float f) {
  // Written as a negation so that a NaN fraction also lands on b.
  if (!(f < 1)) return b;
  f = std::max(f, 0.0f);
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f};
}

float distance3(const Vec4& a, const Vec4& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

float distance4(const Vec4& a, const Vec4& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z) +
                   (a.w - b.w) * (a.w - b.w));
}

}  // namespace lumora::spelling
