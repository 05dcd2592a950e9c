// Where the program looks for its pack: its build's while it runs from that build, then beside
// its installed folder, then the absolute folders of $XDG_DATA_DIRS; and the one line it says when
// none is there.
#include <gtest/gtest.h>

#include <fstream>

#include "main/pack_lookup.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using lumora::host::findPack;
using lumora::host::PackPlaces;
using lumora::host::packCandidates;

namespace {

// Checks the pack search in its two steps: packCandidates turns the program's folder and the data
// folder list into an ordered list of places, and findPack returns the first of these that is a
// folder. The first test compares whole lists, so order matters as much as content; the second
// gives findPack lists of its own.
TEST(PackLookup, CandidatesInOrderForEachKindOfProgram) {
  lumora::testing::TempFolder root{"pack-lookup"};
  fs::create_directories(root / "build/main");
  fs::create_directories(root / "opt/games/bin");
  const PackPlaces places{root / "build/assets", root / "build/main", "../share/lumora"};
  struct Case {
    const char* what;
    fs::path program;
    const char* xdg;
    std::vector<fs::path> expected;
  };
  // A null list and an empty one both give the two default folders. In the third case "/srv/data/"
  // becomes /srv/data/lumora without a double slash, and "relative" is dropped. Without a program
  // folder, only the data folders remain.
  const std::vector<Case> cases = {
      {"the build's own program", root / "build/main", nullptr,
       {root / "build/assets", root / "build/share/lumora", "/usr/local/share/lumora", "/usr/share/lumora"}},
      {"an installed copy, default data folders", root / "opt/games/bin", "",
       {root / "opt/games/share/lumora", "/usr/local/share/lumora", "/usr/share/lumora"}},
      {"data folders with a relative one and a trailing slash", root / "opt/games/bin", "/srv/data/:relative:/usr/share",
       {root / "opt/games/share/lumora", "/srv/data/lumora", "/usr/share/lumora"}},
      {"no program folder", fs::path(), "/srv", {"/srv/lumora"}},
  };
  for (const Case& c : cases) EXPECT_EQ(packCandidates(places, c.program, c.xdg), c.expected) << c.what;
}

TEST(PackLookup, TheFirstFolderWinsAndNoneNamesEveryPlaceOnOneLine) {
  lumora::testing::TempFolder root{"pack-lookup"};
  fs::create_directories(root / "second");
  // Creates an empty regular file: a path that exists but is not a folder must be passed over.
  std::ofstream(root / "file");
  std::string problem;
  EXPECT_EQ(findPack({root / "missing", root / "file", root / "second"}, problem), root / "second");

  EXPECT_FALSE(findPack({root / "missing", root / "file"}, problem));
  // The program puts "lumora: " before this text and a newline after it.
  EXPECT_EQ(problem, "content pack not found; looked in " + (root / "missing").string() + ", " + (root / "file").string() +
                         " (build it, or pass --assets DIR)");
}

}  // namespace
