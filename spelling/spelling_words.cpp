#include "spelling/spelling_words.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumora::spelling {

namespace {
int parseInt(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
}  // namespace

float now(const UI& ui) { return static_cast<float>(ui.platform.clock.now()); }

const std::string& entryWord(const UI& ui, int entry) {
  return ui.book.gamescene_points[static_cast<std::size_t>(ui.shell.currentGameNo)][static_cast<std::size_t>(entry)][0];
}

const std::string& activityWord(const UI& ui) { return entryWord(ui, ui.spelling.gamescene_activity_no); }

int activityLength(const UI& ui) { return static_cast<int>(activityWord(ui).size()); }

int tileCount(const UI& ui) { return activityLength(ui) + (ui.shell.level_selection == 4 ? 3 : 0); }

bool isSentenceWordEntry(const UI& ui, int entry) {
  const auto& row = ui.book.gamescene_points[static_cast<std::size_t>(ui.shell.currentGameNo)][static_cast<std::size_t>(entry)];
  return row[2] == std::to_string(static_cast<int>(ui.reading.phraseYpos));
}

Rect entryRect(const UI& ui, int entry) {
  const auto& row = ui.book.gamescene_points[static_cast<std::size_t>(ui.shell.currentGameNo)][static_cast<std::size_t>(entry)];
  return {static_cast<float>(parseInt(row[1])), static_cast<float>(parseInt(row[2])),
          static_cast<float>(parseInt(row[3])), static_cast<float>(parseInt(row[4]))};
}

Rect sentenceWordRect(const UI& ui) {
  const auto& row = ui.reading.wordRectarray[static_cast<std::size_t>(ui.reading.spellingTextcoord)];
  return {row[0], row[1], row[2], row[3]};
}

int& foundCount(UI& ui, int entry) { return ui.reading.dictionary["Answer_found_blue_" + std::to_string(entry)]; }

int foundCount(const UI& ui, int entry) {
  auto it = ui.reading.dictionary.find("Answer_found_blue_" + std::to_string(entry));
  return it == ui.reading.dictionary.end() ? 0 : it->second;
}

int twinOf(int scene, int entry) {
  if (scene == 6 && (entry == 2 || entry == 3)) return 5 - entry;
  if (scene == 10 && (entry == 2 || entry == 4)) return 6 - entry;
  if (scene == 10 && (entry == 3 || entry == 5)) return 8 - entry;
  return -1;
}

Vec4 asMarker(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
Rect asRect(const Vec4& m) { return {m.x, m.y, m.z, m.w}; }

Vec4 lerpMarker(const Vec4& a, const Vec4& b, float f) {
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
