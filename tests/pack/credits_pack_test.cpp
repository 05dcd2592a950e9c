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

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = LUMORA_ASSETS_DIR;
const fs::path kBookmaker = LUMORA_BOOKMAKER;

// Standard output of the bookmaker run with `option` (no shell involved).
std::string bookmakerOutput(const std::string& option) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string program = kBookmaker.string();
  char* argv[] = {program.data(), const_cast<char*>(option.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; rc == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return text;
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
  // The bed, van, egg, bag, map, log and hat appear on no interface picture.
  const auto credited = creditedDrawings();
  for (const char* code : {"1F6CF", "1F690", "1F95A", "1F392", "1F5FA", "1FAB5", "1F3A9"})
    EXPECT_TRUE(credited.contains(code)) << code;
}

}  // namespace
