// One whole frame of the shell on the headless platform, through the host's own loop: frame tick,
// then the GUI passes (layout and repaint, plus a layout and an event pass per input event). Nothing
// is rasterised. Uses the content pack (LUMORA_ASSETS_DIR) when it has been built, else a bare scene
// setup in a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/ui.hpp"
#include "main/host_loop.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Temporary folders of this run, removed at exit.
const lumora::testing::TempFolder scratch("frame-bench");

fs::path packFolder() {
  const fs::path built = LUMORA_PACK_DIR;
  if (fs::exists(built / "scene.json")) return built;
  const fs::path bare = scratch / "pack";
  fs::create_directories(bare);
  std::ofstream(bare / "skin.json") << R"({"styles": {}})";
  std::ofstream(bare / "scene.json") << R"({"totalScenes": 12, "objects": [
      {"name": "UI", "audioChannels": 5}, {"name": "VideoManager", "film": true}, {"name": "homeTemp"},
      {"name": "buttonClick"}],
    "canvasHolder": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}],
    "clickMask": {"name": "mask"}, "scrollBars": []})";
  return bare;
}

struct Shell {
  Shell() {
    lumora::HeadlessOptions options;
    options.assets = packFolder();
    options.dataDir = scratch / "data";
    hp = std::make_unique<lumora::HeadlessPlatform>(options);
    ui = std::make_unique<lumora::UI>(hp->platform());
    loop = std::make_unique<lumora::host::HostLoop>(lumora::host::framePartsOf(*hp), *ui);
    ui->start();
  }

  void frame(bool withEvent, lumora::Vec2 at = {}) {
    std::vector<lumora::gui::Event> events;
    if (withEvent) {
      lumora::gui::Event drag;
      drag.type = lumora::gui::EventType::MouseDrag;
      drag.screenPosition = at;
      events.push_back(drag);
    }
    loop->runFrame(lumora::host::HostLoop::kFrameSeconds, events);
  }

  std::unique_ptr<lumora::HeadlessPlatform> hp;
  std::unique_ptr<lumora::UI> ui;
  std::unique_ptr<lumora::host::HostLoop> loop;
};

void BM_IdleHomeFrame(benchmark::State& state) {
  Shell shell;
  for (auto _ : state) shell.frame(false);
}
BENCHMARK(BM_IdleHomeFrame);

// A finger dragging across the screen: touch tracking, drag detection and one pointer pass more.
void BM_DraggingFrame(benchmark::State& state) {
  Shell shell;
  shell.hp->input().pointerDown(0, {200, 700});
  shell.frame(false);
  float x = 200;
  for (auto _ : state) {
    x = x > 1800 ? 200 : x + 7;
    shell.hp->input().pointerMove(0, {x, 700});
    shell.frame(true, {x, 700});
  }
}
BENCHMARK(BM_DraggingFrame);

// The busiest scene page: scene 10 at level 3, two picture objects and four sentence words to
// find, its box layers and a six-word sentence, after the home film has played out. The page's
// clocks, hints and sounds run with the frames. With the argument 1 the scene menu is down over it;
// with 2 every thumbnail shows all four marks as well and a finger swipes the thumbnail strip.
void BM_ScenePageFrame(benchmark::State& state) {
  Shell shell;
  lumora::UI& ui = *shell.ui;
  for (int frame = 0; frame < 600 && !ui.ends; ++frame) shell.frame(false);
  ui.firsttimeUser = false;
  ui.internalPlay = true;
  ui.currentGameNo = 10;
  ui.level_selection = 3;
  ui.hitPlay();
  if (state.range(0) >= 1) {
    ui.scene_menu = true;
    ui.scene_menu_slidedown_y = 0;
  }
  for (int frame = 0; frame < 3; ++frame) shell.frame(false);
  if (state.range(0) < 2) {
    for (auto _ : state) shell.frame(false);
    return;
  }
  for (auto& row : ui.scene_completion) row.second.fill(1);
  shell.hp->input().pointerDown(0, {1800, 200});
  shell.frame(false);
  float x = 1800;
  for (auto _ : state) {
    x = x < 200 ? 1800 : x - 7;
    shell.hp->input().pointerMove(0, {x, 200});
    shell.frame(true, {x, 200});
  }
}
BENCHMARK(BM_ScenePageFrame)->ArgName("menu")->Arg(0)->Arg(1)->Arg(2);

// The about screen with its keyboard open, a finger moving over the keys: the tallest page, 34 key
// pictures and buttons, and one pointer pass more.
void BM_AboutKeyboardFrame(benchmark::State& state) {
  Shell shell;
  shell.ui->currentScreenName = lumora::kScreenAbout;
  shell.ui->keyboard_enable = true;
  shell.frame(false);
  float x = 60;
  for (auto _ : state) {
    x = x > 1980 ? 60 : x + 7;
    shell.frame(true, {x, 1200});
  }
}
BENCHMARK(BM_AboutKeyboardFrame);

// The control mode's "state" answer: every field under its name.
void BM_StateJson(benchmark::State& state) {
  Shell shell;
  shell.frame(false);
  for (auto _ : state) benchmark::DoNotOptimize(shell.ui->stateJson());
}
BENCHMARK(BM_StateJson);

}  // namespace
