// The program on the content pack this build made, found without --assets: the home film plays
// on the virtual clock, the home screen is drawn, and the back key quits; and on copies of the pack
// that lack a picture, a sound, a film or the font, which state reports. Skipped when the build made no pack (configured
// with LUMORA_BUILD_CONTENT off and no pack given).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/lumora_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

// Share of pixels that are not black.
double paintedShare(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return 0;
  long painted = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4] > 8 || row[x * 4 + 1] > 8 || row[x * 4 + 2] > 8) ++painted;
  }
  const double share = static_cast<double>(painted) / (rgba->w * rgba->h);
  SDL_FreeSurface(rgba);
  return share;
}

TEST(RealPack, HomeFilmPlaysTheHomeScreenShowsAndBackQuits) {
  const fs::path pack = LUMORA_PACK_DIR;
  if (!fs::exists(pack / "scene.json") || !fs::exists(pack / "skin.json"))
    GTEST_SKIP() << "no content pack at " << pack;
  const lumora::testing::TempFolder data("e2e-real-pack");
  ControlProcess app({"--data-dir", data.path().string(), "--screen", "1024x768"});

  app.ok("frames 30");
  json state = app.state();
  EXPECT_EQ(state["currentScreenName"], "Home");
  EXPECT_EQ(state["_film"]["source"], (pack / "StreamingAssets" / "Home" / "Anim_02.mp4").string());
  EXPECT_EQ(state["_film"]["playing"], true) << state["_film"].dump();
  EXPECT_GT(state["_film"]["frame"].get<long>(), 0) << "the film moves on with the virtual clock";
  EXPECT_EQ(state["_film"]["position"][1], 0.0) << "its first frame brings the surface into view";

  const fs::path shot = data / "home.png";
  app.ok("screenshot " + shot.string());
  EXPECT_GT(paintedShare(shot), 0.5) << "the home screen is mostly drawn; missing: " << state["_missing"].dump();

  app.ok("frames 1");
  const json answer = app.send("back");
  EXPECT_EQ(answer.value("quit", false), true) << answer.dump();
  EXPECT_EQ(app.waitForExit(), 0);
}

// The idle hint turns Sam's picture a degree or two; drawn large on the software renderer of a
// screenshot that once read outside the picture and crashed. At the size it crashed and three more.
TEST(RealPack, ThePictureTheIdleHintTurnsIsDrawnAtEveryScreenSize) {
  const fs::path pack = LUMORA_PACK_DIR;
  if (!fs::exists(pack / "scene.json") || !fs::exists(pack / "skin.json"))
    GTEST_SKIP() << "no content pack at " << pack;
  for (const char* size : {"2048x1536", "1920x1080", "2732x2048", "1024x768"}) {
    SCOPED_TRACE(size);
    const lumora::testing::TempFolder data("e2e-turned-picture");
    const fs::path shot = data / "turned.png";
    const Finished run = runLumora({"--headless", "--control", "--data-dir", (data / "d").string(), "--settings",
                                    "/dev/null", "--seed", "1", "--screen", size},
                                   "call replayLevel\ndown -5 1190.39\ntap 6 61.85\nwait 10\nscreenshot " +
                                       shot.string() + "\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("\"ok\":false"), std::string::npos) << run.out;
    EXPECT_GT(paintedShare(shot), 0.5);
  }
}

// The pack again as links to the built one's files, all but `leftOut` (relative to the pack).
void linkPackWithout(const fs::path& pack, const fs::path& copy, const fs::path& leftOut) {
  fs::create_directories(copy);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(pack)) {
    const fs::path relative = fs::relative(entry.path(), pack);
    if (entry.is_directory())
      fs::create_directories(copy / relative);
    else if (relative != leftOut)
      fs::create_symlink(fs::absolute(entry.path()), copy / relative);
  }
}

// A pack that lost a file runs on: nothing is drawn or played for the file, `_missing` names
// it, and the back key still quits from home.
TEST(RealPack, AFileThePackLacksIsReportedMissingAndTheAppRunsOn) {
  const fs::path pack = LUMORA_PACK_DIR;
  if (!fs::exists(pack / "scene.json") || !fs::exists(pack / "skin.json"))
    GTEST_SKIP() << "no content pack at " << pack;
  const struct Case {
    const char* what;
    fs::path leftOut;                   // relative to the pack
    std::vector<std::string> commands;  // run after the start
    std::string missing;                // as _missing names it
    std::function<void(const json& state)> shows;
  } cases[] = {
      {"the still shown while the home film plays", "UI/home/homeReverse.png", {"frames 10"}, "UI/home/homeReverse",
       [](const json& state) {
         EXPECT_EQ(state["_still"]["texture"], nullptr) << "the still shows nothing";
         for (const json& picture : state["_gui"]["pictures"]) EXPECT_NE(picture["path"], "UI/home/homeReverse");
       }},
      {"the music", "Sounds/background_music.ogg", {"frames 10"}, "Sounds/background_music",
       [](const json& state) {
         for (const json& channel : state["_audio"]) EXPECT_EQ(channel["playing"], false) << channel.dump();
       }},
      {"the home film", "StreamingAssets/Home/Anim_02.mp4", {"frames 10"}, "StreamingAssets/Home/Anim_02.mp4",
       [](const json& state) {
         EXPECT_EQ(state["_film"]["playing"], false);
         EXPECT_EQ(state["_film"]["frame"], -1) << "no picture of it is shown";
       }},
      // Without its film the finished scene still has its sentence read aloud.
      {"a scene film", "StreamingAssets/bag-map.mp4",
       {"call hitPlay", "set currentGameNo 3", "call delayPlayAnimation", "wait 2"}, "StreamingAssets/bag-map.mp4",
       [](const json& state) {
         EXPECT_NE(state["_film"]["source"].get<std::string>().find("bag-map.mp4"), std::string::npos);
         EXPECT_EQ(state["_film"]["playing"], false);
         EXPECT_EQ(state["_film"]["frame"], -1);
         EXPECT_EQ(state["currentScreenName"], "gamescene");
         EXPECT_EQ(state["startPhraseReading"], true);
         bool sentenceHeard = false;
         for (const json& channel : state["_audio"])
           sentenceHeard |= channel["clip"] == "Sounds/phrases/bag-map" && channel["playing"] == true;
         EXPECT_TRUE(sentenceHeard) << state["_audio"].dump();
       }},
      {"the font", "Fonts/Andika-Regular.ttf", {"frames 10"}, "Fonts/Andika-Regular.ttf", [](const json&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lumora::testing::TempFolder root("e2e-missing-file");
    ASSERT_TRUE(fs::exists(pack / c.leftOut));
    linkPackWithout(pack, root / "pack", c.leftOut);
    ControlProcess app({"--assets", (root / "pack").string(), "--data-dir", (root / "data").string()});
    for (const std::string& command : c.commands) app.ok(command);
    const json state = app.state();
    EXPECT_EQ(state["_missing"], json::array({c.missing}));
    c.shows(state);
    for (const char* list : {"pictures", "texts", "buttons"}) EXPECT_TRUE(state["_gui"][list].is_array()) << list;
    app.ok("call hitHome");
    app.ok("frames 60");
    EXPECT_EQ(app.send("back").value("quit", false), true);
    EXPECT_EQ(app.waitForExit(), 0);
  }
}

// A file of the pack that is there but damaged (cut short, garbled) is not reported missing: it is
// listed in `_damaged` with what was wrong and named in one log line, and the app runs on.
TEST(RealPack, ADamagedFileIsNamedWithWhatWasWrongAndTheAppRunsOn) {
  const fs::path pack = LUMORA_PACK_DIR;
  if (!fs::exists(pack / "scene.json") || !fs::exists(pack / "skin.json"))
    GTEST_SKIP() << "no content pack at " << pack;
  const auto bytesOf = [&](const fs::path& relative) {
    std::ifstream in(pack / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  // The first third kept, the rest overwritten with bytes that make no sense there.
  const auto garbled = [&](const fs::path& relative) {
    std::string bytes = bytesOf(relative);
    for (std::size_t i = bytes.size() / 3; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
    return bytes;
  };
  const auto cutShort = [&](const fs::path& relative) { return bytesOf(relative).substr(0, 3000); };
  const struct Case {
    const char* what;
    fs::path damaged;  // relative to the pack
    std::string bytes;
    std::vector<std::string> commands;
  } cases[] = {
      // A headless run reads an opaque picture's pixels only when it draws it: in a screenshot.
      {"a picture cut short", "UI/home/homeReverse.png", cutShort("UI/home/homeReverse.png"),
       {"frames 10", "screenshot /dev/null"}},
      {"a garbled picture", "UI/home/homeReverse.png", garbled("UI/home/homeReverse.png"),
       {"frames 10", "screenshot /dev/null"}},
      {"a sound cut short", "Sounds/background_music.ogg", cutShort("Sounds/background_music.ogg"), {"frames 10"}},
      {"a film cut short", "StreamingAssets/Home/Anim_02.mp4", cutShort("StreamingAssets/Home/Anim_02.mp4"),
       {"frames 10"}},
      {"a garbled font", "Fonts/Andika-Regular.ttf", garbled("Fonts/Andika-Regular.ttf"),
       {"call hitPlay", "frames 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lumora::testing::TempFolder root("e2e-damaged-file");
    linkPackWithout(pack, root / "pack", c.damaged);
    std::ofstream(root / "pack" / c.damaged, std::ios::binary) << c.bytes;
    ControlProcess app({"--assets", (root / "pack").string(), "--data-dir", (root / "data").string()});
    for (const std::string& command : c.commands) app.ok(command);
    const json state = app.state();
    EXPECT_EQ(state["_missing"], json::array()) << "it is there";
    ASSERT_EQ(state["_damaged"].size(), 1u) << state["_damaged"].dump();
    EXPECT_EQ(state["_damaged"][0]["path"], c.damaged.string());
    EXPECT_FALSE(state["_damaged"][0]["problem"].get<std::string>().empty());
    const std::string log = app.stderrText();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(c.damaged.string()), std::string::npos) << log;
    EXPECT_EQ(log.find("too large"), std::string::npos) << log;
    app.ok("call hitHome");
    app.ok("frames 60");
    EXPECT_EQ(app.send("back").value("quit", false), true);
    EXPECT_EQ(app.waitForExit(), 0);
  }
}

}  // namespace
