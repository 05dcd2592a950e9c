// The monkey's checks themselves, on states and progress files made up here: each invariant that
// a clean run reports must be one that a broken program would fail.
#include <gtest/gtest.h>

#include <fstream>

#include "app/registry.hpp"
#include "tests/e2e/monkey.hpp"
#include "tests/support/temp_folder.hpp"

using namespace lumora::e2e::monkey;
using nlohmann::json;

namespace {

// Each test starts from one consistent pair, a state and the progress file that matches it. It
// then breaks one side, or builds its own states, and looks at the kind of failure that comes
// back. The data folder is shared by the fixture and the invariants under test, so whatever a test
// writes there is what the next check reads.
class MonkeyInvariants : public ::testing::Test {
 protected:
  // A state as the program answers the checks' command after a fresh start, with the progress
  // file that goes with it.
  void SetUp() override {
    json saved = json::object();
    for (int level = 1; level <= 4; ++level) saved["Level" + std::to_string(level) + "_scene_complete"] = json(std::vector<int>(12, 0));
    saved["Level2_scene_complete"][5] = 1;
    state = {{"currentScreenName", "Home"}, {"playmore", false}, {"parentgate_no", 0}, {"levelManager", saved},
             {"_missing", json::array()}, {"_damaged", json::array()}};
    // This must follow the assignment of state, which replaces the whole object. Each ranged field
    // has to be present, since check() fails a state that lacks one, and its lowest allowed value
    // counts as inside the range.
    for (const auto& [name, row] : lumora::UiRegistry::instance().fields())
      if (row.bounds) state[name] = row.bounds->low;
    writeProgress(progressText(18));
  }

  // 48 lines of 0 with a 1 on line `one` (1-based).
  static std::string progressText(int one) {
    std::string text;
    for (int line = 1; line <= 48; ++line) text += line == one ? "1\n" : "0\n";
    return text;
  }
  // The stream is a temporary, so the file is closed and complete before the next statement reads
  // it. An earlier file is overwritten, not appended to.
  void writeProgress(const std::string& text) { std::ofstream(root / "myDB.txt", std::ios::binary) << text; }

  // Declared before invariants, whose initializer takes the folder's path.
  const lumora::testing::TempFolder root{"e2e-monkey-invariants"};
  const Invariants invariants{root.path()};
  json state;
};

TEST_F(MonkeyInvariants, ACleanStatePasses) {
  // The message dereferences the optional, which is fine because gtest evaluates it only when the
  // expectation fails.
  for (const auto& failure : {invariants.check(state), invariants.checkSavedTable(state)})
    EXPECT_FALSE(failure) << failure->kind << ": " << failure->detail;
  EXPECT_NE(invariants.stateCommand().find(" currentGameNo"), std::string::npos) << "ranged fields are read";
}

TEST_F(MonkeyInvariants, EachBrokenStateIsNamed) {
  const struct {
    const char* field;
    json value;
    const char* kind;
  } cases[] = {
      {"currentGameNo", 12, "range currentGameNo"},
      {"level_selection", 5, "range level_selection"},
      {"parentgate_no", 9, "range parentgate_no"},
      {"parentgate_no", -1, "range parentgate_no"},
      {"currentScreenName", "Nowhere", "screen name"},
      {"_missing", json::array({"UI/home/logo"}), "missing resource"},
      {"_damaged", json::array({{{"path", "UI/home/logo.png"}, {"problem", "is not a PNG picture"}}}), "damaged resource"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // A fresh copy for every case keeps one broken field at a time; check() returns a single
    // failure, so a leftover one could hide the one expected.
    json broken = state;
    broken[c.field] = c.value;
    const auto failure = invariants.check(broken);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, c.kind) << failure->detail;
  }
  json without = state;
  without.erase("currentGameNo");
  ASSERT_TRUE(invariants.check(without));
  EXPECT_EQ(invariants.check(without)->kind, "state") << "a ranged field left out is not passed over";
}

TEST_F(MonkeyInvariants, TheProgressFileMustBeWholeAndTheSavedTable) {
  std::string longer = progressText(18) + "0\n", noEnd = progressText(18);
  noEnd.pop_back();
  std::string signed_ = progressText(18), padded = progressText(18);
  signed_.replace(0, 1, "-");  // "-\n" on line 1
  padded.replace(0, 1, "00");
  // The substr(2) cuts the first "0\n" and leaves 47 lines. The empty string makes a file that
  // exists with nothing in it, which fails, unlike a file not written yet.
  for (const std::string& text : {progressText(18).substr(2), longer, noEnd, signed_, padded, std::string()}) {
    writeProgress(text);
    for (const auto& failure : {invariants.check(state), invariants.checkSavedTable(state)}) {
      ASSERT_TRUE(failure) << text;
      EXPECT_EQ(failure->kind, "progress file");
    }
    EXPECT_TRUE(invariants.checkProgressFile()) << text;
  }
  writeProgress(progressText(19));
  const auto failure = invariants.checkSavedTable(state);
  ASSERT_TRUE(failure) << "a file that is not the saved table";
  EXPECT_EQ(failure->kind, "progress file");
  EXPECT_NE(failure->detail.find("line 18 is 0 but"), std::string::npos) << failure->detail;
  EXPECT_FALSE(invariants.check(state)) << "a whole file passes the checks of every answer";
  EXPECT_FALSE(invariants.checkProgressFile());
}

TEST_F(MonkeyInvariants, EveryWholeLineOfTheLearningLogIsAnEvent) {
  const std::string good = R"({"event":"bookOpened","played":0,"time":"2027-01-01T00:00:00.000Z"})" "\n";
  // Two whole lines, then a third cut off before its newline.
  std::ofstream(root / "learning.jsonl", std::ios::binary) << good << good << R"({"event":"bookClo)";
  EXPECT_FALSE(invariants.checkSavedTable(state)) << "a line still being written is not judged";
  // The second line here is whole but lacks the other fields, and the count of lines starts anew
  // in this file.
  std::ofstream(root / "learning.jsonl.1", std::ios::binary) << good << "{\"event\":\"bookOpened\"}\n";
  const auto failure = invariants.checkSavedTable(state);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, "learning log");
  EXPECT_NE(failure->detail.find("learning.jsonl.1 line 2"), std::string::npos) << failure->detail;
}

TEST(MonkeyBackKey, WhereItQuitsAndWhereItRests) {
  const json home{{"currentScreenName", "Home"}, {"playmore", false}, {"parentgate_no", 0}};
  json privacyGate = home, judged = home, options = home, playMore = home, levelEnd = home;
  privacyGate["parentgate_no"] = 5;
  // Differs from privacyGate only by the flag set next, so that flag alone decides whether a back
  // key may quit.
  judged["parentgate_no"] = 5;
  judged["waitSate_enabled"] = true;
  options["currentScreenName"] = "Options";
  options["parentgate_no"] = 4;
  playMore["playmore"] = true;
  // The same gate as in options, so only the open play-more page changes the answer.
  playMore["parentgate_no"] = 4;
  levelEnd["currentScreenName"] = "roadBlockscreen";
  EXPECT_TRUE(Invariants::mayQuitOnBack(home));
  EXPECT_FALSE(Invariants::mayQuitOnBack(privacyGate));
  EXPECT_TRUE(Invariants::mayQuitOnBack(judged)) << "a right answer may close the gate before the back key";
  EXPECT_TRUE(Invariants::backKeyRestsHere(privacyGate));
  EXPECT_TRUE(Invariants::backKeyRestsHere(options));
  EXPECT_FALSE(Invariants::backKeyRestsHere(playMore)) << "the back key closes the play-more page first";
  EXPECT_TRUE(Invariants::backKeyRestsHere(levelEnd));
  EXPECT_FALSE(Invariants::backKeyRestsHere(home));
}

}  // namespace
