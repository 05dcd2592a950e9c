// The scene setup of a fixture pack. Every fixture names the same scene objects, the ones the app
// finds by name: its own object "UI" with five audio channels, the film surface "VideoManager"
// (renderer off until a film plays), the still picture "homeTemp" and the click sound
// "buttonClick"; and the same two scroll bars. A fixture adds the canvas strips and the click mask
// that show what it tests.
#pragma once

#include <string>
#include <string_view>

namespace lumora::testing {

inline constexpr std::string_view kFixtureBoldFont = "Fonts/Andika-Bold.ttf";

// canvasHolder and clickMask are JSON texts (an array of strips, one strip).
inline std::string fixtureSceneSetup(std::string_view canvasHolder, std::string_view clickMask,
                                     std::string_view boldFont = kFixtureBoldFont, int totalScenes = 12) {
  std::string scene = R"({
  "totalScenes": )";
  scene += std::to_string(totalScenes);
  scene += R"(,
  "font1": "Fonts/Andika-Regular.ttf", "font2": ")";
  scene += boldFont;
  scene += R"(",
  "objects": [
    {"name": "UI", "audioChannels": 5},
    {"name": "VideoManager", "film": true, "renderer": false},
    {"name": "homeTemp"},
    {"name": "buttonClick", "audioClip": "Sounds/Effects/buttonClick", "volume": 1.0}
  ],
  "canvasHolder": )";
  scene += canvasHolder;
  scene += R"(,
  "clickMask": )";
  scene += clickMask;
  scene += R"(,
  "scrollBars": ["bannerScroll", "booksScroll"]
})";
  return scene;
}

}  // namespace lumora::testing
