// The data folder: atomic replacement, appends, and names that must not leave the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "platform/services/disk_files.hpp"
#include "tests/support/environment.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using lumora::DiskFiles;

namespace {

// Exercises DiskFiles on a real folder and compares its answers with an independent look at the
// disk. Every test points it at `data` under the fixture's temporary root, so files placed beside
// `data` play the outside that must stay unchanged. Constructing a DiskFiles has effects of its
// own, creating the folder and clearing leftover temporaries, so tests of that prepare the disk
// first and construct afterwards. The 1 MiB read limit lies above the largest file written here,
// 300000 bytes, so only a test that passes its own limit can meet TooLarge.
constexpr std::size_t kCap = 1 << 20;

// What `write` returns while files may not grow past `bytes` (a write past it fails half way).
template <class Write>
lumora::WriteResult underFileSizeLimit(rlim_t bytes, Write write) {
  rlimit saved{};
  EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = bytes;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const lumora::WriteResult result = write();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  return result;
}

class DiskFilesTest : public ::testing::Test {
 protected:
  // Lists the folder through the filesystem library instead of DiskFiles, so hidden temporaries
  // show up too. The order is whatever the directory yields: compare with a single name or sort
  // first. It throws if `data` does not exist yet.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root / "data")) names.push_back(entry.path().filename());
    return names;
  }

  const lumora::testing::TempFolder root{"files"};
};

TEST_F(DiskFilesTest, CreatesTheFolderAndRoundTripsAFile) {
  DiskFiles files(root / "data");
  EXPECT_TRUE(fs::is_directory(root / "data"));
  EXPECT_FALSE(files.exists("myDB.txt"));
  // A marker value: reading a missing file must leave the caller's string alone, not clear it.
  std::string text = "untouched";
  EXPECT_EQ(files.read("myDB.txt", text, kCap).status, lumora::ReadStatus::Missing);
  EXPECT_EQ(text, "untouched");

  ASSERT_TRUE(files.writeAtomic("myDB.txt", "0\n1\n").ok());
  EXPECT_TRUE(files.exists("myDB.txt"));
  ASSERT_TRUE(files.read("myDB.txt", text, kCap).ok());
  EXPECT_EQ(text, "0\n1\n");
}

TEST_F(DiskFilesTest, ReplacingLeavesOnlyTheNewFileAndNoTemporary) {
  DiskFiles files(root / "data");
  // The old version is 96 bytes and the new one 2, so writing over the old content without
  // truncating would leave a tail of zeros in the read below.
  ASSERT_TRUE(files.writeAtomic("myDB.txt", std::string(48 * 2, '0')).ok());
  ASSERT_TRUE(files.writeAtomic("myDB.txt", "1\n").ok());
  std::string text;
  ASSERT_TRUE(files.read("myDB.txt", text, kCap).ok());
  EXPECT_EQ(text, "1\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"myDB.txt"});
}

TEST_F(DiskFilesTest, AFailedReplaceKeepsTheOldFileWhole) {
  DiskFiles files(root / "data");
  ASSERT_TRUE(files.writeAtomic("myDB.txt", "old\n").ok());
  // A file-size limit makes the write fail half way, for root as for anyone else.
  const lumora::WriteResult written =
      underFileSizeLimit(1024, [&] { return files.writeAtomic("myDB.txt", std::string(4096, 'n')); });

  EXPECT_FALSE(written.ok());
  EXPECT_EQ(written.reason, "cannot write: File too large");
  std::string text;
  ASSERT_TRUE(files.read("myDB.txt", text, kCap).ok());
  EXPECT_EQ(text, "old\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"myDB.txt"});
}

// A writer killed at arbitrary moments: whoever reads next finds one whole version, never a mix
// or a truncated file. The moments are random (from a fixed seed, so a failure repeats) and
// spread over a few saves, so many land inside one: between the temporary's creation and the
// rename. LUMORA_KILL_ROUNDS runs more rounds, LUMORA_KILL_SEED another series.
TEST_F(DiskFilesTest, AKilledWriterLeavesTheOldOrTheNewFile) {
  const long rounds = lumora::testing::fromEnvironment("LUMORA_KILL_ROUNDS", 1000);
  std::mt19937 random(static_cast<unsigned>(lumora::testing::fromEnvironment("LUMORA_KILL_SEED", 5)));
  // The two versions differ in letter and in length, so a mixture or a shortened file equals
  // neither of them.
  const std::string first(300000, 'a'), second(200000, 'b');
  {
    // A whole file exists before the first kill, so a reader that finds none has met a real loss
    // and not a folder still unwritten.
    DiskFiles files(root / "data");
    ASSERT_TRUE(files.writeAtomic("myDB.txt", first).ok());
  }
  long inFlight = 0;
  for (long round = 0; round < rounds; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child loops until it is killed and so never runs on into the parent's assertions. It
    // starts with `second` (i = 0), which differs from the file laid down before the rounds, then
    // alternates.
    if (child == 0) {
      DiskFiles files(root / "data");
      for (int i = 0;; ++i) files.writeAtomic("myDB.txt", i % 2 ? first : second);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Counted after waitpid, when the child can no longer touch the folder, and before the reader
    // below is built, since its construction removes the leftover. Two entries mean myDB.txt plus
    // one temporary.
    if (entries().size() > 1) ++inFlight;  // the killed save's temporary is still there

    DiskFiles files(root / "data");
    std::string text;
    ASSERT_TRUE(files.read("myDB.txt", text, kCap).ok()) << "round " << round;
    ASSERT_TRUE(text == first || text == second) << "round " << round << ": " << text.size() << " bytes";
    // The temporary of the killed save went with the start-up of the reader.
    ASSERT_EQ(entries(), std::vector<std::string>{"myDB.txt"}) << "round " << round;
  }
  std::cout << rounds << " kills, " << inFlight << " in the middle of a save\n";
  // Kills that land between saves would pass without testing anything. With the default 1000
  // rounds, more than 100 must have left a temporary behind.
  EXPECT_GT(inFlight, rounds / 10) << "the kills must catch saves in flight to prove anything";
}

TEST_F(DiskFilesTest, StartUpRemovesOnlyTemporariesNobodyIsWriting) {
  // Made by hand because the leftovers must be in place before the constructor runs.
  fs::create_directories(root / "data");
  // The first two names have the form of a temporary, a dot, the file's name, a dot and six
  // characters, and are expected to go. `.hidden` lacks that form and `.myDB.txt.short` ends in
  // five characters, so both stay.
  for (const char* name : {".myDB.txt.AbC123", ".analytics.jsonl.zz9ZZ9", ".hidden", ".myDB.txt.short", "myDB.txt"})
    std::ofstream(root / "data" / name) << "x";
  // A save of another running copy of the program holds its temporary locked.
  const int held = ::open((root / "data" / ".myDB.txt.Locked").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  // flock belongs to the open file description, so a second open of the same file conflicts with
  // this lock even inside one process. That lets the test play the other running copy without a
  // fork. The descriptor must stay open until the constructor below has finished.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  DiskFiles files(root / "data");
  ::close(held);
  std::vector<std::string> left = entries();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".hidden", ".myDB.txt.Locked", ".myDB.txt.short", "myDB.txt"}));
}

TEST_F(DiskFilesTest, ReadsAreCappedAndOnlyOfRegularFiles) {
  DiskFiles files(root / "data");
  ASSERT_TRUE(files.writeAtomic("myDB.txt", std::string(100, '1')).ok());
  std::string text;
  // The limit is inclusive: 100 bytes pass with a limit of 100 and are too large with 99.
  EXPECT_EQ(files.read("myDB.txt", text, 100).status, lumora::ReadStatus::Read);
  EXPECT_EQ(text.size(), 100u);
  const lumora::ReadResult over = files.read("myDB.txt", text, 99);
  EXPECT_EQ(over.status, lumora::ReadStatus::TooLarge);
  EXPECT_EQ(over.reason, "is larger than 99 bytes");
  EXPECT_EQ(text, std::string(99, '1')) << "the head of an oversized file comes back";

  fs::create_directory(root / "data" / "folder");
  ASSERT_EQ(::mkfifo((root / "data" / "fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
  // The link leads to a regular file inside the same folder, so a refusal can only be due to the
  // link itself and not to where it points.
  fs::create_symlink(root / "data" / "myDB.txt", root / "data" / "link");
  const struct {
    const char* name;
    std::string reason;
  } refused[] = {{"folder", "is a directory"}, {"fifo", "is a FIFO, not a regular file"}, {"link", "is a symbolic link"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    text = "untouched";
    const lumora::ReadResult result = files.read(c.name, text, kCap);
    EXPECT_EQ(result.status, lumora::ReadStatus::NotAFile);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(text, "untouched");
    // exists() tells whether the name is taken, not whether it can be read, so it is true even for
    // entries that read() refuses.
    EXPECT_TRUE(files.exists(c.name));
  }
}

// Nothing is written through a link or into anything but a regular file of the folder.
TEST_F(DiskFilesTest, WritesNeverFollowALinkOrEnterAFifo) {
  DiskFiles files(root / "data");
  std::ofstream(root / "outside.txt") << "outside";
  for (const char* name : {"analytics.jsonl", "myDB.txt"}) fs::create_symlink(root / "outside.txt", root / "data" / name);
  // The target does not exist: an open that creates files and follows links would make it outside
  // the folder, which the check further down would notice.
  fs::create_symlink(root / "created-through-a-link.txt", root / "data" / "dangling");
  ASSERT_EQ(::mkfifo((root / "data" / "fifo").c_str(), 0600), 0);

  EXPECT_FALSE(files.append("analytics.jsonl", "event\n").ok());
  EXPECT_FALSE(files.writeAtomic("myDB.txt", "0\n").ok());
  EXPECT_EQ(files.writeNew("dangling", "copy"), DiskFiles::Placed::NameTaken);
  EXPECT_FALSE(files.append("dangling", "event\n").ok());
  EXPECT_FALSE(files.append("fifo", "event\n").ok());
  EXPECT_FALSE(files.writeAtomic("fifo", "0\n").ok());

  std::ifstream in(root / "outside.txt");
  std::string outside;
  std::getline(in, outside);
  EXPECT_EQ(outside, "outside");
  EXPECT_FALSE(fs::exists(root / "created-through-a-link.txt"));
  // A rename onto the name would swap out the link and leave its target alone, so the unchanged
  // outside.txt is not proof enough. The link must still be there as well.
  EXPECT_TRUE(fs::is_symlink(root / "data" / "myDB.txt"));
  EXPECT_TRUE(fs::is_fifo(root / "data" / "fifo"));
}

// A refused write says why, for the caller's one log line; the files log nothing of their own.
TEST_F(DiskFilesTest, FailedWritesSayWhyAndLogNothing) {
  DiskFiles files(root / "data");
  std::ofstream(root / "outside.txt") << "outside";
  fs::create_symlink(root / "outside.txt", root / "data" / "link");
  ASSERT_EQ(::mkfifo((root / "data" / "fifo").c_str(), 0600), 0);
  ::testing::internal::CaptureStderr();
  // The four calls run while this table is being filled, in the order written, and so between the
  // start and the end of the stderr capture.
  const struct {
    const char* what;
    lumora::WriteResult result;
    std::string reason;
  } cases[] = {
      {"replace a link", files.writeAtomic("link", "x"), "is a symbolic link"},
      {"replace a FIFO", files.writeAtomic("fifo", "x"), "is not a regular file"},
      {"append to a link", files.append("link", "x"), "is a symbolic link"},
      {"append to a FIFO", files.append("fifo", "x"), "is not a regular file"},
  };
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.result.ok());
    EXPECT_EQ(c.result.reason, c.reason);
  }
}

// The analytics log moves one generation back: the older file is replaced, nothing else is.
TEST_F(DiskFilesTest, RenameOverReplacesOnlyRegularFiles) {
  DiskFiles files(root / "data");
  ASSERT_TRUE(files.append("log", "new\n").ok());
  ASSERT_TRUE(files.append("log.1", "older\n").ok());
  EXPECT_EQ(files.sizeOf("log"), 4u);
  ASSERT_TRUE(files.renameOver("log", "log.1").ok());
  // The source name is gone after the move, and a missing file has no size, which differs from a
  // size of 0.
  EXPECT_EQ(files.sizeOf("log"), std::nullopt);
  std::string text;
  ASSERT_TRUE(files.read("log.1", text, kCap).ok());
  EXPECT_EQ(text, "new\n");

  std::ofstream(root / "outside.txt") << "outside";
  fs::create_symlink(root / "outside.txt", root / "data" / "linked");
  fs::create_symlink(root / "outside.txt", root / "data" / "log.2");
  fs::create_directory(root / "data" / "log.3");
  ASSERT_TRUE(files.append("log", "again\n").ok());
  // The first row has a bad source, the next two a bad target, the last no source at all. The
  // reason names the target only when the target is at fault.
  const struct {
    const char* from;
    const char* to;
    std::string reason;
  } refused[] = {
      {"linked", "log.9", "is not a regular file"},
      {"log", "log.2", "cannot be renamed over log.2: it is not a regular file"},
      {"log", "log.3", "cannot be renamed over log.3: it is not a regular file"},
      {"nothing", "log.9", "cannot be renamed: No such file or directory"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const lumora::WriteResult result = files.renameOver(c.from, c.to);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.reason, c.reason);
  }
  EXPECT_EQ(files.sizeOf("linked"), std::nullopt) << "a link has no size of its own here";
  // The 6 bytes of "again\n" are still under the old name, so the refused renames did not consume
  // their source.
  EXPECT_EQ(files.sizeOf("log"), 6u);
  EXPECT_TRUE(fs::is_symlink(root / "data" / "log.2"));
  EXPECT_TRUE(fs::is_directory(root / "data" / "log.3"));
  EXPECT_FALSE(fs::exists(root / "data" / "log.9"));
  std::ifstream in(root / "outside.txt");
  std::string outside;
  std::getline(in, outside);
  EXPECT_EQ(outside, "outside");
}

TEST_F(DiskFilesTest, NewFilesAndMovesNeverReplaceAName) {
  DiskFiles files(root / "data");
  EXPECT_EQ(files.writeNew("myDB.txt.bad", "first"), DiskFiles::Placed::Done);
  EXPECT_EQ(files.writeNew("myDB.txt.bad", "second"), DiskFiles::Placed::NameTaken);
  ASSERT_TRUE(files.writeAtomic("myDB.txt", "big").ok());
  // The refusal must leave the source in place: the next line moves the same file to a free name
  // and expects its content there.
  EXPECT_EQ(files.moveAside("myDB.txt", "myDB.txt.bad"), DiskFiles::Placed::NameTaken);
  EXPECT_EQ(files.moveAside("myDB.txt", "myDB.txt.bad.2"), DiskFiles::Placed::Done);
  std::string text;
  ASSERT_TRUE(files.read("myDB.txt.bad", text, kCap).ok());
  EXPECT_EQ(text, "first");
  ASSERT_TRUE(files.read("myDB.txt.bad.2", text, kCap).ok());
  EXPECT_EQ(text, "big");
  EXPECT_FALSE(files.exists("myDB.txt"));
}

TEST_F(DiskFilesTest, AppendCreatesThenAddsAndIsVisibleAtOnce) {
  DiskFiles files(root / "data");
  ASSERT_TRUE(files.append("analytics.jsonl", "a\n").ok());
  ASSERT_TRUE(files.append("analytics.jsonl", "b\n").ok());
  // Read through another handle: nothing may still sit in a buffer of ours.
  std::ifstream in(root / "data" / "analytics.jsonl");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "a");
  EXPECT_EQ(second, "b");
}

// An append cut short (here by a file-size limit half way through the line, as a full disk
// does) is taken back out, so the file still ends on a whole line; and a line an earlier run left
// cut short is ended before the next one begins, not glued onto it.
TEST_F(DiskFilesTest, AnAppendCutShortLeavesOnlyWholeLines) {
  DiskFiles files(root / "data");
  const fs::path log = root / "data" / "analytics.jsonl";
  ASSERT_TRUE(files.append("analytics.jsonl", "{\"n\":1}\n").ok());
  const lumora::WriteResult cut = underFileSizeLimit(fs::file_size(log) + 5, [&] {
    return files.append("analytics.jsonl", "{\"n\":2, \"padding\":\"xxxxxxxx\"}\n");
  });
  EXPECT_FALSE(cut.ok());
  EXPECT_EQ(cut.reason, "cannot write: File too large");
  std::string text;
  ASSERT_TRUE(files.read("analytics.jsonl", text, kCap).ok());
  EXPECT_EQ(text, "{\"n\":1}\n");

  std::ofstream(log, std::ios::app) << "{\"n\":3, \"cut";  // a run killed in the middle of a line
  ASSERT_TRUE(files.append("analytics.jsonl", "{\"n\":4}\n").ok());
  ASSERT_TRUE(files.read("analytics.jsonl", text, kCap).ok());
  EXPECT_EQ(text, "{\"n\":1}\n{\"n\":3, \"cut\n{\"n\":4}\n");
}

TEST_F(DiskFilesTest, NamesThatLeaveTheFolderAreRefused) {
  DiskFiles files(root / "data");
  for (const std::string name : {"", ".", "..", "../escape.txt", "sub/../../escape.txt", "sub/./file.txt",
                                 "sub//file.txt", "sub/", "/tmp/abs.txt", "a/b/c/d/e.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files.writeAtomic(name, "x").ok());
    EXPECT_FALSE(files.append(name, "x").ok());
    EXPECT_FALSE(files.exists(name));
  }
  EXPECT_FALSE(fs::exists(root / "escape.txt"));
  EXPECT_TRUE(entries().empty());
}

// A child's files live in folders below the data folder: writes make the folders, every operation
// reaches them, and a folder on the way that is a link (or a file) is never gone through.
TEST_F(DiskFilesTest, PathsBelowTheFolderWorkAndNeverGoThroughALink) {
  DiskFiles files(root / "data");
  ASSERT_TRUE(files.writeAtomic("children/2/myDB.txt", "0\n").ok());
  ASSERT_TRUE(files.append("children/2/learning.jsonl", "{}\n").ok());
  std::string text;
  EXPECT_TRUE(files.read("children/2/myDB.txt", text, kCap).ok());
  EXPECT_EQ(text, "0\n");
  EXPECT_EQ(files.sizeOf("children/2/learning.jsonl"), 3u);
  EXPECT_EQ(files.list("children"), std::vector<std::string>{"2"});
  EXPECT_EQ(files.list("children/2"), (std::vector<std::string>{"learning.jsonl", "myDB.txt"}));
  EXPECT_EQ(files.list("children/3"), std::vector<std::string>{});
  EXPECT_EQ(fs::status(root / "data" / "children").permissions() & fs::perms::all, fs::perms::owner_all);
  // A whole folder moves aside, and never over one that is there.
  EXPECT_EQ(files.moveAside("children/2", "children/removed/2"), DiskFiles::Placed::Done);
  EXPECT_TRUE(files.exists("children/removed/2/myDB.txt"));
  EXPECT_FALSE(files.exists("children/2"));
  ASSERT_TRUE(files.writeAtomic("children/3/myDB.txt", "1\n").ok());
  EXPECT_EQ(files.moveAside("children/3", "children/removed/2"), DiskFiles::Placed::NameTaken);

  const fs::path outside = root / "outside";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, root / "data" / "linked");
  std::ofstream(root / "data" / "plain") << "x";
  for (const std::string name : {"linked/myDB.txt", "plain/myDB.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files.writeAtomic(name, "x").ok());
    EXPECT_FALSE(files.append(name, "x").ok());
    EXPECT_EQ(files.writeNew(name, "x"), DiskFiles::Placed::Failed);
    EXPECT_FALSE(files.exists(name));
  }
  std::ofstream(outside / "myDB.txt") << "theirs";
  EXPECT_FALSE(files.read("linked/myDB.txt", text, kCap).ok());
  EXPECT_EQ(files.list("linked"), std::vector<std::string>{});
  EXPECT_EQ(files.moveAside("children/3", "linked/3"), DiskFiles::Placed::Failed);
  EXPECT_EQ(fs::directory_iterator(outside)->path().filename(), "myDB.txt");
}

// A save killed in a child's folder leaves its temporary there; the folder's first use in the next
// run removes it, and a temporary that a running save holds is left alone.
TEST_F(DiskFilesTest, AKilledSavesTemporaryInAChildFolderGoesAtTheFoldersFirstUse) {
  fs::create_directories(root / "data" / "children" / "2");
  const fs::path stale = root / "data" / "children" / "2" / ".myDB.txt.AbC123";
  std::ofstream(stale) << "half";
  DiskFiles files(root / "data");
  EXPECT_TRUE(fs::exists(stale));  // start-up cleans the data folder alone
  EXPECT_FALSE(files.exists("children/2/myDB.txt"));
  EXPECT_FALSE(fs::exists(stale));
}

}  // namespace
