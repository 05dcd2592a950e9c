// The real desktop run in a real window: an Xvfb server of our own, whose screen is readable as
// a file (-fbdir), lumora drawing the tiny pack's home still into its window, then a clean exit
// on SIGTERM. Skipped only where no Xvfb exists.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/headless/fixture_pack.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::optional<fs::path> findXvfb() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const auto end = std::min(folders.find(':', start), folders.size());
    const fs::path candidate = fs::path(folders.substr(start, end - start)) / "Xvfb";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::pair<std::string, std::string>>& env,
            int keepFd, const fs::path& log) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

std::optional<int> waitFor(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t field) {
  const std::size_t at = field * 4;
  return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
         bytes[at + 3];
}

int shift(std::uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

// Counts the pixels of the server's XWD screen file close to (r, g, b).
long countColour(const fs::path& screenFile, int r, int g, int b) {
  std::ifstream in(screenFile, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 100) return 0;
  const std::uint32_t headerSize = bigEndian(bytes, 0), width = bigEndian(bytes, 4), height = bigEndian(bytes, 5);
  const std::uint32_t byteOrder = bigEndian(bytes, 7), bitsPerPixel = bigEndian(bytes, 11);
  const std::uint32_t bytesPerLine = bigEndian(bytes, 12), red = bigEndian(bytes, 14), green = bigEndian(bytes, 15),
                      blue = bigEndian(bytes, 16), colours = bigEndian(bytes, 19);
  if (bitsPerPixel != 32) return 0;
  const std::size_t pixels = headerSize + colours * 12;
  long count = 0;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = pixels + y * bytesPerLine + x * 4;
      if (at + 4 > bytes.size()) return count;
      const std::uint32_t p = byteOrder == 0
                                  ? (std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                                     std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24)
                                  : (std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                                     std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3]);
      const int pr = int((p & red) >> shift(red)), pg = int((p & green) >> shift(green)),
                pb = int((p & blue) >> shift(blue));
      if (std::abs(pr - r) <= 3 && std::abs(pg - g) <= 3 && std::abs(pb - b) <= 3) ++count;
    }
  return count;
}

TEST(WindowSmoke, TheDesktopRunDrawsIntoARealWindowAndEndsCleanly) {
  const auto xvfb = findXvfb();
  if (!xvfb) GTEST_SKIP() << "no Xvfb on this machine";

  const lumora::testing::TempFolder root("smoke-window");
  lumora::testing::writeFixturePack(root / "pack");
  fs::create_directories(root / "screen");

  int displayPipe[2];
  ASSERT_EQ(::pipe(displayPipe), 0);
  ::fcntl(displayPipe[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(displayPipe[1], F_SETFD, FD_CLOEXEC);
  const pid_t server = spawn({xvfb->string(), "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                              "1024x768x24", "-fbdir", (root / "screen").string(), "-nolisten", "tcp", "-br"},
                             {}, displayPipe[1], root / "xvfb.log");
  ::close(displayPipe[1]);
  // The server writes its display number and then a line feed in two writes: read up to the line
  // feed, since closing the pipe in between makes the second write fail and the server quit.
  std::string number;
  const auto startDeadline = Clock::now() + std::chrono::seconds(20);
  while (number.find('\n') == std::string::npos && Clock::now() < startDeadline) {
    pollfd p{displayPipe[0], POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t n = ::read(displayPipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(displayPipe[0]);
  ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start";
  const std::string display = ":" + number.substr(0, number.find('\n'));

  ASSERT_EQ(countColour(root / "screen" / "Xvfb_screen0", 0x33, 0xcc, 0x66), 0) << "the screen starts black";
  const pid_t app = spawn({(fs::path(LUMORA_BINARY_DIR) / "main" / "lumora").string(), "--window", "800x600",
                           "--assets", (root / "pack").string(), "--data-dir", (root / "data").string(), "--settings",
                           (root / "no-settings.json").string()},
                          {{"DISPLAY", display},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"LSAN_OPTIONS", "suppressions=" + (fs::path(LUMORA_SOURCE_DIR) / "tests/smoke/lsan.supp").string()}}, -1, root / "lumora.log");

  // The pack's home still after its (missing) film is flat 0x33cc66 over the whole window.
  long green = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline && green < 800L * 600 / 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    green = countColour(root / "screen" / "Xvfb_screen0", 0x33, 0xcc, 0x66);
    if (waitFor(app, std::chrono::seconds(0))) break;  // ended early: the check below says so
  }
  EXPECT_GE(green, 800L * 600 / 2) << "the window shows too little of the still picture";

  ::kill(app, SIGTERM);
  const auto ended = waitFor(app, std::chrono::seconds(20));
  EXPECT_EQ(ended, std::optional<int>(0)) << "lumora did not end cleanly";
  if (!ended) {
    ::kill(app, SIGKILL);
    waitFor(app, std::chrono::seconds(10));
  }
  ::kill(server, SIGTERM);
  waitFor(server, std::chrono::seconds(10));
  std::ifstream log(root / "lumora.log");
  std::cerr << log.rdbuf();
}

}  // namespace
