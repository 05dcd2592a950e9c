// The figures of the progress view, from small logs whose answer can be counted by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "learning/learning_figures.hpp"

namespace lumora::learning {
namespace {

constexpr std::int64_t kDay = 24 * 3600 * 1000;
constexpr std::int64_t kNow = 1798761600000 + 15 * 3600 * 1000;  // 2027-01-01, 15:00 UTC

class LearningFigures : public ::testing::Test {
 protected:
  // Days are local dates: the figures are checked in one fixed zone.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
};

LearningEvent word(EventKind kind, std::int64_t time, std::string text, std::vector<RefusedDrop> refused = {}) {
  return {kind, time, 1, 0, std::move(text), 5, std::move(refused), 0, 0};
}
LearningEvent book(EventKind kind, std::int64_t time, double played) {
  return {kind, time, 0, -1, "", 0, {}, 0, played};
}
LearningEvent at(LearningEvent event, double played) {
  event.played = played;
  return event;
}

TEST_F(LearningFigures, TheGridTellsDoneNowFromDoneBeforeAndReplayedSince) {
  ProgressMarks marks{};
  marks[0][0] = 1;  // finished and saved
  marks[0][1] = 2;  // an odd value in the file: not finished
  marks[3][11] = 1;
  const std::vector<LearningEvent> events = {
      {EventKind::SceneFinished, kNow, 1, 0, "", 0, {}, 0, 0},
      {EventKind::SceneFinished, kNow, 2, 4, "", 0, {}, 0, 0},  // its mark was cleared by a replay
      {EventKind::SceneFinished, kNow, 1, 1, "", 0, {}, 0, 0},
  };
  const auto figures = computeFigures(events, marks, kNow);
  EXPECT_EQ(figures.grid[0][0], SceneMark::Done);
  EXPECT_EQ(figures.grid[0][1], SceneMark::DoneBefore);
  EXPECT_EQ(figures.grid[1][4], SceneMark::DoneBefore);
  EXPECT_EQ(figures.grid[3][11], SceneMark::Done) << "a saved mark counts without a line in the log";
  EXPECT_EQ(figures.grid[2][0], SceneMark::NotDone);
}

TEST_F(LearningFigures, TheWeekIsTodayAndTheSixDaysBefore) {
  const std::vector<LearningEvent> events = {
      word(EventKind::WordSpelled, kNow - 7 * kDay, "old"),
      word(EventKind::WordSpelled, kNow - 6 * kDay - 14 * 3600 * 1000, "six days ago, early"),
      word(EventKind::WordSpelled, kNow, "today"),
      word(EventKind::WordSpelled, kNow, "today again"),
      word(EventKind::WordLeft, kNow, "left unfinished"),
      word(EventKind::WordSpelled, kNow + kDay, "a clock set wrong"),
  };
  EXPECT_EQ(computeFigures(events, {}, kNow).wordsThisWeek, 3);
}

TEST_F(LearningFigures, HardestWordsAndConfusedLettersCountEveryRefusedDrop) {
  const std::vector<LearningEvent> events = {
      word(EventKind::WordSpelled, kNow, "bed", {{"d", "b"}, {"b", "d"}, {"d", "b"}}),
      word(EventKind::WordLeft, kNow, "bed", {{"d", "b"}}),  // an unfinished try counts too
      word(EventKind::WordSpelled, kNow, "cat", {{"t", "t"}}),  // refused by the order rule: no confusion
      word(EventKind::WordSpelled, kNow, "dog", {{"g", "o"}, {"o", "g"}}),
      word(EventKind::WordSpelled, kNow, "ant", {{"n", "a"}, {"t", "n"}}),
      word(EventKind::WordSpelled, kNow, "sun", {{"s", "u"}}),
      word(EventKind::WordSpelled, kNow, "hen", {{"h", "e"}}),
      word(EventKind::WordSpelled, kNow, "pig", {{"p", "i"}}),
      word(EventKind::WordSpelled, kNow, "fox"),
  };
  const auto figures = computeFigures(events, {}, kNow);
  EXPECT_EQ(figures.hardestWords,
            (std::vector<WordCount>{{"bed", 4}, {"ant", 2}, {"dog", 2}, {"cat", 1}, {"hen", 1}}));
  EXPECT_EQ(figures.confusedPairs, (std::vector<LetterPair>{
                                       {"d", "b", 3}, {"b", "d", 1}, {"g", "o", 1}, {"h", "e", 1}, {"n", "a", 1}}));
}

// Minutes are the seconds of play of each opening of the book, on the day it was opened.
TEST_F(LearningFigures, MinutesPerDayAddTheSessionsOfEachDay) {
  const std::int64_t today = kNow - 3600 * 1000, yesterday = kNow - kDay, longAgo = kNow - 20 * kDay;
  const std::vector<LearningEvent> events = {
      book(EventKind::BookOpened, longAgo, 0),
      book(EventKind::BookClosed, longAgo, 600),  // outside the fourteen days
      book(EventKind::BookOpened, yesterday, 0),
      at(word(EventKind::WordSpelled, yesterday, "cat"), 30),
      book(EventKind::BookClosed, yesterday, 90),
      book(EventKind::BookOpened, yesterday, 0),
      at(word(EventKind::WordSpelled, yesterday, "dog"), 150),  // stopped without closing
      book(EventKind::BookOpened, today, 0),
      book(EventKind::BookClosed, today, 300),
      at(word(EventKind::WordSpelled, today, "sun"), 60),  // its opening was lost: a session of its own
  };
  const auto figures = computeFigures(events, {}, kNow);
  EXPECT_EQ(figures.days.front(), "2026-12-19");
  EXPECT_EQ(figures.days.back(), "2027-01-01");
  EXPECT_DOUBLE_EQ(figures.minutesPerDay[13], 6.0);
  EXPECT_DOUBLE_EQ(figures.minutesPerDay[12], 4.0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(figures.minutesPerDay[static_cast<std::size_t>(i)], 0) << i;
}

TEST_F(LearningFigures, AnEmptyLogGivesEmptyFigures) {
  const auto figures = computeFigures({}, {}, kNow);
  EXPECT_EQ(figures.wordsThisWeek, 0);
  EXPECT_TRUE(figures.hardestWords.empty());
  EXPECT_TRUE(figures.confusedPairs.empty());
  for (const auto& level : figures.grid)
    for (SceneMark mark : level) EXPECT_EQ(mark, SceneMark::NotDone);
}

}  // namespace
}  // namespace lumora::learning
