// The real program on a system without the sound library: it says so in one line naming the file
// and why, plays without sound, and the book works as ever.
#include "tests/faults/fault_fixture.hpp"

namespace lumora::faults {
namespace {

TEST(MissingLibrary, WithoutTheSoundLibraryTheBookPlaysSilentlyAndSaysWhy) {
  if (!havePack()) GTEST_SKIP() << "no content pack at " << kPack;
  const testing::TempFolder root("missing-library");
  const fs::path data = root / "data";
  fs::create_directories(data);
  std::map<std::string, std::string> env = preloading(LUMORA_MISSING_LIBRARY_SHIM);
  env["LUMORA_MISSING_LIBRARY"] = "libSDL2_mixer-2.0.so.0";
  auto app = startProgram(data, env);
  app->ok("frames 30");
  app->ok("call hitPlay");
  app->ok("frames 30");
  const nlohmann::json s = app->state();
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  EXPECT_EQ(s["_missing"], nlohmann::json::array()) << "a missing library is no fault of the pack";
  EXPECT_EQ(s["_damaged"], nlohmann::json::array());
  EXPECT_EQ(fileText(data / "myDB.txt"), progressFile({}));
  EXPECT_EQ(app->send("quit").value("ok", false), true);
  EXPECT_EQ(app->waitForExit(), 0);
  const std::string said = stderrOf(*app);
  const std::string line =
      "audio: the sound library libSDL2_mixer-2.0.so.0 cannot be loaded: libSDL2_mixer-2.0.so.0: cannot open "
      "shared object file: No such file or directory: playing no sound";
  const auto at = said.find(line);
  EXPECT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said once a run:\n" << said;
}

}  // namespace
}  // namespace lumora::faults
