// The program's command line and start-up checks: bad input exits 2 with a usage message naming
// the problem; a pack that cannot run exits 1 with one line naming the path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/lumora_process.hpp"
#include "tests/headless/fixture_pack.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;

namespace {

TEST(CommandLine, BadInputExitsTwoNamingTheProblem) {
  const struct {
    std::vector<std::string> arguments;
    std::string named;
  } cases[] = {
      {{"--windw", "800x600"}, "unknown option --windw"},
      {{"--window", "0x600"}, "--window"},
      {{"--window", "800by600"}, "800by600"},
      {{"--screen"}, "--screen needs"},
      {{"--seed", "seven"}, "seven"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--assets", ""}, "--assets"},
      {{"stray"}, "unexpected argument \"stray\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Finished run = runLumora(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: lumora"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds) {
  const Finished run = runLumora({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("--control"), std::string::npos);
}

class BrokenPack : public ::testing::Test {
 protected:
  void SetUp() override {
    root = lumora::testing::freshFolder("e2e-broken-pack");
    lumora::testing::writeFixturePack(root / "pack");
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs the control mode on the pack; the pack must be refused before any command is read.
  Finished start() {
    return runLumora({"--headless", "--control", "--assets", (root / "pack").string(), "--data-dir",
                      (root / "data").string()},
                     "state\n");
  }
  fs::path root;
};

TEST_F(BrokenPack, EachProblemExitsOneWithOneLineNamingThePath) {
  const struct {
    const char* problem;
    std::function<void(const fs::path&)> damage;
    std::string named;
  } cases[] = {
      {"no pack folder", [](const fs::path& pack) { fs::remove_all(pack); }, "pack"},
      {"no skin.json", [](const fs::path& pack) { fs::remove(pack / "skin.json"); }, "skin.json"},
      {"skin.json broken", [](const fs::path& pack) { std::ofstream(pack / "skin.json") << "{\"styles\": "; },
       "skin.json"},
      {"no scene.json", [](const fs::path& pack) { fs::remove(pack / "scene.json"); }, "scene.json"},
      {"scene.json not JSON", [](const fs::path& pack) { std::ofstream(pack / "scene.json") << "{objects"; },
       "scene.json"},
      {"scene.json without strips",
       [](const fs::path& pack) {
         std::ofstream(pack / "scene.json") << R"({"objects": [], "canvasHolder": [], "clickMask": {"name": "m"}})";
       },
       "scene.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    fs::remove_all(root / "pack");
    lumora::testing::writeFixturePack(root / "pack");
    c.damage(root / "pack");
    const Finished run = start();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty()) << "no command may be answered: " << run.out;
    const std::string expectedPath = (root / "pack").string();
    EXPECT_NE(run.err.find(expectedPath), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    // One clear line: the problem is not buried under a usage text.
    EXPECT_EQ(run.err.find("usage:"), std::string::npos) << run.err;
  }
}

}  // namespace
