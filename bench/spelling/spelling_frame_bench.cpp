// One whole frame of the spelling activity in its busiest moment: a four-letter word at level 4
// (seven tiles) while the whole word pulses and the colour picture fades in. The frame runs
// through the host's own loop on the headless platform (frame tick with the pulse, reading clock
// and fade, then the layout and repaint passes drawing the backdrop, picture, colour layer, wells
// and the seven tiles); the second benchmark also rasterises the frame on the software renderer
// at 2048 x 1536, as a screenshot does. Needs the content pack (LUMORA_ASSETS_DIR).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/ui.hpp"
#include "main/host_loop.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/render/font_text.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// The data folder of this run, removed at exit.
const lumora::testing::TempFolder scratch("spelling-bench");

constexpr int kScene = 2, kEntry = 0;  // "duck"

struct WholeWordPulse {
  WholeWordPulse() {
    lumora::HeadlessOptions options;
    options.assets = LUMORA_PACK_DIR;
    options.dataDir = scratch / "data";
    hp = std::make_unique<lumora::HeadlessPlatform>(options);
    ui = std::make_unique<lumora::UI>(hp->platform());
    loop = std::make_unique<lumora::host::HostLoop>(lumora::host::framePartsOf(*hp), *ui);
    ui->start();
    ui->currentScreenName = std::string(lumora::kScreenGame);
    ui->currentGameNo = kScene;
    ui->level_selection = 4;
    ui->checkForWordCount();
    ui->selectActivityObject(kEntry);
    for (int i = 0; i < 60; ++i) frame();  // the picture jumps in, the wells are laid out
    // Every letter in its well, the word read up to its whole-word pulse, the colour fading in.
    for (int k = 0; k < 4; ++k) {
      ui->answerbox_array[k][2] = 1;
      ui->dummybox_array[k] = {ui->answerbox_array[k][0], ui->answerbox_array[k][1]};
    }
    ui->dictionary["Answer_found_blue_" + std::to_string(kEntry)] = 4;
    ui->startwordReading = true;
    ui->grow = true;
    ui->letter_timer = 4;
    ui->journeyLength = 70;
    ui->startMarker = {0, 0, 0, 0};
    ui->endMarker = {70, 0, 0, 0};
    ui->fadeIn = true;
    ui->LetterstartMarker = {0, 0, 0, 0};
    ui->LetterendMarker = {100, 0, 0, 0};
    ui->LetterDistance = 100;
  }

  // Keeps the pulse half grown and the fade half way, so every frame is one of that moment.
  void frame() {
    const float now = static_cast<float>(hp->clock().now());
    ui->startTime = now - 0.25f;
    ui->startTimer = now - 2;
    ui->LetterstartTime = now - 1;
    loop->runFrame(lumora::host::HostLoop::kFrameSeconds, {});
  }

  bool ready() const { return ui->gamescene_activity && ui->blueboxText.size() == 7 && ui->shareOffset > 0; }

  std::unique_ptr<lumora::HeadlessPlatform> hp;
  std::unique_ptr<lumora::UI> ui;
  std::unique_ptr<lumora::host::HostLoop> loop;
};

void BM_WholeWordPulseFrameSevenTiles(benchmark::State& state) {
  if (!fs::exists(fs::path(LUMORA_PACK_DIR) / "scene.json")) return state.SkipWithError("no content pack");
  WholeWordPulse pulse;
  pulse.frame();
  if (!pulse.ready()) return state.SkipWithError("the activity is not in its whole-word pulse");
  for (auto _ : state) pulse.frame();
  state.counters["drawCommands"] = static_cast<double>(pulse.hp->gui().drawList().commands.size());
}
BENCHMARK(BM_WholeWordPulseFrameSevenTiles)->Unit(benchmark::kMicrosecond);

void BM_WholeWordPulseFrameSevenTilesRasterised(benchmark::State& state) {
  if (!fs::exists(fs::path(LUMORA_PACK_DIR) / "scene.json")) return state.SkipWithError("no content pack");
  WholeWordPulse pulse;
  pulse.frame();
  if (!pulse.ready()) return state.SkipWithError("the activity is not in its whole-word pulse");
  lumora::render::SoftwareTarget target(2048, 1536);
  lumora::render::FrameRenderer renderer(target.renderer(), lumora::render::fontEngineRasterizer(pulse.hp->fonts()));
  for (auto _ : state) {
    pulse.frame();
    lumora::render::FrameContent content;
    content.scene = &pulse.hp->scene();
    content.canvases = &pulse.loop->canvasDrawList(pulse.hp->resources());
    content.gui = &pulse.hp->gui().drawList();
    renderer.draw(content);
  }
}
BENCHMARK(BM_WholeWordPulseFrameSevenTilesRasterised)->Unit(benchmark::kMillisecond);

}  // namespace
