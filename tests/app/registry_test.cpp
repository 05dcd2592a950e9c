// The registry against the headers that declare the state: every data field of UI has a row (the
// fields read from the headers as the state-owners check reads them), and `set` takes a value only
// in the field's own JSON type and range.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui.hpp"
#include "tests/layering/state_owners.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"
#include "ui_harness.hpp"

namespace lumora::testing {
namespace {

namespace fs = std::filesystem;

// A field of a state struct with no row under its own name: the row that shows it instead, or
// none when it is not state the control mode names; and why. The one place that says so.
struct Unnamed {
  const char* member;   // of UI: "learning"
  const char* field;
  const char* shownBy;  // the row that shows it, or nullptr
  const char* why;
};

constexpr Unnamed kUnnamedFields[] = {
    {"learning", "bookOpen", "learningBookOpen", "named for the log: the book as the learning log counts it"},
    {"learning", "wordBeingSpelled", "learningWord", "shown while its event is pending, \"\" once logged"},
    {"learning", "wordLogged", "learningWord", "whether learningWord is empty"},
    {"learning", "refusedDrops", "learningRefusedDrops", "named for the log: the refused drops of learningWord"},
    {"learning", "log", nullptr, "the open log file of the child playing; the events are on disk, the view shows them"},
    {"learning", "logPrefix", nullptr, "the folder the open log belongs to, kept with it to see the child change"},
    {"learning", "progressLines", "progressFigures", "the view's lines, put together from progressFigures with them"},
};

// Where the registry and the state headers disagree: a field with neither a row of its own nor a
// line in `unnamed`; a name two structs declare, which one row cannot show for both; and a line
// that names no field, a field that has its own row, or a row that does not exist.
std::vector<std::string> registryGaps(const StateOwners& owners, const std::set<std::string>& rows,
                                      std::span<const Unnamed> unnamed) {
  std::vector<std::string> gaps;
  std::map<std::string, std::string> declaredBy;  // field -> member
  for (const auto& [member, type] : owners.members()) {
    for (const std::string& field : owners.structs().at(type).fields) {
      const std::string name = member + "." + field;
      if (const auto [it, first] = declaredBy.emplace(field, member); !first)
        gaps.push_back(field + " is declared by both " + it->second + " and " + member);
      const bool listed = std::any_of(unnamed.begin(), unnamed.end(),
                                      [&](const Unnamed& u) { return u.member == member && u.field == field; });
      if (!rows.count(field) && !listed) gaps.push_back(name + " has no registry row");
    }
  }
  for (const Unnamed& u : unnamed) {
    const std::string name = std::string(u.member) + "." + u.field;
    const auto type = owners.members().find(u.member);
    if (type == owners.members().end() || !owners.structs().at(type->second).fields.count(u.field))
      gaps.push_back(name + " is listed but declared nowhere");
    else if (rows.count(u.field))
      gaps.push_back(name + " is listed but has a row of its own");
    if (u.shownBy && !rows.count(u.shownBy))
      gaps.push_back(name + " is listed as shown by " + u.shownBy + ", which is no row");
  }
  return gaps;
}

std::set<std::string> registryRows() {
  std::set<std::string> rows;
  for (const auto& [name, row] : UiRegistry::instance().fields()) rows.insert(name);
  return rows;
}

std::string listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(Registry, EveryDataFieldOfTheStateHeadersHasARow) {
  const StateOwners owners(LUMORA_SOURCE_DIR);
  std::size_t fields = 0;
  for (const auto& [member, type] : owners.members()) fields += owners.structs().at(type).fields.size();
  ASSERT_GT(fields, 100u);  // the headers were read
  const std::vector<std::string> gaps = registryGaps(owners, registryRows(), kUnnamedFields);
  EXPECT_TRUE(gaps.empty()) << "the registry and the state headers disagree:" << listed(gaps);
}

// The check itself on a small tree: a field added without a row, a name two structs share and
// lines of the exception list that no longer hold are each named, and nothing else.
TEST(Registry, TheCheckNamesEveryFieldWithoutARowAndEveryStaleException) {
  TempFolder root("registry-gaps");
  auto write = [&](const std::string& file, const std::string& text) { writeFileText(root / file, text); };
  write("app/shell_state.hpp",
        "struct ShellState {\n  int level = 1;\n  bool added = false;\n  Vec2 shownElsewhere;\n};\n");
  write("reading/reading_state.hpp",
        "struct ReadingState {\n  float clock = 0;\n  int level = 2;\n  std::unique_ptr<Log> handle;\n};\n");
  write("app/ui.hpp", "class UI {\n  ShellState shell;\n  ReadingState reading;\n};\n");
  const Unnamed unnamed[] = {
      {"shell", "shownElsewhere", "elsewhere", "shown by another row"},
      {"reading", "handle", nullptr, "a handle"},
      {"reading", "gone", nullptr, "a field since removed"},
      {"shell", "level", nullptr, "has a row after all"},
      {"reading", "clock", "noSuchRow", "its row was renamed"},
  };
  const std::vector<std::string> gaps = registryGaps(StateOwners(root.path()), {"level", "elsewhere"}, unnamed);
  const std::set<std::string> expected = {
      "shell.added has no registry row",
      "level is declared by both reading and shell",
      "reading.gone is listed but declared nowhere",
      "shell.level is listed but has a row of its own",
      "reading.clock is listed as shown by noSuchRow, which is no row",
  };
  EXPECT_EQ(std::set<std::string>(gaps.begin(), gaps.end()), expected) << listed(gaps);
  EXPECT_EQ(gaps.size(), expected.size()) << listed(gaps);
}

struct SetCase {
  const char* field;
  nlohmann::json value;
  bool accepted;
};

TEST(Registry, SetTakesOnlyTheFieldsOwnTypeAndRange) {
  const SetCase cases[] = {
      {"currentGameNo", 11, true},
      {"currentGameNo", 99, false},
      {"currentGameNo", -1, false},
      {"currentGameNo", 1.9, false},
      {"currentGameNo", 2.0, false},
      {"currentGameNo", true, false},
      {"currentGameNo", nlohmann::json::array({1}), false},
      {"level_selection", 4, true},
      {"level_selection", 5, false},
      {"level_selection", "three", false},
      {"Dtext", 1e308, false},
      {"Dtext", 4, true},
      {"Dtext", 9223372036854775807LL, false},
      {"parentgate_no", 9, false},
      {"parentgate_no", 6, true},
      {"AppHeight", 0, false},
      {"AppWidth", -2048, false},
      {"AppWidth", 1024, true},
      {"sentenceFontsize", 2147483647, false},
      {"sentenceFontsize", 0, false},
      {"sentenceFontsize", 150, true},
      {"alphaValue", 0.5, true},
      {"alphaValue", 1, true},
      {"alphaValue", 1e39, false},
      {"alphaValue", "0.5", false},
      {"fadeOut", true, true},
      {"fadeOut", 1, false},
      {"currentScreenName", 3, false},
      {"levelOrder", nlohmann::json::array({2, 3, 4, 1}), true},
      {"levelOrder", nlohmann::json::array({2, 3, 4}), false},
      {"levelOrder", nlohmann::json::array({2, 3, 4, 9}), false},
      {"dictionary", {{"Answer_found_blue_0", 2}}, true},
      {"dictionary", {{"Answer_found_blue_0", "2"}}, false},
      {"mousePos", nlohmann::json::array({1.5, 2}), true},
      {"mousePos", nlohmann::json::array({1.5}), false},
      // One tile a letter, and seven places for tiles.
      {"blueboxText", "catsdog", true},
      {"blueboxText", "catsdogs", false},
      // Counted by the app alone: at the end of int the next page would overflow it.
      {"pageVisit", 2147483647, false},
  };
  for (const SetCase& c : cases) {
    UiHarness h;
    const nlohmann::json before = h.state()[c.field];
    std::string error;
    EXPECT_EQ(h.ui().setField(c.field, c.value, error), c.accepted) << c.field << " = " << c.value.dump() << ": " << error;
    if (!c.accepted) {
      EXPECT_FALSE(error.empty()) << c.field;
      EXPECT_EQ(h.state()[c.field], before) << "a refused value changed " << c.field;
    }
  }
}

}  // namespace
}  // namespace lumora::testing
