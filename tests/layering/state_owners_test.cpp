// A folder writes only its own state: no source of one UI folder writes a field of a state struct
// declared in another (the fields and the members of UI are read from the headers themselves).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/layering/state_owners.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::testing {
namespace {

namespace fs = std::filesystem;

// Runs the scan over two trees. The first test takes the real source tree, checks that the state
// headers and the members of `UI` were read, and then wants no foreign write at all. The second
// writes a small tree into a temporary folder and compares the scan's answer with a list worked
// out by hand. The first result means something only because of the second: a scan that found
// nothing anywhere would also leave the listing empty.
TEST(StateOwners, NoFolderWritesAnotherFoldersState) {
  const StateOwners owners(LUMORA_SOURCE_DIR);
  // The headers were read: each subsystem's struct, in its folder, held by UI under its member.
  const std::vector<std::pair<std::string, std::string>> held = {
      {"shell", "app"},        {"book", "app"},         {"reading", "reading"}, {"spelling", "spelling"},
      {"progress", "progress"}, {"grownup", "grownup"}, {"learning", "learning"}, {"family", "children"}};
  // The ASSERT ends the test when a member is missing, so the inner `at()` below is not reached
  // with an unknown key. The lookup takes two steps, for example "reading" to "ReadingState" to
  // the folder "reading".
  for (const auto& [member, folder] : held) {
    ASSERT_TRUE(owners.members().count(member)) << member;
    const StateStruct& state = owners.structs().at(owners.members().at(member));
    EXPECT_EQ(state.folder, folder) << member;
    // A floor, not an exact count, so fields can be added freely while a header that was found but
    // hardly parsed still fails.
    EXPECT_GE(state.fields.size(), 5u) << member;
  }
  EXPECT_TRUE(owners.structs().at("ReadingState").fields.count("phraseYpos"));
  EXPECT_TRUE(owners.structs().at("SpellingState").fields.count("tileFlightEnd"));  // the second of two names

  std::string listing;
  // All writes are gathered into one message, so a failing run names every place at once.
  for (const StateWrite& write : owners.foreignWrites()) listing += "\n  " + write.describe();
  EXPECT_TRUE(listing.empty()) << "fields written from outside the folder that owns them:" << listing;
}

// The scan itself, on a small tree with one write of each kind and the reads beside them.
TEST(StateOwners, TheScanFindsEveryKindOfWriteAndNoRead) {
  TempFolder root("state_owners");
  auto write = [&](const std::string& file, const std::string& text) { writeFileText(root / file, text); };
  // Each line here is a trap for the field reader: semicolons inside a comment, two names in one
  // declaration, a comma inside template arguments, and two member functions that must not be
  // taken for fields.
  write("app/shell_state.hpp",
        "struct ShellState {\n"
        "  std::string currentScreenName{\"Home\"};  // a; b; c\n"
        "  int level = 1, scene = 0;\n"
        "  std::map<std::string, std::array<int, 12>> marks;\n"
        "  Vec2 touch;\n"
        "  gui::Skin skin;\n"
        "  bool isHome() const { return currentScreenName == \"Home\"; }\n"
        "  void goTo(std::string_view name);\n"
        "};\n");
  write("reading/reading_state.hpp", "struct ReadingState {\n  float clock = 0;\n};\n");
  // This links `shell` to app and `reading` to the reading folder. Without it the scan would have
  // no member names to look for.
  write("app/ui.hpp", "class UI {\n  ShellState shell;\n  ReadingState reading;\n};\n");
  // An assignment and a `clear()` from the owning folder; neither may appear in the result.
  write("app/own.cpp", "void UI::a() { shell.level = 2; shell.marks.clear(); }\n");
  // This folder declares no state of its own, yet its writes count. A write deep inside a field is
  // reported under the field itself: `touch.x = 3` gives `shell.touch`. The last statement reads
  // the same expressions and must stay silent.
  write("main/host.cpp",
        "void host(UI& ui) {\n"
        "  ui.shell.level++;\n"                                   // 2
        "  ui.shell.touch.x = 3;\n"                               // 3
        "  ui.shell.skin.style(\"word\").fontSize = 90;\n"          // 4
        "  float size = ui.shell.skin.style(\"word\").fontSize + ui.shell.touch.x;\n"
        "}\n");
  write("reading/page.cpp",
        "void UI::b() {\n"
        "  shell.currentScreenName = \"gamescene\";\n"            // 2
        "  if (shell.level == 2 && shell.scene != 1 && shell.level <= 3) reading.clock = 1;\n"
        "  this->shell.scene += 1;\n"                             // 4
        "  --shell.scene;\n"                                      // 5
        "  shell.marks[\"Level1\"][shell.scene] = 1;\n"           // 6
        "  shell.marks.clear();\n"                                // 7
        "  int n = shell.marks.at(\"x\").size() + shell.touch.x;\n"
        "  const auto& seen = shell.marks;\n"
        "  auto& kept = shell.marks;\n"                           // 10
        "  for (const auto& m : shell.marks) {}\n"
        "  for (auto& m : shell.marks) {}\n"                      // 12
        "  take(&shell.level);\n"                                 // 13
        "  // shell.level = 3;\n"
        "  log(\"shell.level = 3\");\n"
        "  shell.goTo(\"Home\");\n"
        "  shell.level\n"
        "      = 4;\n"                                            // 17
        "  ShellState& all = shell;\n"                            // 19
        "  const ShellState& view = shell;\n"
        "}\n"
        "int& levelOf(UI& ui) {\n"
        "  return ui.shell.level;\n"                              // 23
        "}\n"
        "int levelNow(const UI& ui) {\n"
        "  return ui.shell.level;\n"
        "}\n"
        "void seeShell(const ShellState& shell, bool yes);\n"
        "void moveShell(int steps, ShellState& shell);\n"                 // 29
        "void UI::c() {\n"
        "  auto mark = shell.marks.find(\"Level1\");\n"
        "  if (mark != shell.marks.end()) mark->second[2] = 1;\n"        // 32
        "  auto seen = shell.marks.find(\"Level2\");\n"
        "  if (seen != shell.marks.end()) total += seen->second[2];\n"
        "  auto* cell = shell.marks.at(\"Level3\").data();\n"
        "  *cell = 1;\n"                                                 // 36
        "}\n");

  // Built only after every file is written, because the constructor reads the headers.
  const StateOwners owners(root.path());
  EXPECT_EQ(owners.structs().at("ShellState").fields,
            (std::set<std::string>{"currentScreenName", "level", "marks", "scene", "skin", "touch"}));
  std::vector<std::string> found;
  for (const StateWrite& w : owners.foreignWrites()) found.push_back(w.describe());
  // The comparison is exact, so a missing, extra or misplaced entry fails. Lines sort as numbers,
  // 7 before 10. A statement split over two lines is reported where the field stands, 17 and not
  // 18. Writes through a local are reported where they happen, 32 and 36, not where the local was
  // bound.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "main/host.cpp:2: shell.level (owned by app/)",
                       "main/host.cpp:3: shell.touch (owned by app/)",
                       "main/host.cpp:4: shell.skin (owned by app/)",
                       "reading/page.cpp:2: shell.currentScreenName (owned by app/)",
                       "reading/page.cpp:4: shell.scene (owned by app/)",
                       "reading/page.cpp:5: shell.scene (owned by app/)",
                       "reading/page.cpp:6: shell.marks (owned by app/)",
                       "reading/page.cpp:7: shell.marks (owned by app/)",
                       "reading/page.cpp:10: shell.marks (owned by app/)",
                       "reading/page.cpp:12: shell.marks (owned by app/)",
                       "reading/page.cpp:13: shell.level (owned by app/)",
                       "reading/page.cpp:17: shell.level (owned by app/)",
                       "reading/page.cpp:19: shell (owned by app/)",
                       "reading/page.cpp:23: shell.level (owned by app/)",
                       "reading/page.cpp:29: shell (owned by app/)",
                       "reading/page.cpp:32: shell.marks (owned by app/)",
                       "reading/page.cpp:36: shell.marks (owned by app/)",
                   }));
}

}  // namespace
}  // namespace lumora::testing
