// The program on the content pack this build made, found without --assets: the home film plays
// on the virtual clock, the home screen is drawn, and the back key quits; and on a copy of the pack
// that lacks one picture, which state reports. Skipped when the build made no pack (configured
// with LUMORA_BUILD_CONTENT off and no pack given).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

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

TEST(RealPack, APictureThePackLacksIsReportedMissingAndDrawnAsNothing) {
  const fs::path pack = LUMORA_PACK_DIR;
  if (!fs::exists(pack / "scene.json") || !fs::exists(pack / "skin.json"))
    GTEST_SKIP() << "no content pack at " << pack;
  const lumora::testing::TempFolder root("e2e-missing-picture");
  const fs::path leftOut = "UI/home/homeReverse.png";  // the still shown while the home film plays
  ASSERT_TRUE(fs::exists(pack / leftOut));
  linkPackWithout(pack, root / "pack", leftOut);
  ControlProcess app({"--assets", (root / "pack").string(), "--data-dir", (root / "data").string()});

  app.ok("frames 10");
  const json state = app.state();
  EXPECT_EQ(state["_missing"], json::array({"UI/home/homeReverse"}));
  EXPECT_EQ(state["_still"]["texture"], nullptr) << "the still shows nothing";
  for (const json& picture : state["_gui"]["pictures"]) EXPECT_NE(picture["path"], "UI/home/homeReverse");
  for (const char* list : {"pictures", "texts", "buttons"}) EXPECT_TRUE(state["_gui"][list].is_array()) << list;
}

}  // namespace
