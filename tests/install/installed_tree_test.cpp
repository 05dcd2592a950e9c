// This build installed under a prefix of its own, as `cmake --install` lays it out: the files a
// desktop expects, and the program, run from another folder after its tree has been moved, finds
// its pack beside itself, then in $XDG_DATA_DIRS, and says where it looked when neither has one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/e2e/lumora_process.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using lumora::e2e::Finished;
using lumora::e2e::kHangSeconds;
using lumora::e2e::runProgram;

namespace {

// Installs the build into a temporary prefix, checks the files laid out there, then moves the tree
// and runs its program three times. The runs find the pack beside the program, then in a data
// folder, then nowhere. They must stay in this order, since each works on the tree as the steps
// before it left it. homeState takes the state answer out of a run's output for the first two; the
// last is judged by its exit code and error line.
constexpr const char* kAppId = "org.lumora.Lumora";

// Home after a second of play: the state's screen and what the pack lacked.
nlohmann::json homeState(const Finished& run) {
  std::istringstream lines(run.out);
  // Lines that are not JSON are passed over: with exceptions turned off, parse gives a discarded
  // value, and contains is false for whatever is not an object.
  for (std::string line; std::getline(lines, line);)
    if (const auto answer = nlohmann::json::parse(line, nullptr, false); answer.contains("state")) return answer["state"];
  return nullptr;
}

TEST(InstalledTree, PlaysFromAMovedPrefixAndFindsItsPackBesideItOrInTheDataFolders) {
  if (!fs::exists(fs::path(LUMORA_PACK_DIR) / "skin.json")) GTEST_SKIP() << "no content pack at " << LUMORA_PACK_DIR;
  lumora::testing::TempFolder root{"installed-tree"};
  const std::string log = (root / "install.log").string();
  // Both output streams go to the log, so a failed install can show its text in the assertion
  // below.
  const std::string install = std::string(LUMORA_CMAKE) + " --install " + LUMORA_BINARY_DIR + " --prefix " +
                              (root / "games").string() + " >" + log + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << lumora::testing::fileText(log);

  const std::string id = kAppId;
  for (const std::string& file : std::vector<std::string>{
           "bin/lumora", "share/lumora/skin.json", "share/lumora/scene.json", "share/man/man6/lumora.6.gz",
        "share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
        "share/icons/hicolor/48x48/apps/" + id + ".png", "share/icons/hicolor/512x512/apps/" + id + ".png",
        "share/doc/lumora/README.md",
        "share/doc/lumora/copyright", "share/doc/lumora/CREDITS.txt", "share/doc/lumora/LICENSE.drawings.txt",
        "share/doc/lumora/LICENSE.font.txt"})
    EXPECT_TRUE(fs::is_regular_file(root / "games" / file)) << file;
  std::size_t modules = 0;
  // Each comparison adds 0 or 1, so other files in the folder do not count.
  for (const auto& entry : fs::directory_iterator(root / "games/lib/lumora/modules")) modules += entry.path().extension() == ".so";
  EXPECT_EQ(modules, 2u) << "the film and network modules";

  // After the move, a path fixed at install time no longer leads to the pack.
  fs::rename(root / "games", root / "moved");
  fs::create_directories(root / "elsewhere");
  // Changes the folder of the whole test process, not just of the program it starts.
  ASSERT_EQ(::chdir((root / "elsewhere").c_str()), 0);
  const fs::path program = root / "moved/bin/lumora";
  const std::vector<std::string> arguments{"--control", "--data-dir", (root / "data").string()};
  const std::string play = "wait 1\nstate\nquit\n";

  // The "none" folder is not created, so the pack can come only from beside the program, and one
  // in the system's data folders cannot stand in for it.
  const Finished beside =
      runProgram(program, arguments, play, kHangSeconds, {{"XDG_DATA_DIRS", (root / "none").string()}});
  ASSERT_EQ(beside.exitCode, 0) << beside.err;
  nlohmann::json state = homeState(beside);
  ASSERT_TRUE(state.is_object()) << beside.out;
  EXPECT_EQ(state["currentScreenName"], "Home");
  EXPECT_EQ(state["_missing"], nlohmann::json::array());

  fs::create_directories(root / "data-folders");
  // Takes the pack away from beside the program, so this run has to use the data folders. The new
  // folder is named lumora because that name is appended to each entry of the list.
  fs::rename(root / "moved/share/lumora", root / "data-folders/lumora");
  const Finished fromData = runProgram(program, arguments, play, kHangSeconds,
                                       {{"XDG_DATA_DIRS", "relative:" + (root / "data-folders").string() + "/"}});
  ASSERT_EQ(fromData.exitCode, 0) << fromData.err;
  EXPECT_EQ(homeState(fromData)["_missing"], nlohmann::json::array());

  // The pack still exists in data-folders, but the list no longer names that folder.
  const Finished nowhere =
      runProgram(program, arguments, play, kHangSeconds, {{"XDG_DATA_DIRS", (root / "none").string()}});
  EXPECT_EQ(nowhere.exitCode, 1);
  // The places are named in the order they are tried, with the path beside the program already
  // free of "bin/..".
  EXPECT_EQ(nowhere.err, "lumora: content pack not found; looked in " + (root / "moved/share/lumora").string() + ", " +
                             (root / "none/lumora").string() + " (build it, or pass --assets DIR)\n");
  EXPECT_TRUE(nowhere.out.empty());
}

}  // namespace
