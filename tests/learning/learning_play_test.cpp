// What the spelling activity tells the learning log, played with the finger on the pack this build
// made: the refused drops of a word with the letters of the tile and the well, the time from the
// opening to the last drop, a word left by the back key or by the way home, each written once.
#include <cmath>

#include "learning/learning_log.hpp"
#include "tests/spelling/spelling_fixture.hpp"

namespace lumora::testing {
namespace {

using learning::EventKind;
using learning::RefusedDrop;

class LearningOfASpelling : public SpellingTest {
 protected:
  std::vector<learning::LearningEvent> logged() {
    const learning::LogRead read = learning::readLearningLog(harness().platform().files, "");
    EXPECT_EQ(read.damagedLines, 0);
    return read.events;
  }
  double now() { return harness().platform().clock.now(); }
};

TEST_F(LearningOfASpelling, TheSpelledWordCarriesItsRefusedDropsAndTheTimeToItsLastDrop) {
  open(1, 1, 2);  // "cat" at level 2
  ASSERT_EQ(word(), "cat");
  const double opened = ui().learning.wordOpenedAt;
  EXPECT_LE(opened, now());
  place(1, 1);                                                // "a" on its own well before "c": the order refuses it
  drag(1, {(well(0).x + well(1).x) / 2, well(1).y});          // "a" over the wells of "c" and "a": a mismatch
  wait(0.1);
  drag(2, {well(0).x + 7, well(0).y});                        // "t" on the well of "c"
  wait(2);
  place(0, 0);
  place(1, 1);
  const double lastDrop = now();
  place(2, 2);
  const double landed = now();

  const auto events = logged();
  ASSERT_EQ(events.size(), 1u);
  const learning::LearningEvent& spelled = events[0];
  EXPECT_EQ(spelled.kind, EventKind::WordSpelled);
  EXPECT_EQ(spelled.word, "cat");
  EXPECT_EQ(spelled.level, 2);
  EXPECT_EQ(spelled.scene, 1);
  EXPECT_EQ(spelled.refused, (std::vector<RefusedDrop>{{"a", "a"}, {"a", "c"}, {"t", "c"}}));
  EXPECT_GE(spelled.seconds, lastDrop - opened - 0.05);
  EXPECT_LE(spelled.seconds, landed - opened + 0.05);

  // Its reading and the way back to the page add nothing.
  wait(6);
  EXPECT_EQ(logged().size(), 1u);
}

TEST_F(LearningOfASpelling, AWordLeftIsWrittenOnceByTheBackKeyOrTheWayHome) {
  open(1, 1, 1);
  ui().noteBookOpened();
  drag(2, {well(0).x + 7, well(0).y});  // "t" on the well of "c"
  wait(0.1);
  harness().back();
  open(1);
  drag(0, {well(1).x + 7, well(1).y});  // "c" on the well of "a"
  wait(0.1);
  ui().hitHome();
  harness().back();  // home: nothing more to leave
  const auto events = logged();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, EventKind::BookOpened);
  EXPECT_EQ(events[1].kind, EventKind::WordLeft);
  EXPECT_EQ(events[1].refused, (std::vector<RefusedDrop>{{"t", "c"}}));
  EXPECT_EQ(events[2].kind, EventKind::WordLeft);
  EXPECT_EQ(events[2].refused, (std::vector<RefusedDrop>{{"c", "a"}}));
  EXPECT_EQ(events[3].kind, EventKind::BookClosed);
  EXPECT_GT(events[3].played, events[1].played);
  EXPECT_FALSE(ui().learning.bookOpen);
}

// A hint wiggles an object after five idle seconds; the word of that object, spelled next, says so.
TEST_F(LearningOfASpelling, TheHintsShownForAWordGoWithIt) {
  enterScene(1, 1);
  wait(5.2);
  ASSERT_TRUE(ui().reading.wiggle);
  const int hinted = ui().reading.wiggleObject;
  ASSERT_GE(hinted, 0);
  ASSERT_LT(hinted, requiredEntries(1, 1));
  open(hinted);
  spell();
  const auto events = logged();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].word, word());
  EXPECT_EQ(events[0].hints, 1);
}

// The progress view put up by setting the screen alone, as the control mode can, is drawn with the
// figures of the child playing now: its chart's days are dates, not empty (an empty date made the
// chart's day label throw out of the frame).
TEST_F(LearningOfASpelling, TheProgressViewPutUpWithoutOpeningItIsDrawnWithItsFigures) {
  open(1, 1, 2);
  harness().set("currentScreenName", "ProgressView");
  harness().waitSeconds(0.5);
  EXPECT_EQ(ui().shell.currentScreenName, "ProgressView");
  EXPECT_EQ(ui().learning.progressChild, 1);
  for (const std::string& day : ui().learning.progressFigures.days) EXPECT_EQ(day.size(), 10u) << day;
}

}  // namespace
}  // namespace lumora::testing
