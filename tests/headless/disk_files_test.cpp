// The data folder: atomic replacement, appends, and names that must not leave the folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "platform/services/disk_files.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using lumora::DiskFiles;

namespace {

class DiskFilesTest : public ::testing::Test {
 protected:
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
  std::string text = "untouched";
  EXPECT_FALSE(files.read("myDB.txt", text));
  EXPECT_EQ(text, "untouched");

  ASSERT_TRUE(files.writeAtomic("myDB.txt", "0\n1\n"));
  EXPECT_TRUE(files.exists("myDB.txt"));
  ASSERT_TRUE(files.read("myDB.txt", text));
  EXPECT_EQ(text, "0\n1\n");
}

TEST_F(DiskFilesTest, ReplacingLeavesOnlyTheNewFileAndNoTemporary) {
  DiskFiles files(root / "data");
  ASSERT_TRUE(files.writeAtomic("myDB.txt", std::string(48 * 2, '0')));
  ASSERT_TRUE(files.writeAtomic("myDB.txt", "1\n"));
  std::string text;
  ASSERT_TRUE(files.read("myDB.txt", text));
  EXPECT_EQ(text, "1\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"myDB.txt"});
}

TEST_F(DiskFilesTest, AFailedReplaceKeepsTheOldFileWhole) {
  DiskFiles files(root / "data");
  ASSERT_TRUE(files.writeAtomic("myDB.txt", "old\n"));
  // A file-size limit makes the write fail half way, for root as for anyone else.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = files.writeAtomic("myDB.txt", std::string(4096, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(written);
  std::string text;
  ASSERT_TRUE(files.read("myDB.txt", text));
  EXPECT_EQ(text, "old\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"myDB.txt"});
}

// A writer killed at arbitrary moments: whoever reads next finds one whole version, never a mix
// or a truncated file.
TEST_F(DiskFilesTest, AKilledWriterLeavesTheOldOrTheNewFile) {
  const std::string first(300000, 'a'), second(200000, 'b');
  {
    DiskFiles files(root / "data");
    ASSERT_TRUE(files.writeAtomic("myDB.txt", first));
  }
  for (int round = 0; round < 6; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DiskFiles files(root / "data");
      for (int i = 0;; ++i) files.writeAtomic("myDB.txt", i % 2 ? first : second);
    }
    ::usleep(static_cast<useconds_t>(3000 + round * 7000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    DiskFiles files(root / "data");
    std::string text;
    ASSERT_TRUE(files.read("myDB.txt", text));
    EXPECT_TRUE(text == first || text == second) << "round " << round << ": " << text.size() << " bytes";
  }
}

TEST_F(DiskFilesTest, AppendCreatesThenAddsAndIsVisibleAtOnce) {
  DiskFiles files(root / "data");
  ASSERT_TRUE(files.append("analytics.jsonl", "a\n"));
  ASSERT_TRUE(files.append("analytics.jsonl", "b\n"));
  // Read through another handle: nothing may still sit in a buffer of ours.
  std::ifstream in(root / "data" / "analytics.jsonl");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "a");
  EXPECT_EQ(second, "b");
}

TEST_F(DiskFilesTest, NamesThatLeaveTheFolderAreRefused) {
  DiskFiles files(root / "data");
  for (const std::string name : {"", ".", "..", "../escape.txt", "sub/file.txt", "/tmp/abs.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files.writeAtomic(name, "x"));
    EXPECT_FALSE(files.append(name, "x"));
    EXPECT_FALSE(files.exists(name));
  }
  EXPECT_FALSE(fs::exists(root / "escape.txt"));
  EXPECT_TRUE(entries().empty());
}

}  // namespace
