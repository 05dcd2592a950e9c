// The real program killed with SIGKILL at random moments while a child plays, as a battery that
// runs out mid-save would: the progress file it leaves is always one that the play wrote whole
// (the old one or the new one), never a mix, a half or nothing, and the next start reads it and
// clears the killed save's temporary.
//
// The play is the same script every round (playScript). A first, unkilled run records every
// version of the file it writes; each killed round must leave one of them. Rounds follow one
// another on the same data folder, as days of a family do.
//
// The list of children (children.json) is put through the same.
//
// LUMORA_PLAY_KILLS sets the number of rounds (CI runs a dozen; 1000 for the long run),
// LUMORA_PLAY_KILL_SEED another series of moments.
#include <chrono>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "tests/faults/fault_fixture.hpp"
#include "tests/support/environment.hpp"

namespace lumora::faults {
namespace {

using Clock = std::chrono::steady_clock;

// A child's play at levels 1 and 2: taps anywhere, four scenes finished (each film prepared saves
// its mark), the arrow on to the next scene, the level replayed from its end (a save per scene),
// a scene finished and restarted, home and back.
std::vector<std::string> playScript(unsigned seed) {
  std::mt19937 random(seed);
  const auto anywhere = [&] {
    return std::to_string(std::uniform_int_distribution<int>(0, 1023)(random)) + " " +
           std::to_string(std::uniform_int_distribution<int>(0, 767)(random));
  };
  const auto finish = [](std::vector<std::string>& lines, int scene) {
    lines.push_back("set currentGameNo " + std::to_string(scene));
    lines.push_back("call delayPlayAnimation");
    lines.push_back("wait 2");
  };
  std::vector<std::string> lines{"call ResetAll", "call hitPlay", "frames 20"};
  for (int level = 1; level <= 2; ++level) {
    lines.push_back("set level_selection " + std::to_string(level));
    for (int scene = 0; scene < 4; ++scene) {
      lines.push_back("tap " + anywhere());
      finish(lines, scene);
      lines.push_back("call nextArrow " + std::to_string(scene + 1));
    }
    lines.push_back("call replayLevel");
    finish(lines, 5);
    lines.push_back("call sceneRefresh");
    finish(lines, 6);
    lines.push_back("call hitHome");
    lines.push_back("frames 10");
    lines.push_back("call hitPlay");
  }
  return lines;
}

// The script as one text for sendAll, ending in quit.
std::string scriptText(const std::vector<std::string>& script) {
  std::string all;
  for (const std::string& line : script) all += line + "\n";
  return all + "quit\n";
}

// An unkilled run of the script under the fault shim, which keeps a copy of every version of
// `file` the play puts in place (copies.1, copies.2, ...): those versions, how many saves there were, and how long the
// whole run takes (the span the kills are drawn from).
struct RecordedPlay {
  std::set<std::string> versions;
  long saves = 0;
  std::chrono::microseconds runTime{0};
};

RecordedPlay recordPlay(const fs::path& data, const std::vector<std::string>& script, const std::string& file,
                        const fs::path& copies) {
  RecordedPlay play;
  const auto began = Clock::now();
  auto app = startProgram(data, faultShim(data, "record", 0, file, -1, copies));
  for (const std::string& line : script) app->ok(line);
  EXPECT_EQ(app->send("quit").value("ok", false), true);
  EXPECT_EQ(app->waitForExit(), 0);
  play.runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
  const auto copy = [&](long n) { return fs::path(copies.string() + "." + std::to_string(n)); };
  for (; fs::exists(copy(play.saves + 1)); ++play.saves) play.versions.insert(fileText(copy(play.saves + 1)));
  return play;
}

// The program started on `data`, given the whole script at once and killed with SIGKILL at a
// moment drawn from the span of a whole run.
void killAtRandomMoment(const fs::path& data, const std::string& all, std::chrono::microseconds runTime,
                        std::mt19937& random) {
  auto app = startProgram(data);
  app->sendAll(all);
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<long>(0, runTime.count())(random)));
  app->kill();
}

TEST(KillDuringPlay, EveryKillLeavesAFileThePlayWroteWhole) {
  if (!havePack()) GTEST_SKIP() << "no content pack at " << kPack;
  const long rounds = testing::fromEnvironment("LUMORA_PLAY_KILLS", 12);
  std::mt19937 random(static_cast<unsigned>(testing::fromEnvironment("LUMORA_PLAY_KILL_SEED", 11)));
  const testing::TempFolder root("kill-during-play");
  const fs::path data = root / "data";
  fs::create_directories(data);
  std::ofstream(data / "myDB.txt") << progressFile({5, 9});
  const std::vector<std::string> script = playScript(7);
  const std::string all = scriptText(script);

  // Every version the play writes, the one it starts from included.
  const std::string first = fileText(data / "myDB.txt");
  const RecordedPlay play = recordPlay(data, script, "myDB.txt", root / "version");
  std::set<std::string> written = play.versions;
  written.insert(first);
  ASSERT_GE(play.saves, 40) << "the play must save often for the kills to catch saves";
  ASSERT_EQ(written.count(fileText(data / "myDB.txt")), 1u) << "the last version stays";

  long inFlight = 0;
  for (long round = 0; round < rounds; ++round) {
    killAtRandomMoment(data, all, play.runTime, random);
    const std::vector<std::string> left = strays(data);
    if (!left.empty()) ++inFlight;
    ASSERT_EQ(written.count(fileText(data / "myDB.txt")), 1u)
        << "round " << round << " left a file the play never wrote:\n"
        << fileText(data / "myDB.txt");
    for (const std::string& name : left) ASSERT_EQ(name.rfind(".myDB.txt.", 0), 0u) << name;
  }

  // The next start reads what the last kill left and clears its temporary.
  const std::string last = fileText(data / "myDB.txt");
  auto app = startProgram(data);
  EXPECT_EQ(progressFileOf(app->state()), last);
  EXPECT_EQ(strays(data), std::vector<std::string>{});
  EXPECT_EQ(app->send("quit").value("ok", false), true);
  EXPECT_EQ(app->waitForExit(), 0);
  std::cout << rounds << " kills over a play of " << play.runTime.count() / 1000 << " ms with " << play.saves
            << " saves (" << written.size() << " versions); " << inFlight << " in the middle of a save\n";
}

// A grown-up's evening with the list of children, and the children taking turns: every step saves
// children.json whole.
std::vector<std::string> childrenScript() {
  std::vector<std::string> lines{"call addChild \"cat\" \"Sam\"", "call addChild \"owl\" \"\"", "frames 5"};
  const char* const avatars[] = {"frog", "panda", "lion", "koala"};
  for (int turn = 0; turn < 12; ++turn) {
    lines.push_back("call chooseChild " + std::to_string(2 + turn % 2));
    lines.push_back("call hitHome");
    lines.push_back("call renameChild 2 \"Sam" + std::to_string(turn) + "\"");
    lines.push_back("call setChildAvatar 3 \"" + std::string(avatars[turn % 4]) + "\"");
    lines.push_back("call chooseChild 1");
  }
  lines.push_back("call addChild \"dog\" \"Ada\"");
  lines.push_back("call removeChild 4");
  return lines;
}

// The same for children.json: a kill mid-save leaves a list the play wrote whole, which the next
// start reads without calling it damaged. Each round starts from the folder of one child.
TEST(KillDuringPlay, EveryKillLeavesAListOfChildrenThePlayWroteWhole) {
  if (!havePack()) GTEST_SKIP() << "no content pack at " << kPack;
  const long rounds = testing::fromEnvironment("LUMORA_PLAY_KILLS", 12);
  std::mt19937 random(static_cast<unsigned>(testing::fromEnvironment("LUMORA_PLAY_KILL_SEED", 11)));
  const testing::TempFolder root("kill-children");
  const fs::path data = root / "data";
  const auto oneChild = [&] {
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "myDB.txt") << progressFile({2});
  };
  const std::vector<std::string> script = childrenScript();
  const std::string all = scriptText(script);

  oneChild();
  const RecordedPlay play = recordPlay(data, script, "children.json", root / "version");
  const std::set<std::string>& written = play.versions;
  ASSERT_GE(play.saves, 40) << "the play must save the list often for the kills to catch saves";

  long inFlight = 0, before = 0;
  for (long round = 0; round < rounds; ++round) {
    oneChild();
    killAtRandomMoment(data, all, play.runTime, random);
    for (const std::string& name : strays(data))
      if (name.rfind(".children.json.", 0) == 0) ++inFlight;
    if (!fs::exists(data / "children.json")) {
      ++before;
      continue;
    }
    ASSERT_EQ(written.count(fileText(data / "children.json")), 1u)
        << "round " << round << " left a list the play never wrote:\n"
        << fileText(data / "children.json");
    auto again = startProgram(data);
    const nlohmann::json s = again->state();
    EXPECT_FALSE(fs::exists(data / "children.json.bad")) << "round " << round;
    EXPECT_GE(s["children"].size(), 2u);
    EXPECT_EQ(fileText(data / "myDB.txt"), progressFile({2})) << "child 1's marks stay";
    EXPECT_EQ(again->send("quit").value("ok", false), true);
    EXPECT_EQ(again->waitForExit(), 0);
  }
  std::cout << rounds << " kills over an evening of " << play.runTime.count() / 1000 << " ms with "
            << play.saves << " saves of the list; " << inFlight << " in the middle of a save, " << before << " before the first\n";
}

// A first start on an empty folder killed at any moment up to its first frames: the fresh file is
// written only once the first frame is shown, so the folder holds no progress file or the whole
// 48 zeros, and the next start is a first start again or reads those zeros.
TEST(KillDuringPlay, AFirstStartKilledLeavesNoFileOrAWholeOne) {
  if (!havePack()) GTEST_SKIP() << "no content pack at " << kPack;
  const long rounds = testing::fromEnvironment("LUMORA_PLAY_KILLS", 12);
  std::mt19937 random(static_cast<unsigned>(testing::fromEnvironment("LUMORA_PLAY_KILL_SEED", 11)));
  const testing::TempFolder root("kill-first-start");
  const fs::path data = root / "data";
  const auto emptyFolder = [&] {
    fs::remove_all(data);
    fs::create_directories(data);
  };
  const std::string all = scriptText({"frames 3"});
  const std::string zeros = progressFile({});

  emptyFolder();
  const auto began = Clock::now();
  {
    auto app = startProgram(data);
    app->ok("frames 3");
  }
  const auto startTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
  ASSERT_EQ(fileText(data / "myDB.txt"), zeros) << "an unkilled start writes the fresh file";

  long withFile = 0;
  for (long round = 0; round < rounds; ++round) {
    emptyFolder();
    killAtRandomMoment(data, all, startTime, random);
    for (const std::string& name : strays(data)) ASSERT_EQ(name.rfind(".myDB.txt.", 0), 0u) << name;
    const bool kept = fs::exists(data / "myDB.txt");
    if (kept) {
      ++withFile;
      ASSERT_EQ(fileText(data / "myDB.txt"), zeros) << "round " << round;
    }
    auto again = startProgram(data);
    EXPECT_EQ(again->state()["firsttimeUser"], !kept) << "round " << round;
    again->ok("frames 1");
    EXPECT_EQ(fileText(data / "myDB.txt"), zeros) << "round " << round;
    EXPECT_EQ(strays(data), std::vector<std::string>{}) << "round " << round;
    EXPECT_EQ(again->send("quit").value("ok", false), true);
    EXPECT_EQ(again->waitForExit(), 0);
  }
  std::cout << rounds << " kills over a first start of " << startTime.count() / 1000 << " ms; " << withFile
            << " left the fresh file\n";
}

}  // namespace
}  // namespace lumora::faults
