// The sound library, loaded by name when the mixer first opens: every function found in the
// real one, and one line naming the file and what is wrong when it cannot serve.
#include <gtest/gtest.h>

#include "platform/media/mixer_library.hpp"

namespace lumora::media {
namespace {

TEST(MixerLibrary, TheInstalledLibraryHasEveryFunction) {
  std::string problem;
  const std::optional<MixerLibrary> library = loadMixerLibrary(kMixerLibraryFile, problem);
  ASSERT_TRUE(library) << problem;
  EXPECT_EQ(problem, "");
#define LUMORA_EXPECT_FOUND(name) EXPECT_NE(library->name, nullptr) << "Mix_" #name;
  LUMORA_MIXER_FUNCTIONS(LUMORA_EXPECT_FOUND)
#undef LUMORA_EXPECT_FOUND
  // Not opened: the library answers that no output is open.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(library->QuerySpec(&frequency, &format, &channels), 0);
}

TEST(MixerLibrary, ALibraryThatCannotServeIsNamedWithWhy) {
  struct Case {
    const char* file;
    const char* says;
  };
  for (const Case& c : {Case{"libno-such-mixer-2.0.so.0",
                             "the sound library libno-such-mixer-2.0.so.0 cannot be loaded: "
                             "libno-such-mixer-2.0.so.0: cannot open shared object file"},
                        // SDL itself is there, but has none of the mixer's functions.
                        Case{"libSDL2-2.0.so.0", "the sound library libSDL2-2.0.so.0 lacks Mix_Init, Mix_OpenAudio, "}}) {
    std::string problem;
    EXPECT_FALSE(loadMixerLibrary(c.file, problem)) << c.file;
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace lumora::media
