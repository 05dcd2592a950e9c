// The real desktop run in a real window: an Xvfb server of our own, whose screen is readable as
// a file (-fbdir), lumora drawing the tiny pack's home still into its window, then a clean exit
// on SIGTERM. Skipped only where no Xvfb exists.
#include <signal.h>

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
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/file_text.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using lumora::testing::spawn;
using lumora::testing::waitFor;

// Reads the big-endian 32-bit word at index field, so field 4 starts at byte 16. It has no bounds
// check of its own; the caller must hold at least field * 4 + 4 bytes.
std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t field) {
  const std::size_t at = field * 4;
  return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
         bytes[at + 3];
}

// Position of the lowest set bit, which brings a masked channel down to start at bit 0: 0xff00
// gives 8. A zero mask gives 0, and testing it first keeps the loop from running forever.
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
  const std::string text = lumora::testing::fileText(screenFile);
  const std::vector<unsigned char> bytes(text.begin(), text.end());
  // The last header word read below is 19, which ends at byte 80, so this check covers every
  // bigEndian() call here.
  if (bytes.size() < 100) return 0;
  const std::uint32_t headerSize = bigEndian(bytes, 0), width = bigEndian(bytes, 4), height = bigEndian(bytes, 5);
  const std::uint32_t byteOrder = bigEndian(bytes, 7), bitsPerPixel = bigEndian(bytes, 11);
  const std::uint32_t bytesPerLine = bigEndian(bytes, 12), red = bigEndian(bytes, 14), green = bigEndian(bytes, 15),
                      blue = bigEndian(bytes, 16), colours = bigEndian(bytes, 19);
  // The loop steps four bytes a pixel, so another depth would be misread; it counts as no match.
  if (bitsPerPixel != 32) return 0;
  // The colour table, 12 bytes an entry, lies between header and pixels. A header of 160 bytes
  // with 256 colours puts the first pixel at 160 + 3072 = 3232.
  const std::size_t pixels = headerSize + colours * 12;
  long count = 0;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows advance by bytesPerLine rather than width * 4, since a row may be padded.
      const std::size_t at = pixels + y * bytesPerLine + x * 4;
      // A file shorter than its header promises ends the count with what was found so far, before
      // any read past the end.
      if (at + 4 > bytes.size()) return count;
      const std::uint32_t p = byteOrder == 0
                                  ? (std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                                     std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24)
                                  : (std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                                     std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3]);
      // With a red mask of 0xff0000 and a shift of 16, the pixel 0x33cc66 gives a red of 0x33.
      const int pr = int((p & red) >> shift(red)), pg = int((p & green) >> shift(green)),
                pb = int((p & blue) >> shift(blue));
      // Each channel may be off by 3 either way: a wanted red of 51 takes 48 to 54.
      if (std::abs(pr - r) <= 3 && std::abs(pg - g) <= 3 && std::abs(pb - b) <= 3) ++count;
    }
  return count;
}

TEST(WindowSmoke, TheDesktopRunDrawsIntoARealWindowAndEndsCleanly) {
  const auto xvfb = lumora::testing::findProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "no Xvfb on this machine";

  const lumora::testing::TempFolder root("smoke-window");
  lumora::testing::writeFixturePack(root / "pack");
  fs::create_directories(root / "screen");
  lumora::testing::XvfbServer server;
  ASSERT_TRUE(server.start(*xvfb, "1024x768", root / "xvfb.log", root / "screen")) << "Xvfb did not start";
  const std::string display = server.display();

  // A baseline taken before lumora starts, so that green counted later can be put down to its
  // drawing.
  ASSERT_EQ(countColour(root / "screen" / "Xvfb_screen0", 0x33, 0xcc, 0x66), 0) << "the screen starts black";
  const pid_t app = spawn({(fs::path(LUMORA_BINARY_DIR) / "main" / "lumora").string(), "--window", "800x600",
                           "--assets", (root / "pack").string(), "--data-dir", (root / "data").string(), "--settings",
                           (root / "no-settings.json").string()},
                          {{"DISPLAY", display},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"LSAN_OPTIONS", "suppressions=" + (fs::path(LUMORA_SOURCE_DIR) / "tests/smoke/lsan.supp").string()}}, -1, root / "lumora.log");
  ASSERT_GT(app, 0) << "lumora could not be started";

  // The pack's home still after its (missing) film is flat 0x33cc66 over the whole window.
  long green = 0;
  // Polls instead of sleeping a fixed time: the loop ends as soon as half the window, 240000 of
  // 480000 pixels, is green, and gives up after 30 seconds.
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline && green < 800L * 600 / 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    green = countColour(root / "screen" / "Xvfb_screen0", 0x33, 0xcc, 0x66);
    if (waitFor(app, std::chrono::milliseconds(0))) break;  // ended early: the check below says so
  }
  EXPECT_GE(green, 800L * 600 / 2) << "the window shows too little of the still picture";

  ::kill(app, SIGTERM);
  const auto ended = waitFor(app, std::chrono::seconds(20));
  EXPECT_EQ(ended, std::optional<int>(0)) << "lumora did not end cleanly";
  // A child that ignored SIGTERM is killed and waited for, so it does not outlive the test and its
  // temporary folder.
  if (!ended) {
    ::kill(app, SIGKILL);
    waitFor(app, std::chrono::seconds(10));
  }
  // The EXPECT checks above do not return, so the log is printed whether they passed or not.
  std::ifstream log(root / "lumora.log");
  std::cerr << log.rdbuf();
}

}  // namespace
