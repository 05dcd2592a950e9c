/*
 * Turns a child's events and saved marks into figures: one pass over the events gathers the
 * counts, and a second groups them into sessions for the minutes. Instants become local day
 * numbers first, so the week and the chart are plain integer ranges, and a day becomes text only
 * for display. The events must come in the order they were written, because sessions are found
 * from the openings and closings as they pass.
 */
#include "learning_figures.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <set>

namespace lumora::learning {

namespace {

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian calendar).
int daysFromCivil(int y, int m, int d) {
  // January and February count as the end of the year before, so the leap day falls last and
  // shifts no later month.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the shifted year is 1969, so era is 4, yoe 369, doy 306 and doe 135080; 584388
  // + 135080 - 719468 gives day 0.
  return era * 146097 + doe - 719468;
}

void civilFromDays(int z, int& y, int& m, int& d) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // Taking the leap days out of doe first keeps the division by 365 from running into the next
  // year late in an era.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y = yoe + era * 400 + (m <= 2);
}

// The seconds of play of each session, by the local day it began on. A session runs from one
// opening of the book to its closing; one that was never closed (the app was stopped) counts up
// to its last event. Events before any opening (its line was lost) make a session of their own.
std::map<int, double> secondsPerDay(const std::vector<LearningEvent>& events) {
  std::map<int, double> perDay;
  std::optional<int> sessionDay;
  double longest = 0;
  const auto finish = [&] {
    if (sessionDay) perDay[*sessionDay] += longest;
    sessionDay.reset();
    longest = 0;
  };
  for (const LearningEvent& event : events) {
    if (event.kind == EventKind::BookOpened) finish();
    // The first event fixes the day, so a session that runs past midnight counts wholly for the
    // day it began on.
    if (!sessionDay) sessionDay = localDay(event.timeMs);
    // "played" is a running total since the opening, so the largest is taken, not the sum: 30, 95
    // and 120 make 120 seconds.
    longest = std::max(longest, event.played);
    if (event.kind == EventKind::BookClosed) finish();
  }
  finish();
  return perDay;
}

template <class Item, class Less>
std::vector<Item> mostFirst(std::vector<Item> items, Less less) {
  std::sort(items.begin(), items.end(), less);
  if (items.size() > kListLength) items.resize(kListLength);
  return items;
}

}  // namespace

int localDay(std::int64_t timeMs) {
  // Rounds down before 1970 too: -1 ms becomes second -1, where plain division would give 0.
  const auto seconds = static_cast<std::time_t>(timeMs >= 0 ? timeMs / 1000 : (timeMs - 999) / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string dayText(int day) {
  int y = 0, m = 0, d = 0;
  civilFromDays(day, y, m, d);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

LearningFigures computeFigures(const std::vector<LearningEvent>& events, const ProgressMarks& marks, std::int64_t nowMs) {
  LearningFigures figures;
  const int today = localDay(nowMs);

  std::set<std::pair<int, int>> finishedOnce;
  std::map<std::string, int> refusedPerWord;
  std::map<std::pair<std::string, std::string>, int> pairs;
  for (const LearningEvent& event : events) {
    switch (event.kind) {
      case EventKind::SceneFinished:
        finishedOnce.insert({event.level, event.scene});
        break;
      case EventKind::WordSpelled:
        // With today as day 100 this takes days 94 to 100; an event dated later than today is not
        // counted.
        if (const int day = localDay(event.timeMs); day <= today && day > today - kWeekDays) ++figures.wordsThisWeek;
        // A spelled word's refused drops count just like those of a word left unfinished.
        [[fallthrough]];
      case EventKind::WordLeft:
        if (!event.refused.empty()) refusedPerWord[event.word] += static_cast<int>(event.refused.size());
        for (const RefusedDrop& drop : event.refused)
          if (drop.tile != drop.well) ++pairs[{drop.tile, drop.well}];
        break;
      default:
        break;
    }
  }

  for (int level = 0; level < kLevels; ++level)
    for (int scene = 0; scene < kScenes; ++scene) {
      SceneMark& mark = figures.grid[static_cast<std::size_t>(level)][static_cast<std::size_t>(scene)];
      // A saved mark wins over the log. The log counts levels from 1 and the grid from 0, hence
      // the level + 1 below.
      if (marks[static_cast<std::size_t>(level)][static_cast<std::size_t>(scene)] == 1)
        mark = SceneMark::Done;
      else if (finishedOnce.contains({level + 1, scene}))
        mark = SceneMark::DoneBefore;
    }

  std::vector<WordCount> words;
  for (const auto& [word, count] : refusedPerWord) words.push_back({word, count});
  // Equal counts fall back to the alphabet, so which words make the cut does not vary between
  // runs.
  figures.hardestWords = mostFirst(std::move(words), [](const WordCount& a, const WordCount& b) {
    return a.refusedDrops != b.refusedDrops ? a.refusedDrops > b.refusedDrops : a.word < b.word;
  });
  std::vector<LetterPair> letterPairs;
  for (const auto& [pair, times] : pairs) letterPairs.push_back({pair.first, pair.second, times});
  figures.confusedPairs = mostFirst(std::move(letterPairs), [](const LetterPair& a, const LetterPair& b) {
    if (a.times != b.times) return a.times > b.times;
    return a.tile != b.tile ? a.tile < b.tile : a.well < b.well;
  });

  const std::map<int, double> played = secondsPerDay(events);
  for (int i = 0; i < kChartDays; ++i) {
    // Runs from today - 13 at i = 0 to today at i = 13; a day without play keeps its date and 0
    // minutes.
    const int day = today - (kChartDays - 1) + i;
    figures.days[static_cast<std::size_t>(i)] = dayText(day);
    if (const auto it = played.find(day); it != played.end())
      figures.minutesPerDay[static_cast<std::size_t>(i)] = it->second / 60;
  }
  return figures;
}

}  // namespace lumora::learning
