// The figures a grown-up sees of one child, worked out from the child's learning log and saved
// marks: the 4 x 12 grid of scenes (done now, or done before and replayed since), the words spelled
// this week, the words with the most refused drops, the letters most often dropped on the wrong
// well, and the minutes played on each of the last fourteen days. The progress view draws them and
// the report writes the same figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "learning_log.hpp"

namespace lumora::learning {

inline constexpr int kLevels = 4;
inline constexpr int kScenes = 12;
inline constexpr int kChartDays = 14;
inline constexpr int kWeekDays = 7;
inline constexpr std::size_t kListLength = 5;

enum class SceneMark {
  NotDone,
  Done,        // finished, and its mark is saved now
  DoneBefore,  // finished once, but entered again since (entering a scene clears its mark)
};

// The child's saved marks: [level - 1][scene], 1 for a finished scene.
using ProgressMarks = std::array<std::array<int, kScenes>, kLevels>;

struct WordCount {
  std::string word;
  int refusedDrops = 0;
  bool operator==(const WordCount&) const = default;
};

struct LetterPair {
  std::string tile;  // the letter on the tile
  std::string well;  // the letter of the well it was refused from
  int times = 0;
  bool operator==(const LetterPair&) const = default;
};

struct LearningFigures {
  std::array<std::array<SceneMark, kScenes>, kLevels> grid{};
  int wordsThisWeek = 0;                  // words spelled today and on the six days before
  std::vector<WordCount> hardestWords;    // most refused drops first, at most five
  std::vector<LetterPair> confusedPairs;  // most often first, at most five; a tile on a well of its own letter is no confusion
  std::array<double, kChartDays> minutesPerDay{};  // the oldest day first, today last
  std::array<std::string, kChartDays> days;        // "2027-01-01", the local dates of minutesPerDay
  bool operator==(const LearningFigures&) const = default;
};

// `nowMs` is the wall clock (milliseconds since 1970); days are the device's local dates.
LearningFigures computeFigures(const std::vector<LearningEvent>& events, const ProgressMarks& marks, std::int64_t nowMs);

// The local date of an instant as a day number (days since 1970-01-01) and as "YYYY-MM-DD".
int localDay(std::int64_t timeMs);
std::string dayText(int day);

}  // namespace lumora::learning
