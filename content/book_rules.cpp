/*
 * Turns the raw cells and numbers of the book's tables into usable values: words without
 * punctuation, whole numbers, array indices and progress keys. Bad input gets a default instead of
 * an error. The functions need no order of calls; the three key functions share one helper over
 * arrays built on first use.
 */
#include "content/book_rules.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "content/book.hpp"

namespace lumora::content {

namespace {
// Keys are asked for many times a frame: the ones the book has are made once.
template <std::size_t N>
const std::string& numberedKey(const std::array<std::string, N>& made, int first, int n, std::string_view prefix,
                               std::string_view suffix) {
  // With first 1, level 3 returns made[2]. An n outside the array is written into a per-thread
  // string, so that reference keeps its text only until the next such call on the thread with the
  // same N.
  if (n >= first && n < first + static_cast<int>(N)) return made[static_cast<std::size_t>(n - first)];
  thread_local std::string other;
  other = std::string(prefix) + std::to_string(n) + std::string(suffix);
  return other;
}

template <std::size_t N>
std::array<std::string, N> makeKeys(int first, std::string_view prefix, std::string_view suffix) {
  std::array<std::string, N> keys;
  for (std::size_t k = 0; k < N; ++k)
    keys[k] = std::string(prefix) + std::to_string(first + static_cast<int>(k)) + std::string(suffix);
  return keys;
}
}  // namespace

std::string strippedWord(std::string_view word) {
  std::string out;
  for (char c : word)
    if (c != '\'' && c != ',' && c != ' ' && c != '.') out += c;
  return out;
}

int cellNumber(std::string_view cell) {
  int value = 0;
  const char* begin = cell.data();
  const char* end = begin + cell.size();
  // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // An empty, non-numeric or overflowing cell sets ec and so reads 0.
  return ec == std::errc() ? value : 0;
}

// lround takes halves away from zero: 1319.5 gives "1320".
std::string sentenceRowY(float phraseYpos) { return std::to_string(std::lround(phraseYpos)); }

bool isSentenceWordRow(std::string_view yCell, float phraseYpos) { return yCell == sentenceRowY(phraseYpos); }

std::size_t sceneIndex(int scene) { return static_cast<std::size_t>(std::clamp(scene, 0, kSceneCount - 1)); }
std::size_t entryIndex(int entry) { return static_cast<std::size_t>(std::clamp(entry, 0, kEntryRows - 1)); }

// Each pair is stored once but answers both ways: in scene 10, entry 2 gives 4 and entry 4 gives
// 2.
int twinOf(int scene, int entry) {
  for (const WordTwin& t : kWordTwins) {
    if (t.scene != scene) continue;
    if (t.entry == entry) return t.twin;
    if (t.twin == entry) return t.entry;
  }
  return -1;
}

constexpr int kLevels = 4;

const std::string& statusKey(int level) {
  static const auto kKeys = makeKeys<kLevels>(1, "Level", "_status");
  return numberedKey(kKeys, 1, level, "Level", "_status");
}

const std::string& managerKey(int level) {
  static const auto kKeys = makeKeys<kLevels>(1, "Level", "_scene_complete");
  return numberedKey(kKeys, 1, level, "Level", "_scene_complete");
}

const std::string& foundKey(int entry) {
  static const auto kKeys = makeKeys<kWordColumns>(0, "Answer_found_blue_", "");
  return numberedKey(kKeys, 0, entry, "Answer_found_blue_", "");
}

}  // namespace lumora::content
