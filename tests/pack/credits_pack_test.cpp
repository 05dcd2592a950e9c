// The credits file names every OpenMoji drawing the pack can contain: the bookmaker reads a
// drawing only if it was declared, and every declared drawing must stand in CREDITS.txt with its
// name, scene drawings and interface drawings alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "bookmaker_run.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = LUMORA_ASSETS_DIR;
const fs::path kBookmaker = LUMORA_BOOKMAKER;

// Standard output of the bookmaker run with `option`; empty when it fails.
std::string bookmakerOutput(const std::string& option) {
  const auto run = lumora::pack_checks::runBookmaker(kBookmaker.string(), {option});
  return run.exitCode == 0 ? run.out : std::string();
}

// The drawings the bookmaker can read, one code a line.
std::set<std::string> usableDrawings() {
  std::istringstream lines(bookmakerOutput("--list-drawings"));
  std::set<std::string> codes;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) codes.insert(line);
  return codes;
}

// The credited drawings: lines "  <code>  <name>".
std::map<std::string, std::string> creditedDrawings() {
  std::ifstream in(kAssets / "CREDITS.txt");
  const std::regex row(R"(^  ([0-9A-F]{4,5}(?:-[0-9A-F]{4,5})*)  (.*)$)");
  std::map<std::string, std::string> credited;
  std::smatch match;
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, match, row)) credited[match[1]] = match[2];
  return credited;
}

class Credits : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kAssets / "CREDITS.txt")) GTEST_SKIP() << "no content pack built at " << kAssets;
  }
};

TEST_F(Credits, EveryDrawingTheBookmakerCanReadIsCreditedByName) {
  const auto usable = usableDrawings();
  ASSERT_FALSE(usable.empty()) << "the bookmaker listed no drawings";
  const auto credited = creditedDrawings();
  for (const auto& code : usable) {
    const auto found = credited.find(code);
    ASSERT_NE(found, credited.end()) << code << " is drawn but not credited";
    EXPECT_FALSE(found->second.empty()) << code << " is credited without its name";
  }
  for (const auto& [code, name] : credited) EXPECT_TRUE(usable.contains(code)) << code << " is credited but never drawn";
}

TEST_F(Credits, DrawingsOnlyTheScenePagesUseAreCredited) {
  // The bed, van, nest, bag, map, log and hat appear on no interface picture.
  const auto credited = creditedDrawings();
  for (const char* code : {"1F6CF", "1F690", "1FABA", "1F392", "1F5FA", "1FAB5", "1F3A9"})
    EXPECT_TRUE(credited.contains(code)) << code;
}

}  // namespace
