// The program's command line and start-up checks: bad input exits 2 with a usage message naming
// the problem; a pack that cannot run exits 1 with one line naming the path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Each row is a separate run of the program, and one set of checks serves them all: exit code 2,
// the offending option or value quoted on stderr together with the usage text, and nothing on
// stdout. The seed rows mark the edges of an unsigned 32-bit number: -1 lies below it, and
// 4294967296 is 2^32, one more than the largest value that fits.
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
    // Only the first argument labels a failure, so the three --seed rows share a label; the stderr
    // text printed with the first two message checks tells them apart.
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
  // Asked-for help goes to stdout, while the usage text that follows bad input goes to stderr.
  EXPECT_NE(run.out.find("--control"), std::string::npos);
}

// Gives text written times over, or an empty string for 0. The count must not be negative: the
// cast for reserve would turn it into an enormous size and throw. For example, repeated("]}",
// 20000) reserves and fills 40000 characters.
std::string repeated(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

void replaceWithDirectory(const fs::path& file) {
  // The file has to go first, because create_directory reports an error when something other than
  // a directory already holds the name.
  fs::remove(file);
  fs::create_directory(file);
}

// The pack and the data folder are siblings under one temporary root, so damaging or deleting the
// pack leaves the data folder alone.
class BrokenPack : public ::testing::Test {
 protected:
  void SetUp() override { lumora::testing::writeFixturePack(root / "pack"); }

  // Runs the control mode on the pack; the pack must be refused before any command is read.
  Finished start() {
    // The "state" command waits on stdin as a probe: had the pack been accepted, its answer would
    // show up in out, which the test requires to be empty.
    return runLumora({"--headless", "--control", "--assets", (root / "pack").string(), "--data-dir",
                      (root / "data").string()},
                     "state\n");
  }
  const lumora::testing::TempFolder root{"e2e-broken-pack"};
};

// Every case takes a fresh fixture pack, spoils one thing in it and starts the program. Stderr
// must then hold the pack's full path and the case's own fragment in a single line, so a refusal
// for some unrelated reason does not pass.
TEST_F(BrokenPack, EachProblemExitsOneWithOneLineNamingThePath) {
  struct Case {
    const char* problem;
    std::function<void(const fs::path&)> damage;
    std::string named;
  };
  std::vector<Case> cases = {
      {"no pack folder", [](const fs::path& pack) { fs::remove_all(pack); }, "pack"},
      {"no skin.json", [](const fs::path& pack) { fs::remove(pack / "skin.json"); }, "skin.json"},
      {"skin.json broken", [](const fs::path& pack) { std::ofstream(pack / "skin.json") << "{\"styles\": "; },
       "skin.json"},
      {"no scene.json", [](const fs::path& pack) { fs::remove(pack / "scene.json"); }, "scene.json"},
      {"scene.json not JSON", [](const fs::path& pack) { std::ofstream(pack / "scene.json") << "{objects"; },
       "scene.json"},
      {"scene.json without strips",
       [](const fs::path& pack) {
         // This text parses as JSON, so the refusal has to come from checking the content, not
         // from the parser.
         std::ofstream(pack / "scene.json") << R"({"objects": [], "canvasHolder": [], "clickMask": {"name": "m"}})";
       },
       "scene.json"},
      {"scene.json broken on line 3",
       [](const fs::path& pack) { std::ofstream(pack / "scene.json") << "{\n  \"objects\": [],\n  ]\n}"; },
       "scene.json: not valid JSON: parse error at line 3, column 3"},
      // What is at the path is said as it is, and nothing is read from a device or a FIFO.
      {"skin.json a directory", [](const fs::path& pack) { replaceWithDirectory(pack / "skin.json"); },
       "skin.json: is a directory"},
      {"scene.json linked to /dev/zero",
       [](const fs::path& pack) {
         // create_symlink fails if the name is taken, so the regular file is removed before the
         // link is made. /dev/zero never reaches an end, so a reader waiting for one would not
         // finish.
         fs::remove(pack / "scene.json");
         fs::create_symlink("/dev/zero", pack / "scene.json");
       },
       "scene.json: is a device, not a regular file"},
      {"skin.json a FIFO",
       [](const fs::path& pack) {
         fs::remove(pack / "skin.json");
         // ASSERT_EQ returns from this lambda only, so a failed mkfifo is recorded but the loop
         // still goes on to start the program.
         ASSERT_EQ(::mkfifo((pack / "skin.json").c_str(), 0600), 0);
       },
       "skin.json: is a FIFO, not a regular file"},
      {"scene.json of 17 MB",
       [](const fs::path& pack) { fs::resize_file(pack / "scene.json", std::uintmax_t{17} << 20); },
       "scene.json: is larger than 16 MB"},
      // Deep nesting well under the size cap: nothing may walk it out of stack.
      {"scene.json with a strip nested 20000 deep",
       [](const fs::path& pack) {
         std::string strip;
         // Each round opens one object and its children list, 27 characters; the closing "]}"
         // pairs below must match the same count. The strip comes to 540000 + 16 + 40000 = 580016
         // characters, far below the 16 MB limit, so the depth is what gets refused.
         for (int i = 0; i < 20000; ++i) strip += R"({"name": "n", "children": [)";
         strip += R"({"name": "leaf"})" + repeated("]}", 20000);
         // The deep strip comes first, followed by three plain ones.
         std::ofstream(pack / "scene.json") << lumora::testing::fixtureSceneSetup(
             "[" + strip + R"(, {"name": "a"}, {"name": "b"}, {"name": "c"}])", R"({"name": "GUIclickMask"})");
       },
       "nodes nested deeper than 32 levels"},
      {"scene.json 100000 lists deep",
       [](const fs::path& pack) { std::ofstream(pack / "scene.json") << repeated("[", 100000) << repeated("]", 100000); },
       "scene.json"},
      {"skin.json 100000 lists deep",
       [](const fs::path& pack) { std::ofstream(pack / "skin.json") << repeated("[", 100000) << repeated("]", 100000); },
       "expected an object at the top"},
  };
  // Removing all permissions does not stop uid 0 from opening the file, so the expected
  // "Permission denied" would not appear there.
  if (::geteuid() != 0)  // the superuser reads any file
    cases.push_back({"skin.json unreadable",
                     [](const fs::path& pack) { fs::permissions(pack / "skin.json", fs::perms::none); },
                     "skin.json: cannot be read: Permission denied"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    // The previous case may have left a directory, a link, a FIFO or no pack at all. remove_all
    // deletes a link itself and not its target, and accepts a missing folder; without it the
    // fixture could be written through the old link.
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
    // rfind with position 0 can match only at the start, so this checks that the line begins with
    // the program's prefix.
    EXPECT_EQ(run.err.rfind("lumora: ", 0), 0u) << run.err;
  }
}

}  // namespace

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { lumora::testing::writeFixturePack(root / "pack"); }
  // Runs with --verbose, so that the key is looked for in the fuller log too. The test that counts
  // log lines starts the program itself, without that option.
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
  // Set explicitly, because the mode of a newly created file depends on the umask of whoever runs
  // the test.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  Finished result = run(file);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err.find("SECRET-KEY-4711"), std::string::npos) << result.err;
  EXPECT_EQ(result.out.find("SECRET-KEY-4711"), std::string::npos);
  EXPECT_NE(result.err.find("chmod 600"), std::string::npos) << result.err;
  // Shows that the key was read and reported as present; otherwise its absence from the log would
  // prove little.
  EXPECT_NE(result.err.find("key set"), std::string::npos) << result.err;

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  result = run(file);
  EXPECT_EQ(result.err.find("chmod 600"), std::string::npos) << "a private file is fine: " << result.err;
}

TEST_F(SettingsFile, AMissingOrBrokenFileIsNamedInOneLineAndTheAppRuns) {
  const fs::path file = root / "settings.json";
  const struct {
    const char* problem;
    std::function<void()> make;
    std::string said;
  } cases[] = {
      {"missing", [] {}, "settings.json: does not exist; running without settings"},
      {"not JSON on line 3", [&] { std::ofstream(file) << "{\n  \"links\": {},\n  oops\n}"; },
       "settings.json: is not valid JSON (parse error at line 3, column 3); running without settings"},
      // The library's message would quote what it read last: here the key.
      {"broken inside the key", [&] { std::ofstream(file) << "{\"mailingList\":{\"apiKey\":\"SECRETKEY123\n\"}}"; },
       "settings.json: is not valid JSON (parse error at line 1, column 39); running without settings"},
      {"links not an object", [&] { std::ofstream(file) << R"({"links": 4})"; }, "\"links\" must be an object"},
      {"a directory", [&] { fs::create_directory(file); }, "settings.json: is a directory; running without settings"},
      // A FIFO nobody writes to would block a plain open for ever.
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       "settings.json: is a FIFO, not a regular file; running without settings"},
      {"linked to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); },
       "settings.json: is a device, not a regular file; running without settings"},
      {"over 1 MB", [&] {
         std::ofstream(file) << "{}";
         // 1048577 bytes, a single byte over the limit.
         fs::resize_file(file, (1u << 20) + 1);
       },
       "settings.json: is larger than 1 MB; running without settings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    // Clears whatever kind of entry the last case made, and does nothing when there is none, which
    // is the state the "missing" case needs.
    fs::remove_all(file);
    c.make();
    const Finished result = runLumora({"--control", "--assets", (root / "pack").string(), "--data-dir",
                                       (root / "data").string(), "--settings", file.string()},
                                      "quit\n", 10);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The reply to "quit" shows that the program got past the bad settings and was serving
    // commands.
    EXPECT_EQ(result.out, "{\"ok\":true}\n");
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.err.find("SECRETKEY"), std::string::npos) << result.err;
    // The label is turned into a std::string because comparing two char pointers would compare
    // addresses, not text.
    EXPECT_FALSE(c.problem == std::string("missing") && fs::exists(file))
        << "the program never creates the settings file";
  }
}

// Unlike a file named with --settings, whose absence earns a line, the default one may be absent
// without a word. XDG_CONFIG_HOME points to a folder that was never created, which keeps the
// settings of the person running the test out of the result.
TEST_F(SettingsFile, TheConfigFoldersFileMayBeMissingSilently) {
  const Finished result =
      runLumora({"--control", "--assets", (root / "pack").string(), "--data-dir", (root / "data").string()}, "quit\n",
                10, {{"XDG_CONFIG_HOME", (root / "config").string()}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
}

// A desktop run that nobody could see (SDL falling back to a driver without a display) stops
// with one line instead of running invisibly.
TEST(DesktopRun, WithoutADisplayItExitsOneSayingWhatToDo) {
  if (fs::exists("/dev/dri")) GTEST_SKIP() << "a graphics card here could drive the console without a desktop";
  const lumora::testing::TempFolder root("e2e-no-display");
  lumora::testing::writeFixturePack(root / "pack");
  // The runtime folder exists but is empty, so no Wayland socket can be found in it even under the
  // default name.
  fs::create_directories(root / "runtime");
  // Neither --headless nor --control is passed, so this is an ordinary desktop start. Both display
  // variables are blanked, and the dummy audio driver keeps the machine's sound hardware out of
  // the outcome.
  const Finished result =
      runLumora({"--assets", (root / "pack").string(), "--data-dir", (root / "data").string()}, "", kHangSeconds,
                {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", (root / "runtime").string()},
                 {"XDG_CONFIG_HOME", (root / "config").string()}, {"SDL_AUDIODRIVER", "dummy"}});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find("lumora: no display to open a window on"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
