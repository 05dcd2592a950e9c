// The reading voice is the same on every run: the bookmaker speaks a few clips in two runs that
// differ in which clips they make, in what order and on how many threads, and every clip the two
// runs share must come out byte for byte the same. A synthesiser that carried anything from one
// utterance to the next would make a word depend on the words spoken before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_folder.hpp"
#include "tests/support/file_text.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
const fs::path kBookmaker = LUMORA_BOOKMAKER;

// Exit status of the bookmaker run with `args` (no shell involved), -1 if it could not start.
int runBookmaker(const std::vector<std::string>& args) {
  std::vector<std::string> argv{kBookmaker.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (auto& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class SpeechDeterminismTest : public ::testing::Test {
 protected:
  // Runs the sound jobs named by `prefixes` into a pack folder of its own; the drawings and
  // fonts are never opened by sound jobs, so placeholders do.
  fs::path makeSounds(const std::string& name, unsigned jobs, const std::vector<std::string>& prefixes) {
    const fs::path out = root / name;
    std::vector<std::string> args{"--out", out.string(), "--work", (root / (name + "-work")).string(),
                                  "--openmoji", (root / "none").string(), "--font", (root / "none.ttf").string(),
                                  "--font-bold", (root / "none.ttf").string(), "--jobs", std::to_string(jobs),
                                  "--force"};
    for (const auto& prefix : prefixes) args.insert(args.end(), {"--only", prefix});
    EXPECT_EQ(runBookmaker(args), 0) << name;
    return out;
  }

  const lumora::testing::TempFolder root{"speech"};
};

TEST_F(SpeechDeterminismTest, EveryClipIsTheSameWhateverWasSpokenBeforeItAndHowManyJobsRan) {
  // One job at a time: the sentence, then "can", then "cat", then both names of "a".
  const fs::path one = makeSounds("one", 1, {"Sounds/phrases/pet-cat", "Sounds/words/c", "Sounds/Letters/a-"});
  // Four at once, without "can": "cat" now follows the sentence, or runs beside it.
  const fs::path four = makeSounds("four", 4, {"Sounds/Letters/a-", "Sounds/words/cat", "Sounds/phrases/pet-cat"});
  ASSERT_TRUE(fs::exists(one / "Sounds/words/can.ogg"));
  ASSERT_FALSE(fs::exists(four / "Sounds/words/can.ogg"));
  for (const char* clip : {"phrases/pet-cat", "words/cat", "Letters/a-other", "Letters/a-final"}) {
    const std::string first = lumora::testing::fileText(one / "Sounds" / (std::string(clip) + ".ogg"));
    const std::string second = lumora::testing::fileText(four / "Sounds" / (std::string(clip) + ".ogg"));
    ASSERT_FALSE(first.empty()) << clip;
    EXPECT_TRUE(first == second) << clip << " differs between the runs";
  }
}

}  // namespace
