// One whole frame of the shell on the headless platform, as the host runs it: frame tick, then
// the GUI passes (layout and repaint, plus a layout and an event pass per input event). Nothing is
// rasterised. Uses the content pack (LUMORA_ASSETS_DIR) when it has been built, else a bare scene
// setup in a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/ui.hpp"
#include "platform/headless/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;

// Temporary folders of this run, removed at exit.
struct Scratch {
  fs::path root = fs::temp_directory_path() / ("lumora-frame-bench-" + std::to_string(::getpid()));
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};
Scratch scratch;

fs::path packFolder() {
  const fs::path built = LUMORA_PACK_DIR;
  if (fs::exists(built / "scene.json")) return built;
  const fs::path bare = scratch.root / "pack";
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
    options.dataDir = scratch.root / "data";
    hp = std::make_unique<lumora::HeadlessPlatform>(options);
    ui = std::make_unique<lumora::UI>(hp->platform());
    ui->start();
  }

  void pass(lumora::gui::EventType type, lumora::Vec2 at = {}) {
    lumora::gui::Event event;
    event.type = type;
    event.screenPosition = at;
    hp->gui().beginPass(event);
    ui->guiPass();
    hp->gui().endPass();
  }

  void frame(bool withEvent, lumora::Vec2 at = {}) {
    hp->clock().beginFrame(1.0 / 60);
    hp->input().beginFrame(1536);
    hp->routines().resumeDue();
    hp->updateFilms();
    hp->pollServices();
    ui->frameTick();
    if (withEvent) {
      pass(lumora::gui::EventType::Layout);
      pass(lumora::gui::EventType::MouseDrag, at);
    }
    pass(lumora::gui::EventType::Layout);
    pass(lumora::gui::EventType::Repaint);
  }

  std::unique_ptr<lumora::HeadlessPlatform> hp;
  std::unique_ptr<lumora::UI> ui;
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

// The control mode's "state" answer: every field under its name.
void BM_StateJson(benchmark::State& state) {
  Shell shell;
  shell.frame(false);
  for (auto _ : state) benchmark::DoNotOptimize(shell.ui->stateJson());
}
BENCHMARK(BM_StateJson);

}  // namespace
