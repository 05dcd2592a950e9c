// The learning log's lines, its damaged-line handling, its cap and its refusal of links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "learning/learning_log.hpp"
#include "platform/services/disk_files.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::learning {
namespace {

namespace fs = std::filesystem;
using lumora::testing::TempFolder;

// Checks the log from single lines up to files on disk. Events are formatted and parsed back, then
// whole texts with damaged lines are parsed, and last the log is appended to and read through
// `DiskFiles` in a temporary folder. Two files matter there, `learning.jsonl` and the older
// `learning.jsonl.1`. Most expected counts come from the text a test has just built, so they
// follow when a sample is added.
constexpr std::int64_t kNewYear = 1798761600000;  // 2027-01-01T00:00:00.000Z

// The event most tests share. Its time is 12,345 ms past the new year, so the seconds and the
// milliseconds both show in the text: 00:00:12.345.
LearningEvent spelled(std::string word, std::vector<RefusedDrop> refused = {}) {
  return {EventKind::WordSpelled, kNewYear + 12345, 2, 5, std::move(word), 7.5, std::move(refused), 1, 40.2};
}

TEST(LearningLog, EveryKindOfEventReadsBackAsWritten) {
  // One event of each kind, with the values used where something does not apply: level 0 for the
  // book, scene -1 for the book and for a whole level, and an empty word.
  const std::vector<LearningEvent> events = {
      spelled("cat", {{"b", "d"}, {"a", "a"}}),
      {EventKind::WordLeft, kNewYear, 4, 11, "frog", 3.1, {{"g", "o"}}, 0, 12},
      {EventKind::SceneFinished, kNewYear, 1, 0, "", 0, {}, 0, 80},
      {EventKind::LevelFinished, kNewYear, 3, -1, "", 0, {}, 0, 900.5},
      {EventKind::BookOpened, kNewYear, 0, -1, "", 0, {}, 0, 0},
      {EventKind::BookClosed, kNewYear + 999, 0, -1, "", 0, {}, 0, 1234.5},
  };
  for (const LearningEvent& event : events) {
    const std::string line = formatLine(event);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per event";
    // `parseLine` is given the line without its newline, so the last character is cut off first.
    const auto back = parseLine(line.substr(0, line.size() - 1));
    ASSERT_TRUE(back) << line;
    EXPECT_EQ(*back, event) << line;
  }
  // The round trip alone would pass if writer and reader changed together. This fixes the exact
  // text, with its keys in alphabetical order.
  EXPECT_EQ(formatLine(spelled("cat", {{"b", "d"}})),
            "{\"event\":\"wordSpelled\",\"hints\":1,\"level\":2,\"played\":40.2,\"refused\":[{\"tile\":\"b\","
            "\"well\":\"d\"}],\"scene\":5,\"seconds\":7.5,\"time\":\"2027-01-01T00:00:12.345Z\",\"word\":\"cat\"}\n");
}

TEST(LearningLog, TimesAreUtcWithMillisecondsAndOnlyThatShapeParses) {
  EXPECT_EQ(isoUtc(kNewYear + 1), "2027-01-01T00:00:00.001Z");
  // One millisecond before 1970 must round down to second -1 plus 999 ms. Division that truncates
  // toward zero would give second 0 and -1 ms.
  EXPECT_EQ(isoUtc(-1), "1969-12-31T23:59:59.999Z");
  // A time past what the system clock holds is written as the latest the log keeps, never wrapped.
  EXPECT_EQ(isoUtc(33355702880000), "2199-12-31T23:59:59.999Z");
  EXPECT_EQ(parseIsoUtc("2027-01-01T00:00:00.001Z"), kNewYear + 1);
  // Most of these break the shape or a field's range, such as month 13 or hour 24. The last two
  // are well formed and fail on the year alone.
  for (const char* bad : {"", "2027-01-01", "2027-13-01T00:00:00.000Z", "2027-01-01T24:00:00.000Z",
                          "2027-01-01T00:00:00.000", "2027-01-01T00:00:00.000Zjunk", "x027-01-01T00:00:00.000Z",
                          "3026-12-01T00:00:00.000Z", "1899-12-31T23:59:59.999Z"})
    EXPECT_FALSE(parseIsoUtc(bad)) << bad;
}

// Lines that are not the app's are skipped one by one; the lines around them still count.
TEST(LearningLog, DamagedLinesAreSkippedAndCounted) {
  const std::string good = formatLine(spelled("cat"));
  // The samples after the first five fail on values: levels end at 4, scenes at 11, and the time
  // played cannot be negative. The last one has a refused drop without its `well`, which costs the
  // whole line.
  const std::string damaged[] = {
      "not json",
      "[1,2]",
      R"({"time":"2027-01-01T00:00:00.000Z","event":"wordSpelled","played":1})",                  // no level
      R"({"time":"2027-01-01T00:00:00.000Z","event":"danced","played":1})",                        // unknown event
      R"({"time":"yesterday","event":"bookOpened","played":1})",                                   // no time
      R"({"time":"2027-01-01T00:00:00.000Z","event":"sceneFinished","level":5,"scene":0,"played":1})",
      R"({"time":"2027-01-01T00:00:00.000Z","event":"sceneFinished","level":1,"scene":12,"played":1})",
      R"({"time":"2027-01-01T00:00:00.000Z","event":"bookClosed","played":-3})",
      R"({"time":"2027-01-01T00:00:00.000Z","event":"wordLeft","level":1,"scene":0,"word":"cat","seconds":1,)"
      R"("refused":[{"tile":"b"}],"hints":0,"played":1})",
  };
  std::string text = good;
  // A good line follows each damaged one, so a parser that stopped or lost its place after an
  // error would come up short.
  for (const std::string& line : damaged) text += line + "\n" + good;
  text += good.substr(0, good.size() / 2);  // cut off by a stop in the middle of a write
  const LogRead read = parseLog(good, text);
  // Nine damaged samples give 11 events: one from the first text, one that opens the second, and
  // nine in between. The damaged count is 10, the nine and the half line at the end.
  EXPECT_EQ(read.events.size(), std::size(damaged) + 2);
  EXPECT_EQ(read.damagedLines, static_cast<int>(std::size(damaged)) + 1);
  for (const LearningEvent& event : read.events) EXPECT_EQ(event, spelled("cat"));
}

TEST(LearningLog, ReadingSaysOnceHowManyLinesItSkipped) {
  const TempFolder folder("learning");
  DiskFiles files(folder.path());
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the read.
  std::ofstream(folder / "learning.jsonl") << "junk\n" << formatLine(spelled("cat")) << "more junk\n";
  ::testing::internal::CaptureStderr();
  const LogRead read = readLearningLog(files, "");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(read.events.size(), 1u);
  // The two junk lines lie apart but share one message.
  EXPECT_EQ(said, "lumora: learning log: learning.jsonl: 2 damaged line(s) skipped\n");
}

// The log moves aside before it passes 1 MB, and a read gives the older file's events first.
TEST(LearningLog, TheLogIsCappedWithOneOlderFileReadFirst) {
  const TempFolder folder("learning");
  DiskFiles files(folder.path());
  // Made while the folder is still empty, so the move below depends on `append` seeing the file's
  // size at that time.
  LearningLog log(files, "");
  const std::string line = formatLine(spelled("cat"));
  {
    std::ofstream full(folder / "learning.jsonl");
    // Writes as many whole lines as fit under the cap. With a cap of 100 and lines of 30 bytes it
    // would stop at 90, since a fourth line would make 120.
    for (std::uintmax_t size = 0; size + line.size() <= kLogCap; size += line.size()) full << line;
  }
  std::ofstream(folder / "learning.jsonl.1") << "the oldest lines, gone at the next move\n";
  const std::uintmax_t before = fs::file_size(folder / "learning.jsonl");
  // "dog" is as long as "cat", so this line is exactly the one that no longer fits.
  ASSERT_TRUE(log.append(spelled("dog")));
  EXPECT_EQ(fs::file_size(folder / "learning.jsonl.1"), before);
  EXPECT_EQ(lumora::testing::fileText(folder / "learning.jsonl"), formatLine(spelled("dog")));

  const LogRead read = readLearningLog(files, "");
  // The placeholder text in the older file would count as damaged, so zero also shows that the
  // move replaced it.
  EXPECT_EQ(read.damagedLines, 0);
  ASSERT_EQ(read.events.size(), before / line.size() + 1);
  EXPECT_EQ(read.events.front().word, "cat");
  EXPECT_EQ(read.events.back().word, "dog");
}

// A link planted where the log lies is neither written through nor read.
TEST(LearningLog, ALinkInPlaceOfTheLogIsNeverFollowed) {
  const TempFolder folder("learning");
  const TempFolder elsewhere("learning-elsewhere");
  const fs::path target = elsewhere / "precious.txt";
  // The target holds a valid line on purpose: a read that followed the link would return an event
  // and fail the check below.
  std::ofstream(target) << formatLine(spelled("cat"));
  fs::create_symlink(target, folder / "learning.jsonl");
  DiskFiles files(folder.path());
  LearningLog log(files, "");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(log.append(spelled("dog")));
  // The second append is there for the count of messages at the end.
  EXPECT_FALSE(log.append(spelled("dog")));
  const LogRead read = readLearningLog(files, "");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lumora::testing::fileText(target), formatLine(spelled("cat")));
  EXPECT_TRUE(read.events.empty());
  EXPECT_NE(said.find("learning.jsonl is a symbolic link; the child's play is not logged"), std::string::npos) << said;
  EXPECT_NE(said.find("learning.jsonl is a symbolic link; it is left out of the figures"), std::string::npos) << said;
  // One line comes from the two appends together and one from the read.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << "a refused append is said once: " << said;
}

}  // namespace
}  // namespace lumora::learning
