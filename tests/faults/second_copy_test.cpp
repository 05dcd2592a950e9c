// Two copies of the program on one data folder, as a double launch makes them: the second ends at
// once with one line, whichever way it was started, so it cannot save over the scenes the first
// saved; the first plays on; and a first copy killed mid-play does not keep the next one out.
#include <csignal>

#include "tests/faults/fault_fixture.hpp"

namespace lumora::faults {
namespace {

TEST(SecondCopy, EndsWithOneLineAndTheFirstCopysScenesStay) {
  if (!havePack()) GTEST_SKIP() << "no content pack at " << kPack;
  const testing::TempFolder root("second-copy");
  const fs::path data = root / "data";
  auto first = startProgram(data);
  for (const int scene : {1, 2, 3}) finishScene(*first, scene);
  ASSERT_EQ(fileText(data / "myDB.txt"), progressFile({1, 2, 3}));
  const nlohmann::json screen = first->state()["currentScreenName"];

  const std::string said = "lumora: Lumora is already running with the data folder " + data.string();
  const struct {
    const char* how;
    std::vector<std::string> options;
    std::string answer;  // on stdout
  } seconds[] = {
      {"the desktop", {}, ""},
      {"headless", {"--headless"}, ""},
      {"the control mode",
       {"--headless", "--control"},
       nlohmann::json{{"ok", false}, {"error", said.substr(std::string("lumora: ").size())}}.dump() + "\n"},
  };
  for (const auto& second : seconds) {
    SCOPED_TRACE(second.how);
    std::vector<std::string> arguments{"--assets", kPack.string(), "--data-dir", data.string()};
    arguments.insert(arguments.end(), second.options.begin(), second.options.end());
    // What the second copy would do if it ran: save scene 0 over the first's table.
    const e2e::Finished run =
        e2e::runLumora(arguments, "call hitPlay\ncall delayPlayAnimation\nwait 2\nquit\n", e2e::kHangSeconds,
                       {{"XDG_CONFIG_HOME", (root / "config").string()}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, said + "\n");
    EXPECT_EQ(run.out, second.answer);
    EXPECT_EQ(fileText(data / "myDB.txt"), progressFile({1, 2, 3}));
    // Asked to come forward, the first copy (with no window) plays on.
    EXPECT_EQ(first->state()["currentScreenName"], screen);
  }
  finishScene(*first, 4);
  EXPECT_EQ(fileText(data / "myDB.txt"), progressFile({1, 2, 3, 4}));
  EXPECT_EQ(stderrOf(*first), "");

  first->kill();
  auto next = startProgram(data);
  EXPECT_EQ(next->state()["levelManager"]["Level1_scene_complete"][4], 1) << "the next copy runs on the folder";
  EXPECT_EQ(next->send("quit").value("ok", false), true);
  EXPECT_EQ(next->waitForExit(), 0);
}

}  // namespace
}  // namespace lumora::faults
