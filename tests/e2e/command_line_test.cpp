// The program's command line and start-up checks: bad input exits 2 with a usage message naming
// the problem; a pack that cannot run exits 1 with one line naming the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "tests/e2e/lumora_process.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "tests/support/temp_folder.hpp"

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
  void SetUp() override { lumora::testing::writeFixturePack(root / "pack"); }

  // Runs the control mode on the pack; the pack must be refused before any command is read.
  Finished start() {
    return runLumora({"--headless", "--control", "--assets", (root / "pack").string(), "--data-dir",
                      (root / "data").string()},
                     "state\n");
  }
  const lumora::testing::TempFolder root{"e2e-broken-pack"};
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
    // One clear line: the problem is not buried under a usage text or other logs.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("lumora: ", 0), 0u) << run.err;
  }
}

}  // namespace

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { lumora::testing::writeFixturePack(root / "pack"); }
  Finished run(const fs::path& settings) {
    return runLumora({"--control", "--verbose", "--assets", (root / "pack").string(), "--data-dir",
                      (root / "data").string(), "--settings", settings.string()},
                     "quit\n");
  }
  const lumora::testing::TempFolder root{"e2e-settings"};
};

TEST_F(SettingsFile, TheKeyIsNeverLoggedAndAReadableFileIsFlagged) {
  const fs::path file = root / "settings.json";
  std::ofstream(file) << R"({"links": {"website": "https://example.org"},
      "mailingList": {"address": "https://lists.example.org", "apiKey": "SECRET-KEY-4711", "listId": "L1"}})";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  Finished result = run(file);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err.find("SECRET-KEY-4711"), std::string::npos) << result.err;
  EXPECT_EQ(result.out.find("SECRET-KEY-4711"), std::string::npos);
  EXPECT_NE(result.err.find("chmod 600"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("key set"), std::string::npos) << result.err;

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  result = run(file);
  EXPECT_EQ(result.err.find("chmod 600"), std::string::npos) << "a private file is fine: " << result.err;
}

TEST_F(SettingsFile, AMissingOrBrokenFileLeavesTheAppRunning) {
  for (const std::string text : {"", "{not json", R"({"links": 4})"}) {
    SCOPED_TRACE(text);
    const fs::path file = root / "settings.json";
    fs::remove(file);
    if (!text.empty()) std::ofstream(file) << text;
    const Finished result = run(file);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "{\"ok\":true}\n");
    EXPECT_FALSE(fs::exists(file) && text.empty()) << "the program never creates the settings file";
  }
}

}  // namespace
