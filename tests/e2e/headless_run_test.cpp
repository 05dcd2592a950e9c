// --headless without --control: the app runs on its own at real-time pace until it is stopped.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/e2e/lumora_process.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

TEST(HeadlessRun, RunsUntilInterruptedThenExitsCleanly) {
  const lumora::testing::TempFolder root("e2e-headless-run");
  lumora::testing::writeFixturePack(root / "pack");
  const std::string binary = lumora::e2e::lumoraBinary().string(), assets = (root / "pack").string(),
                    data = (root / "data").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(binary.c_str(), binary.c_str(), "--headless", "--assets", assets.c_str(), "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0) << "no fork";
  // Started and running: it has written the progress file and is still alive a moment later.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(root / "data" / "myDB.txt") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(fs::exists(root / "data" / "myDB.txt"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "it must keep running until stopped";

  ::kill(pid, SIGTERM);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
