// The real program killed with SIGKILL at random moments while a child plays, as a battery that
// runs out mid-save would: the progress file it leaves is always one that the play wrote whole
// (the old one or the new one), never a mix, a half or nothing, and the next start reads it and
// clears the killed save's temporary.
//
// The play is the same script every round: progress wiped, then scenes finished one after
// another (each film prepared saves a mark), taps and frames in between, home and back. A first,
// unkilled run records every version of the file it writes; each killed round must leave one of
// them. Rounds follow one another on the same data folder, as days of a family do.
//
// LUMORA_PLAY_KILLS sets the number of rounds (CI runs a few dozen; 1000 for the long run),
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

// Taps anywhere on the screen, four scenes finished at level 1 and four at level 2, home in
// between. Each finished scene opens its film, which takes most of the time.
std::vector<std::string> playScript(unsigned seed) {
  std::mt19937 random(seed);
  const auto anywhere = [&] {
    return std::to_string(std::uniform_int_distribution<int>(0, 1023)(random)) + " " +
           std::to_string(std::uniform_int_distribution<int>(0, 767)(random));
  };
  std::vector<std::string> lines{"call ResetAll", "call hitPlay", "frames 20"};
  for (int level = 1; level <= 2; ++level) {
    lines.push_back("set level_selection " + std::to_string(level));
    for (int scene = 0; scene < 4; ++scene) {
      lines.push_back("tap " + anywhere());
      lines.push_back("set currentGameNo " + std::to_string(scene));
      lines.push_back("call delayPlayAnimation");
      lines.push_back("wait 2");  // the film is prepared: the mark is saved
    }
    lines.push_back("call hitHome");
    lines.push_back("frames 10");
    lines.push_back("call hitPlay");
  }
  return lines;
}

TEST(KillDuringPlay, EveryKillLeavesAFileThePlayWroteWhole) {
  if (!havePack()) GTEST_SKIP() << "no content pack at " << kPack;
  const long rounds = testing::fromEnvironment("LUMORA_PLAY_KILLS", 30);
  std::mt19937 random(static_cast<unsigned>(testing::fromEnvironment("LUMORA_PLAY_KILL_SEED", 11)));
  const testing::TempFolder root("kill-during-play");
  const fs::path data = root / "data";
  fs::create_directories(data);
  std::ofstream(data / "myDB.txt") << progressFile({5, 9});
  const std::vector<std::string> script = playScript(7);
  std::string all;
  for (const std::string& line : script) all += line + "\n";
  all += "quit\n";

  // The versions the play writes, in order, and how long a whole run takes.
  std::set<std::string> written{fileText(data / "myDB.txt")};
  const auto began = Clock::now();
  {
    auto app = startProgram(data);
    for (const std::string& line : script) {
      app->ok(line);
      written.insert(fileText(data / "myDB.txt"));
    }
    EXPECT_EQ(app->send("quit").value("ok", false), true);
    EXPECT_EQ(app->waitForExit(), 0);
  }
  const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
  ASSERT_GE(written.size(), 10u) << "the wiped file, the one it started from and eight marks";

  long inFlight = 0;
  for (long round = 0; round < rounds; ++round) {
    auto app = startProgram(data);
    app->sendAll(all);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, runTime.count())(random)));
    app->kill();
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
  std::cout << rounds << " kills over a play of " << runTime.count() / 1000 << " ms writing " << written.size()
            << " versions; " << inFlight << " in the middle of a save\n";
}

}  // namespace
}  // namespace lumora::faults
