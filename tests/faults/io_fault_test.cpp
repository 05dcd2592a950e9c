// The real program under file-system faults while a child plays: an error at each step of a save
// (open, write, flush, rename, close, the folder's flush), a full disk and a read-only data
// folder. Whatever fails, the progress file stays the old whole file or becomes the new one, no
// temporary is left, the app runs on with the progress in memory, it says so in one line, and
// once the disk takes writes again the next save holds everything.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "tests/faults/fault_fixture.hpp"

namespace lumora::faults {
namespace {

using nlohmann::json;

class DataFolderFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!havePack()) GTEST_SKIP() << "no content pack at " << kPack;
  }

  const testing::TempFolder root{"faults"};
};

// One fault at each step of a save: the old file stays whole (or, after the rename, the new one
// is there), and the next save, with the disk well again, writes every mark.
TEST_F(DataFolderFaults, AFaultAtAnyStepOfASaveLeavesAValidFileAndARunningApp) {
  const struct {
    const char* at;
    int error;
    bool keepsOld;      // the fault comes before the new file is in place
    std::string said;   // the one log line, "" for none
  } cases[] = {
      {"open", EACCES, true, "(cannot create a temporary file: Permission denied)"},
      {"write", EIO, true, "(cannot write: Input/output error)"},
      {"shortwrite", ENOSPC, true, "(cannot write: No space left on device)"},
      {"fsync", EIO, true, "(cannot flush to the disk: Input/output error)"},
      {"rename", EIO, true, "(cannot replace it: Input/output error)"},
      // After the rename nothing is lost: a late close error is not worth a line.
      {"close", EIO, false, ""},
      {"syncfolder", EIO, false, "lumora: files: sync the folder "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const fs::path data = root / c.at / "data", report = root / c.at / "faults.txt";
    fs::create_directories(data);
    std::ofstream(data / "myDB.txt") << progressFile({0});
    auto app =
        startProgram(data, faultShim(data, c.at, c.error, c.at == std::string("syncfolder") ? "" : "myDB.txt", 1, report));

    finishScene(*app, 3);
    EXPECT_EQ(fileText(data / "myDB.txt"), progressFile(c.keepsOld ? std::vector<int>{0} : std::vector<int>{0, 3}));
    EXPECT_EQ(strays(data), std::vector<std::string>{}) << "no temporary is left";
    EXPECT_EQ(linesOf(fileText(report)), std::vector<std::string>{c.at}) << "the fault was made once";
    const std::vector<std::string> said = linesOf(stderrOf(*app));
    if (c.said.empty()) {
      EXPECT_EQ(said, std::vector<std::string>{});
    } else {
      ASSERT_EQ(said.size(), 1u) << stderrOf(*app);
      EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
      if (c.keepsOld) {
        EXPECT_NE(said[0].find("progress is kept for this run only"), std::string::npos) << said[0];
      }
    }
    EXPECT_EQ(app->state()["levelManager"]["Level1_scene_complete"][3], 1) << "the mark lives on in memory";

    finishScene(*app, 4);
    EXPECT_EQ(fileText(data / "myDB.txt"), progressFile({0, 3, 4}));
    EXPECT_EQ(linesOf(stderrOf(*app)).size(), said.size()) << stderrOf(*app);
    EXPECT_EQ(app->send("quit").value("ok", false), true);
    EXPECT_EQ(app->waitForExit(), 0);
  }
}

// A mount namespace of this test process's own: mounts made in it vanish with the process.
bool privateMounts() {
  static const bool ok = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                         ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return ok;
}

std::optional<std::string> needsMounts() {
  if (privateMounts()) return std::nullopt;
  return std::string("mounting needs the superuser and a mount namespace");
}

std::optional<std::string> always() { return std::nullopt; }

// Fills the file system of `folder` to the last block.
void fill(const fs::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
}

// Analytics lines of the app's own shape, `short` bytes short of filling a 4 KB page.
std::string eventsEndingShortOfAPage(std::size_t shortBy) {
  const std::string line = R"({"name":"Home_Screen","params":{"Event":1},"time":"2026-12-31T08:00:00.000Z"})" "\n";
  std::string text;
  const std::string padStart = R"({"name":")", padEnd = R"(","params":{}})" "\n";
  const std::size_t end = 4096 - shortBy, padding = padStart.size() + padEnd.size();
  while (text.size() + line.size() + padding <= end) text += line;
  return text + padStart + std::string(end - text.size() - padding, 'P') + padEnd;  // the last line fills to the byte
}

using Environment = std::map<std::string, std::string>;

// How the disk refuses writes, and how it takes them again.
struct Refusal {
  const char* how;
  std::function<std::optional<std::string>()> unavailable;  // why this way cannot be made here
  // Makes `data` (holding the progress already) refuse writes; the environment to start with.
  std::function<Environment(const fs::path& data, const fs::path& report)> make;
  std::function<void(const fs::path& data)> heal;
  std::string progressReason, analyticsReason;
};

// The disk refuses the saves and the events of finished scenes: one line for each kind, the marks
// stay in memory, and the first save after the disk heals holds them all.
void refuseWrites(const Refusal& r, const fs::path& place) {
  SCOPED_TRACE(r.how);
  if (const auto why = r.unavailable()) {
    std::cout << "[ SKIPPED  ] " << r.how << ": " << *why << "\n";
    return;
  }
  const fs::path data = place / "data";
  fs::create_directories(data);
  std::ofstream(data / "myDB.txt") << progressFile({0});
  auto app = startProgram(data, r.make(data, place / "faults.txt"));
  // Healed however the test ends, so the folder can be removed; a disk made here goes too.
  struct Healed {
    const Refusal& refusal;
    const fs::path& data;
    ~Healed() {
      refusal.heal(data);
      ::umount2(data.c_str(), MNT_DETACH);
    }
  } healed{r, data};

  finishScene(*app, 3);
  finishScene(*app, 5);
  const std::vector<std::string> said = linesOf(stderrOf(*app));
  ASSERT_EQ(said.size(), 2u) << stderrOf(*app);
  EXPECT_EQ(said[0], "lumora: cannot write myDB.txt in the data folder (" + r.progressReason +
                         "): progress is kept for this run only");
  EXPECT_EQ(said[1], "lumora: analytics: analytics.jsonl " + r.analyticsReason +
                         "; events are not recorded until it can be written again");
  EXPECT_EQ(fileText(data / "myDB.txt"), progressFile({0}));
  const json state = app->state();
  EXPECT_EQ(progressFileOf(state), progressFile({0, 3, 5}));
  EXPECT_EQ(state["currentScreenName"], "Home");

  r.heal(data);  // again at the end: healing twice is harmless
  finishScene(*app, 7);
  EXPECT_EQ(fileText(data / "myDB.txt"), progressFile({0, 3, 5, 7}));
  EXPECT_EQ(linesOf(stderrOf(*app)).size(), 2u) << stderrOf(*app);
  std::vector<std::string> left = strays(data);
  std::erase(left, "filler");
  EXPECT_EQ(left, std::vector<std::string>{});
  EXPECT_EQ(app->send("quit").value("ok", false), true);
  EXPECT_EQ(app->waitForExit(), 0);
  // No event cut short by the refusal is left in the log, nor glued to the next one.
  std::istringstream events(fileText(data / "analytics.jsonl"));
  for (std::string line; std::getline(events, line);)
    EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
}

TEST_F(DataFolderFaults, AFullDiskKeepsProgressInMemoryWithOneLine) {
  const Refusal ways[] = {
      {"a full tmpfs", needsMounts,
       [](const fs::path& data, const fs::path&) {
         // A small disk of its own in the data folder's place, holding the progress, filled up.
         const std::string progress = fileText(data / "myDB.txt");
         EXPECT_EQ(::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=256k"), 0) << std::strerror(errno);
         std::ofstream(data / "myDB.txt") << progress;
         // Events of earlier days, ending 30 bytes short of a page: the next event fits only in part.
         std::ofstream(data / "analytics.jsonl") << eventsEndingShortOfAPage(30);
         fill(data);
         return Environment{};
       },
       [](const fs::path& data) { fs::remove(data / "filler"); }, "cannot write: No space left on device",
       "cannot write: No space left on device"},
      {"the shim's ENOSPC", always,
       [](const fs::path& data, const fs::path& report) {
         return faultShim(data, "write", ENOSPC, "", 4, report);  // two saves and two events
       },
       [](const fs::path&) {}, "cannot write: No space left on device", "cannot write: No space left on device"},
  };
  for (const Refusal& way : ways) refuseWrites(way, root / way.how);
}

TEST_F(DataFolderFaults, AReadOnlyDataFolderKeepsProgressInMemoryWithOneLine) {
  const Refusal ways[] = {
      {"a read-only mount", needsMounts,
       [](const fs::path& data, const fs::path&) {
         EXPECT_EQ(::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
         EXPECT_EQ(::mount(nullptr, data.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0)
             << std::strerror(errno);
         return Environment{};
       },
       [](const fs::path& data) { ::umount(data.c_str()); },
       "cannot create a temporary file: Read-only file system", "cannot be opened: Read-only file system"},
      // The superuser writes into any folder, whatever its mode.
      {"a folder without write permission",
       [] {
         return ::geteuid() == 0 ? std::optional<std::string>("the superuser ignores the folder's mode")
                                 : std::nullopt;
       },
       [](const fs::path& data, const fs::path&) {
         fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
         return Environment{};
       },
       [](const fs::path& data) { fs::permissions(data, fs::perms::owner_all); },
       "cannot create a temporary file: Permission denied", "cannot be opened: Permission denied"},
      {"the shim's EROFS", always,
       [](const fs::path& data, const fs::path& report) {
         return faultShim(data, "open", EROFS, "", 5, report);  // the lock file, two saves and two events
       },
       [](const fs::path&) {}, "cannot create a temporary file: Read-only file system",
       "cannot be opened: Read-only file system"},
  };
  for (const Refusal& way : ways) refuseWrites(way, root / way.how);
}

}  // namespace
}  // namespace lumora::faults
