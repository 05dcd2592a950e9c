// A tiny content pack written at test time: the scene setup the app expects (the "UI" object with
// five channels, the film surface, the still picture, the click sound, four canvas strips and the
// click mask), an empty style sheet with its font, the home stills and a few clips (no films: a home film that cannot
// be opened ends at once, which shows the second still). Enough for the headless
// platform and the binary to start; the real pack is tested end to end where it is built.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/media/fixtures.hpp"
#include "tests/support/scene_fixture.hpp"

namespace lumora::testing {

// One strip of each kind the app walks: a full-screen picture, a scrolling banner strip whose
// button calls a link operation, an empty spacer and a plain strip.
inline constexpr const char* kFixtureCanvasHolder = R"([
    {"name": "playMoreBackground", "active": true, "size": [2048, 1536], "picture": "UI/common/white"},
    {"name": "bannerStrip", "size": [1600, 400], "position": [0, -200],
     "children": [{"name": "bannerView", "size": [1600, 400], "horizontalScroll": true, "scrollBar": "bannerScroll",
                   "children": [{"name": "bannerContent", "size": [3200, 400],
                                 "children": [{"name": "banner0", "size": [1600, 400], "call": "openBannerlink", "arg": 0}]}]}]},
    {"name": "spacer", "size": [10, 10]},
    {"name": "booksStrip", "size": [1600, 400], "position": [0, 300]}
  ])";

// Writes the pack into `root` (created); returns root.
inline std::filesystem::path writeFixturePack(const std::filesystem::path& root, int totalScenes = 12) {
  std::filesystem::create_directories(root);
  std::ofstream(root / "scene.json") << fixtureSceneSetup(
      kFixtureCanvasHolder, R"({"name": "GUIclickMask", "active": false, "size": [2048, 1536]})", kFixtureBoldFont,
      totalScenes);
  std::ofstream(root / "skin.json") << R"({"font": "Fonts/Andika-Regular.ttf", "styles": {}})";
  writePng(root / "UI/common/white.png", 4, 4, 0xffffffff);
  writePng(root / "UI/home/homeReverse.png", 8, 6, 0x3366ccff);  // the still while the home film plays
  writePng(root / "UI/home/homePlay.png", 8, 6, 0x33cc66ff);     // the still after it
  writeWav(root / "Sounds/Effects/buttonClick.ogg", 0.2);
  writeWav(root / "Sounds/words/cat.ogg", 0.5);
  std::filesystem::create_directories(root / "StreamingAssets/Home");
  // The style sheet's font, from the system's copy (the package fonts-sil-andika).
  const std::filesystem::path font = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
  if (std::filesystem::exists(font)) {
    std::filesystem::create_directories(root / "Fonts");
    std::filesystem::copy_file(font, root / "Fonts/Andika-Regular.ttf", std::filesystem::copy_options::overwrite_existing);
  }
  return root;
}

}  // namespace lumora::testing
