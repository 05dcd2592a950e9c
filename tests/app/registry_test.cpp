// The registry against the headers that declare the state: every data field of UI has a row, and
// `set` takes a value only in the field's own JSON type and range.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/ui.hpp"
#include "ui_harness.hpp"

namespace lumora::testing {
namespace {

// Splits a declaration at the commas that are not inside <>, (), {} or [].
std::vector<std::string> topLevelPieces(const std::string& declaration) {
  std::vector<std::string> pieces(1);
  int depth = 0;
  for (char c : declaration) {
    if (c == '<' || c == '(' || c == '{' || c == '[') ++depth;
    if (c == '>' || c == ')' || c == '}' || c == ']') --depth;
    if (c == ',' && depth == 0)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

// The state structs, one per subsystem, that UI holds.
constexpr const char* kStateHeaders[] = {"app/shell_state.hpp",         "app/book_state.hpp",
                                         "reading/reading_state.hpp",   "spelling/spelling_state.hpp",
                                         "progress/progress_state.hpp", "grownup/grownup_state.hpp",
                                         "children/children_state.hpp"};

// The names of the data fields declared in the state structs (operations, which have parentheses,
// are left out).
std::set<std::string> declaredFields() {
  std::string body;
  for (const char* path : kStateHeaders) {
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    const std::size_t begin = header.find("State {");
    const std::size_t end = header.find("\n};", begin);
    EXPECT_NE(begin, std::string::npos) << path;
    if (begin == std::string::npos) continue;
    body += header.substr(begin + 7, end - begin - 7) + ";";
  }
  body = std::regex_replace(body, std::regex("//[^\n]*"), "");

  std::set<std::string> names;
  const std::regex identifier(R"([A-Za-z_][A-Za-z0-9_]*)");
  std::stringstream statements(body);
  std::string statement;
  while (std::getline(statements, statement, ';')) {
    if (statement.find('(') != std::string::npos) continue;
    for (const std::string& piece : topLevelPieces(statement)) {
      // Drop initialisers, so the name is the last identifier left.
      std::string declarator = piece.substr(0, piece.find_first_of("={"));
      std::string last;
      for (auto it = std::sregex_iterator(declarator.begin(), declarator.end(), identifier);
           it != std::sregex_iterator(); ++it)
        last = it->str();
      if (!last.empty()) names.insert(last);
    }
  }
  return names;
}

TEST(Registry, EveryDataFieldOfTheHeaderHasARow) {
  const std::set<std::string> fields = declaredFields();
  ASSERT_GT(fields.size(), 100u);  // the parse found the sections
  for (const char* known : {"currentScreenName", "jumpBack", "endMarker", "levelManager", "_playReviewInfo"})
    EXPECT_TRUE(fields.count(known)) << known << " was not recognised in the state headers";
  const auto& rows = UiRegistry::instance().fields();
  for (const std::string& f : fields) EXPECT_TRUE(rows.count(f)) << "no registry row for the field " << f;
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
