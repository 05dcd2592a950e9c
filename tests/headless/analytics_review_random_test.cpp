// The analytics log's line format, the review stand-in's answers and the seeded random range.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/disk_files.hpp"
#include "platform/services/jsonl_analytics.hpp"
#include "platform/services/recording_review.hpp"
#include "platform/services/seeded_random.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora;

namespace {

using lumora::testing::fileText;

// Parsing throws on a malformed line, which fails the calling test. The check for a final newline
// makes sure that the last event's line was finished too.
std::vector<nlohmann::json> readLines(const Files& files) {
  std::string text;
  EXPECT_TRUE(files.read(JsonlAnalytics::kFileName, text, 1 << 20).ok());
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  return lines;
}

TEST(IsoUtc, MillisecondsAndUtc) {
  using namespace std::chrono;
  // The time before 1970 needs rounding down: -1 ms is second -1 plus 999 ms, whereas division
  // towards zero would give second 0 and a negative remainder. The last digits 007 check that the
  // milliseconds are padded to three places.
  const struct {
    std::int64_t millis;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1'700'000'000'123, "2023-11-14T22:13:20.123Z"},
      {951'782'400'007, "2000-02-29T00:00:00.007Z"},  // leap day
      {-1, "1969-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JsonlAnalytics::isoUtc(system_clock::time_point(milliseconds(c.millis))), c.text);
}

TEST(JsonlAnalytics, OneObjectPerEventWithNamePassedUnchanged) {
  const lumora::testing::TempFolder folder("analytics");
  DiskFiles files(folder.path());
  // The clock handed to the log refers to this variable, so it is declared first and outlives the
  // log.
  const auto fixed = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'123));
  JsonlAnalytics analytics(files, [&] { return fixed; });

  analytics.logEvent("Home_Screen", "Event", 1);
  analytics.logEvent("Cross_Sell Banner_Link", "Event", 1);  // the blank is part of the name
  analytics.logEvent("Level_2_Played", "Event", 1);

  const auto lines = readLines(files);
  ASSERT_EQ(lines.size(), 3u);
  // Parsed objects are compared, so the order of the keys in the line doesn't matter.
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"2023-11-14T22:13:20.123Z","name":"Home_Screen","params":{"Event":1}})"));
  EXPECT_EQ(lines[1]["name"], "Cross_Sell Banner_Link");
  EXPECT_EQ(lines[2]["name"], "Level_2_Played");
  for (const auto& line : lines) {
    // Exactly these three keys: nothing that could identify the device or the child.
    EXPECT_EQ(line.size(), 3u);
    EXPECT_EQ(line["params"], (nlohmann::json{{"Event", 1}}));
  }
}

TEST(JsonlAnalytics, ANameThatIsNotUtf8StillGivesAValidLine) {
  const lumora::testing::TempFolder folder("analytics");
  DiskFiles files(folder.path());
  JsonlAnalytics analytics(files);
  // The byte 0xff occurs in no UTF-8 text, and the JSON library by default throws when it has to
  // write one. The event must still be logged, whatever becomes of that byte, so the check covers
  // just the readable start of the name.
  analytics.logEvent(std::string("Bad\xff"), "Event", 1);
  const auto lines = readLines(files);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"].get<std::string>().rfind("Bad", 0), 0u);
}

// The log never passes 1 MB: the event that would take it past moves it to analytics.jsonl.1,
// replacing the older copy, and starts a new one.
TEST(JsonlAnalytics, TheLogIsRotatedAtOneMegabyteKeepingOneOlderFile) {
  const lumora::testing::TempFolder folder("analytics");
  DiskFiles files(folder.path());
  // A fixed time makes equal events equally long, on which the count of fitting lines below rests.
  JsonlAnalytics analytics(files, [] { return std::chrono::system_clock::time_point(); });
  const fs::path log = folder / "analytics.jsonl", older = folder / "analytics.jsonl.1";
  std::ofstream(older) << "the oldest events\n";
  // Ten bytes of room are too few for an event line, so the first event already has to rotate. The
  // text isn't JSON, which shows that the old log is moved as it stands.
  const std::string almostFull(JsonlAnalytics::kMaxFileBytes - 10, 'x');
  std::ofstream(log) << almostFull;

  ::testing::internal::CaptureStderr();
  analytics.logEvent("Home_Screen", "Event", 1);
  EXPECT_EQ(fileText(older), almostFull) << "the full log is kept one generation back";
  const std::string oneLine = fileText(log);
  EXPECT_EQ(nlohmann::json::parse(oneLine)["name"], "Home_Screen");

  // Fill the new log exactly to the cap: no rotation yet; one more event rotates it.
  const std::size_t perLine = oneLine.size();
  // The division rounds down to whole lines: with a cap of 1000 and lines of 80 bytes, 12 lines
  // make 960 and a 13th would make 1040.
  const std::size_t fitting = JsonlAnalytics::kMaxFileBytes / perLine;
  // Counts from 1 because the new log already holds the event that caused the rotation.
  for (std::size_t i = 1; i < fitting; ++i) analytics.logEvent("Home_Screen", "Event", 1);
  EXPECT_EQ(fs::file_size(log), fitting * perLine);
  EXPECT_EQ(fileText(older), almostFull);
  // Another name, so that the check of the new log can tell this event from those moved aside.
  analytics.logEvent("Options_Screen", "Event", 1);
  EXPECT_EQ(fs::file_size(older), fitting * perLine);
  EXPECT_LE(fs::file_size(older), JsonlAnalytics::kMaxFileBytes);
  EXPECT_EQ(nlohmann::json::parse(fileText(log))["name"], "Options_Screen");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  // The full listing also shows that rotating leaves no temporary file and no second older copy.
  EXPECT_EQ(left, (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
}

// A folder that refuses events (here: names taken by folders) is said once, not once an event;
// once events are recorded again, a new refusal is said again.
TEST(JsonlAnalytics, RefusedEventsAndRotationsAreSaidOnce) {
  const lumora::testing::TempFolder folder("analytics");
  DiskFiles files(folder.path());
  JsonlAnalytics analytics(files);
  const fs::path log = folder / "analytics.jsonl";
  const auto linesOf = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };

  // A folder with the log's name makes each attempt to open the log fail.
  fs::create_directory(log);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) analytics.logEvent("Home_Screen", "Event", 1);
  fs::remove(log);
  // With the folder gone this event is recorded, which ends the first run of refusals and lets the
  // next one be reported again.
  analytics.logEvent("Home_Screen", "Event", 1);
  fs::rename(log, folder / "recorded");
  fs::create_directory(log);
  analytics.logEvent("Home_Screen", "Event", 1);
  std::string said = ::testing::internal::GetCapturedStderr();
  // One line for the first three refusals and one for the refusal after the recorded event.
  EXPECT_EQ(linesOf(said), 2) << said;
  EXPECT_NE(said.find("lumora: analytics: analytics.jsonl cannot be opened: Is a directory; events are not recorded"),
            std::string::npos)
      << said;
  // The four refused events are dropped, not kept for later: the file holds just the one logged
  // between the two folders.
  EXPECT_EQ(linesOf(fileText(folder / "recorded")), 1);

  // A full log that cannot be moved aside drops its older half instead, with one line, and so
  // never passes the cap however many events follow.
  fs::remove(log);
  // A folder can't be replaced by a file, so from here on the rotation fails.
  fs::create_directory(folder / "analytics.jsonl.1");
  std::string full;
  // Stops less than 100 bytes below the cap, and a line here is far shorter than 100 bytes, so the
  // log begins within its limit but has room for one event at most.
  for (int i = 0; full.size() < JsonlAnalytics::kMaxFileBytes - 100; ++i) full += "{\"old\":" + std::to_string(i) + "}\n";
  std::ofstream(log) << full;
  ::testing::internal::CaptureStderr();
  // An event takes at least 78 bytes, so 30,000 of them come to more than 2.3 MB. The older half
  // thus has to be dropped several times, yet the message may appear once.
  for (int i = 0; i < 30000; ++i) {
    analytics.logEvent("Home_Screen", "Event", 1);
    ASSERT_LE(fs::file_size(log), JsonlAnalytics::kMaxFileBytes) << "event " << i;
  }
  said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesOf(said), 1) << said;
  EXPECT_NE(said.find("cannot be renamed over analytics.jsonl.1: it is not a regular file; its older half is dropped "
                      "instead, to keep it under 1 MB"),
            std::string::npos)
      << said;
  const std::string kept = fileText(log);
  EXPECT_EQ(kept.find("{\"old\":0}"), std::string::npos) << "the oldest lines went";
  std::istringstream lines(kept);
  // Parsing without exceptions marks a bad line as discarded. A cut in the middle of a line would
  // leave such a fragment at the start, so the older half must end at a line break.
  for (std::string line; std::getline(lines, line);) ASSERT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
  EXPECT_TRUE(fs::is_directory(folder / "analytics.jsonl.1"));
}

TEST(RecordingReview, AnswersOnALaterFrameAsTheStoreWould) {
  RecordingReview review;
  auto manager = review.createManager();
  const auto request = manager->requestReviewFlow();
  EXPECT_FALSE(request.ready()) << "the answer must not arrive inside the call";
  // Requests wait until this call, which plays the part of a later frame. The request object held
  // here sees the answer, so it shares its state with the service.
  review.completeDue();
  ASSERT_TRUE(request.ready());
  EXPECT_TRUE(request.value().ok);
  EXPECT_NE(request.value().info.id, 0);

  const auto launch = manager->launchReviewFlow(request.value().info);
  EXPECT_FALSE(launch.ready());
  review.completeDue();
  ASSERT_TRUE(launch.ready());
  EXPECT_TRUE(launch.value().ok);

  // A second manager's request gets a fresh review info.
  auto again = review.createManager()->requestReviewFlow();
  // The second manager was a temporary and is gone by now; its request is answered all the same.
  review.completeDue();
  EXPECT_NE(again.value().info.id, request.value().info.id);

  EXPECT_EQ(review.record().managers, 2);
  EXPECT_EQ(review.record().requests, 2);
  // The launch is recorded with the id it was given, and the second request, never launched, adds
  // nothing.
  EXPECT_EQ(review.record().launches, std::vector<long>{request.value().info.id});
}

TEST(RecordingReview, FailingRequestsAnswerWithAnErrorCode) {
  RecordingReview review;
  review.setFailRequests(true);
  const auto request = review.createManager()->requestReviewFlow();
  review.completeDue();
  // A failure also arrives through completeDue(): the request becomes ready, and ok tells the
  // outcome. Callers therefore have to check both.
  ASSERT_TRUE(request.ready());
  EXPECT_FALSE(request.value().ok);
  EXPECT_EQ(request.value().errorCode, RecordingReview::kRequestFailedCode);
  EXPECT_EQ(review.record().requests, 1);
  EXPECT_TRUE(review.record().launches.empty());
}

TEST(RecordingReview, AManagerMayOutliveTheService) {
  std::shared_ptr<ReviewManager> manager;
  {
    // The service ends with this block while its manager lives on, so the manager may not reach
    // its records through the service.
    RecordingReview review;
    manager = review.createManager();
  }
  const auto request = manager->requestReviewFlow();  // recorded in the shared book, never answered
  EXPECT_FALSE(request.ready());
}

TEST(SeededRandom, StaysInRangeAndReachesBothEnds) {
  SeededRandom random(7);
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i) {
    // The upper end is left out: the possible values are -2, -1, 0, 1 and 2.
    const int value = random.range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    ++seen[value];
  }
  EXPECT_EQ(seen.size(), 5u);
  // 4000 draws over five values average 800 each with a spread of about 25, so 600 leaves wide
  // room, and the fixed seed gives the same counts in each run.
  for (const auto& [value, count] : seen) EXPECT_GT(count, 600) << value;  // about 800 each
}

TEST(SeededRandom, EmptyRangeGivesItsStartAndTheSeedRepeats) {
  SeededRandom random(1);
  EXPECT_EQ(random.range(5, 5), 5);
  // A reversed range is treated as an empty one and gives its first argument; the range from 4 to
  // 5 holds the single value 4.
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.range(4, 5), 4);

  SeededRandom a(42), b(42), c(43);
  std::vector<int> runA, runB, runC;
  for (int i = 0; i < 20; ++i) {
    // The three generators take turns, so equal runs from a and b also show that they share no
    // state.
    runA.push_back(a.range(0, 1000));
    runB.push_back(b.range(0, 1000));
    runC.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(runA, runB);
  EXPECT_NE(runA, runC);
}

}  // namespace
