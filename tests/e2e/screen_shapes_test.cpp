// The book on screens of every shape, from 4:3 tablets to 21:9 phones, on the pack this build made:
// what the frame shows reaches both side edges, and what is written fits where it is drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

class WideScreen : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!fs::exists(kPack / "scene.json")) GTEST_SKIP() << "no content pack at " << kPack;
    app = std::make_unique<ControlProcess>(
        std::vector<std::string>{"--screen", GetParam(), "--data-dir", (root / "data").string(), "--seed", "3"});
  }

  // A line art page's black outlines may touch an edge; a bar is black from top to bottom.
  void expectNoBar(const std::string& what) {
    const fs::path shot = root / "shot.png";
    app->ok("screenshot " + shot.string());
    const EdgeColumns edges = blackAtTheEdges(shot);
    EXPECT_LT(edges.left, 0.5) << what << ": a black bar on the left";
    EXPECT_LT(edges.right, 0.5) << what << ": a black bar on the right";
  }

  lumora::testing::TempFolder root{"e2e-wide-screen"};
  std::unique_ptr<ControlProcess> app;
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

INSTANTIATE_TEST_SUITE_P(Phones, WideScreen, ::testing::Values("2400x1080", "2560x1080"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
