// The progress file "myDB.txt": its format, loading, saving, wiping and the mends for damaged
// files and unwritable folders.
#include <gtest/gtest.h>

#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

std::array<int, 12> row(const nlohmann::json& state, const std::string& table, const std::string& key) {
  return state[table][key].get<std::array<int, 12>>();
}

TEST(ProgressStore, AFreshFolderGetsFortyEightZeroLines) {
  UiHarness h;
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["firsttimeUser"], true);
  EXPECT_EQ(s["DBTextArray"].size(), 48u);
  for (int level = 1; level <= 4; ++level) {
    EXPECT_EQ(row(s, "scene_completion", "Level" + std::to_string(level) + "_status"), (std::array<int, 12>{}));
    EXPECT_EQ(row(s, "levelManager", "Level" + std::to_string(level) + "_scene_complete"), (std::array<int, 12>{}));
  }
}

TEST(ProgressStore, LineThirteenIsLevelTwoSceneZero) {
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48({{13, "1"}, {48, "1"}})));
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["firsttimeUser"], false);
  EXPECT_EQ(s["scene_completion"]["Level2_status"][0], 1);
  EXPECT_EQ(s["levelManager"]["Level2_scene_complete"][0], 1);
  EXPECT_EQ(s["scene_completion"]["Level4_status"][11], 1);
  EXPECT_EQ(s["scene_completion"]["Level1_status"][0], 0);
  EXPECT_FALSE(h.dataFileExists("myDB.txt.bad"));
}

TEST(ProgressStore, AnOddValueSurvivesUntilItsEntryIsWritten) {
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48({{5, "2"}})));
  EXPECT_EQ(h.state()["scene_completion"]["Level1_status"][4], 2);
  h.set("currentGameNo", 0);
  h.call("checkforAll4Completed");
  EXPECT_EQ(h.state()["levelCompletion"]["All4Completed"], false);
  // Another entry is written: line 5 keeps its 2.
  nlohmann::json marks = h.state()["levelManager"];
  marks["Level1_scene_complete"][0] = 1;
  h.set("levelManager", marks);
  h.call("updateDatabase");
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {5, "2"}}));
  // Its own entry is written.
  marks["Level1_scene_complete"][4] = 0;
  h.set("levelManager", marks);
  h.call("updateDatabase");
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}}));
}

TEST(ProgressStore, LinesAfterTheFortyEighthAreIgnoredAndDropped) {
  const std::string fifty = UiHarness::lines48({{2, "1"}}) + "1\n1\n";
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", fifty));
  EXPECT_EQ(h.state()["scene_completion"]["Level1_status"][1], 1);
  EXPECT_EQ(h.readDataFile("myDB.txt"), fifty);  // untouched until the next save
  EXPECT_FALSE(h.dataFileExists("myDB.txt.bad"));
  h.call("updateDatabase");
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{2, "1"}}));
}

struct DamagedCase {
  const char* name;
  std::string file;
  std::map<int, std::string> expected;  // lines the rewritten file holds besides zeros
};

TEST(ProgressStore, ADamagedFileLoadsWhatParsesKeepsACopyAndIsMadeWhole) {
  std::string tenLines;
  for (int i = 0; i < 10; ++i) tenLines += (i == 2 ? "1\n" : "0\n");
  std::string letter = UiHarness::lines48({{1, "1"}, {5, "x"}, {20, "1"}});
  const char junkBytes[] = "\x89PNG\r\n\x1a\n\0\xff\xfe 1\n\x01\x02";
  const std::string junk(junkBytes, sizeof junkBytes - 1);
  const std::vector<DamagedCase> cases = {
      {"empty", "", {}},
      {"ten lines", tenLines, {{3, "1"}}},
      {"a letter on line 5", letter, {{1, "1"}, {20, "1"}}},
      {"binary junk", junk, {}},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiHarness h(HarnessOptions().withDataFile("myDB.txt", c.file));
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["currentScreenName"], "Home");
    EXPECT_EQ(s["firsttimeUser"], false);
    for (const auto& [line, value] : c.expected) {
      const std::string level = std::to_string(1 + (line - 1) / 12);
      EXPECT_EQ(s["scene_completion"]["Level" + level + "_status"][(line - 1) % 12], std::stoi(value)) << line;
    }
    EXPECT_EQ(h.readDataFile("myDB.txt.bad"), c.file);
    EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48(c.expected));
    // The next save is whole and valid too.
    h.call("updateDatabase");
    EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48(c.expected));
  }
}

TEST(ProgressStore, AnUnwritableFolderKeepsProgressInMemory) {
  UiHarness h(HarnessOptions().withUnwritableDataFolder());
  EXPECT_EQ(h.state()["firsttimeUser"], true);
  h.set("level_selection", 1);
  h.set("currentGameNo", 3);
  FilmPlayer& film = h.film();
  h.set("MoviePath", "scene.mp4");
  film.setSource(film.streamingAssetsPath() + "/scene.mp4");
  h.call("prepareCompletedDone");
  EXPECT_EQ(h.state()["levelManager"]["Level1_scene_complete"][3], 1);
  EXPECT_EQ(h.state()["DBTextArray"][3], "1");
  EXPECT_EQ(h.state()["currentScreenName"], "Home");
}

TEST(ProgressStore, ResetAllWipesEverythingAndWritesZeros) {
  std::map<int, std::string> all;
  for (int line = 1; line <= 48; ++line) all[line] = "1";
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48(all)));
  h.call("checkforAll4Completed");
  EXPECT_EQ(h.state()["levelCompletion"]["All4Completed"], true);
  h.set("AllThreeFound", 3);
  h.call("ResetAll");
  const nlohmann::json s = h.state();
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
  EXPECT_EQ(s["firsttimeUser"], true);
  EXPECT_EQ(s["levelCompletion"]["All4Completed"], false);
  EXPECT_EQ(s["AllThreeFound"], 0);
  EXPECT_EQ(row(s, "scene_completion", "Level3_status"), (std::array<int, 12>{}));
  EXPECT_EQ(row(s, "levelManager", "Level3_scene_complete"), (std::array<int, 12>{}));
}

TEST(ProgressStore, TheBookIsCompleteOnlyWhenEveryLevelIs) {
  std::map<int, std::string> allButOne;
  for (int line = 1; line <= 48; ++line) allButOne[line] = line == 40 ? "0" : "1";
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48(allButOne)));
  h.call("checkforAll4Completed");
  EXPECT_EQ(h.state()["levelCompletion"]["All4Completed"], false);
  // The search for the first unfinished scene wraps round from level 4's neighbour.
  h.call("checkforInCompletedScene", {2});
  EXPECT_EQ(h.state()["level_selection"], 4);
  EXPECT_EQ(h.state()["currentGameNo"], 3);
  EXPECT_EQ(h.state()["levelOrder"], (nlohmann::json{2, 3, 4, 1}));
}

}  // namespace
}  // namespace lumora::testing
