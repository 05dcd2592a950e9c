// The book on screens of every shape, from 4:3 tablets to 21:9 phones, on the pack this build made:
// what the frame shows reaches both side edges, and what is written fits where it is drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/book.hpp"
#include "tests/e2e/drawn_items.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

const fs::path kPack = LUMORA_PACK_DIR;

// Share of a screenshot column's pixels that are black (the renderer's clear colour).
struct EdgeColumns {
  double left = 1, right = 1;
};
EdgeColumns blackAtTheEdges(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return {};
  auto black = [&](int x) {
    int count = 0;
    for (int y = 0; y < rgba->h; ++y) {
      const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
      count += p[0] <= 8 && p[1] <= 8 && p[2] <= 8;
    }
    return static_cast<double>(count) / rgba->h;
  };
  const EdgeColumns columns{black(0), black(rgba->w - 1)};
  SDL_FreeSurface(rgba);
  return columns;
}

// The program on a screen of the parameter's size.
class ScreenShape : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!fs::exists(kPack / "scene.json")) GTEST_SKIP() << "no content pack at " << kPack;
    app = std::make_unique<ControlProcess>(
        std::vector<std::string>{"--screen", GetParam(), "--data-dir", (root / "data").string(), "--seed", "9"});
  }
  DrawnBox screen() {
    const std::string size = GetParam();
    const std::size_t x = size.find('x');
    return DrawnBox(json::array({0, 0, std::stod(size.substr(0, x)), std::stod(size.substr(x + 1))}));
  }

  lumora::testing::TempFolder root{"e2e-screen-shape"};
  std::unique_ptr<ControlProcess> app;
};

// Phones wider than 16:9.
class WideScreen : public ScreenShape {
 protected:
  // A line art page's black outlines may touch an edge; a bar is black from top to bottom.
  void expectNoBar(const std::string& what) {
    const fs::path shot = root / "shot.png";
    app->ok("screenshot " + shot.string());
    const EdgeColumns edges = blackAtTheEdges(shot);
    EXPECT_LT(edges.left, 0.5) << what << ": a black bar on the left";
    EXPECT_LT(edges.right, 0.5) << what << ": a black bar on the right";
  }
};

TEST_P(WideScreen, HomeAndEveryScenePageReachBothEdges) {
  app->ok("wait 8");  // the home film has played its intro
  expectNoBar("home");
  app->ok("call hitPlay");
  for (int scene = 0; scene < lumora::content::kSceneCount; ++scene) {
    app->ok("call selectScene " + std::to_string(scene));
    app->ok("wait 1");
    expectNoBar("scene " + std::to_string(scene));
  }
}

// Whether a drawn text's box lies inside `band` (screen pixels), with half a pixel for rounding.
bool inside(const json& text, const DrawnBox& band) {
  const DrawnBox box(text["screen"]);
  return box.x >= band.x - 0.5 && box.x + box.width <= band.x + band.width + 0.5;
}

// Level 4's text strip holds the whole sentence with gaps for the word; scene 4's is the longest,
// and is drawn smaller rather than cut at the screen's edges.
TEST_P(ScreenShape, TheLevelFourSentenceStripFitsTheScreen) {
  app->ok("call hitPlay");
  app->ok("set level_selection 4");
  app->ok("call selectScene 4");
  app->ok("frames 3");
  json s = app->state();
  for (const json& text : s["_gui"]["texts"])
    EXPECT_TRUE(inside(text, screen())) << "the page's " << text["text"] << " at " << text["screen"];
  tapOn(*app, lastDrawn(s, "buttons", "caption", "nap"), "the word nap");
  app->ok("wait 2");  // the activity opens after 0.7 s and its strip has settled 0.75 s later
  s = app->state();
  ASSERT_EQ(s["gamescene_activity"], true);
  json strip;
  for (const json& text : s["_gui"]["texts"])
    if (text["text"].get<std::string>().starts_with("Mum and Dad _ _ _")) strip = text;
  ASSERT_FALSE(strip.is_null()) << textsDrawn(s);
  EXPECT_TRUE(inside(strip, screen())) << strip["screen"];
}

// Every question of the gate, the longest numbers in words among them, stays inside its band.
TEST_P(ScreenShape, EveryGateQuestionFitsItsBand) {
  app->ok("wait 1");
  app->ok("set parentgate_no 2");
  app->ok("frames 1");
  const json drawnBox = lastDrawn(app->state(), "pictures", "path", "UI/parentgate/box");
  ASSERT_FALSE(drawnBox.is_null());
  const DrawnBox box(drawnBox["screen"]);
  // The band is the box picture's purple stripe: 1424 wide, 105 in from the box's left edge.
  const double scale = box.width / 1641;
  const DrawnBox band(json::array({box.x + 105 * scale, 0, 1424 * scale, 1}));
  const std::vector<std::string> longest = {"Seven thousand seven hundred and seventy seven",
                                            "Three thousand three hundred and seventy three"};
  for (int question = 0; question < 300; ++question) {
    if (question < static_cast<int>(longest.size()))
      app->ok("set parentgate_questionlabel \"" + longest[static_cast<std::size_t>(question)] + "\"");
    else
      app->ok("call parentgate_quest");
    app->ok("frames 1");
    const json s = app->send("state _gui parentgate_questionlabel")["state"];
    const json text = lastDrawn(s, "texts", "text", s["parentgate_questionlabel"].get<std::string>());
    ASSERT_FALSE(text.is_null()) << s["parentgate_questionlabel"];
    EXPECT_TRUE(inside(text, band)) << text["text"] << " at " << text["screen"];
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShape, ::testing::Values("2048x1536", "1920x1080"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

INSTANTIATE_TEST_SUITE_P(Phones, WideScreen, ::testing::Values("2400x1080", "2560x1080"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
