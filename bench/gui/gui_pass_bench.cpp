// A busy screen: 40 labelled picture buttons with nine-sliced backgrounds and a sentence row of
// seven words laid out automatically, as one frame's layout and repaint passes; and what reading
// that repaint back costs (the control mode's `state` does it for _gui).
#include <benchmark/benchmark.h>

#include <string>

#include "busy_screen.hpp"
#include "platform/gui/drawn.hpp"

namespace {

using namespace lumora;

void runPass(gui::Gui& gui, gui::EventType type, const gui::Style& button, const gui::Style& word) {
  gui::Event event;
  event.type = type;
  gui.beginPass(event);
  const float s = 1080.0f / 1536.0f;
  gui.setMatrix(gui::Matrix::translate(240, 0) * gui::Matrix::scale(s, s));
  for (int i = 0; i < 40; ++i) {
    const Rect r{60.0f + static_cast<float>(i % 8) * 240, 80.0f + static_cast<float>(i / 8) * 220, 220, 200};
    benchmark::DoNotOptimize(gui.button(r, "word " + std::to_string(i), button));
  }
  gui.beginArea({0, 1320, 2048, 194});
  gui.beginHorizontal();
  gui.flexibleSpace();
  for (const std::string& w : bench::kSentence) {
    gui.space(60);
    gui.layoutButton(w, word);
    benchmark::DoNotOptimize(gui.lastRect());
  }
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.endArea();
  gui.endPass();
}

// One frame of the busy screen: 40 buttons and the sentence row, a layout and a repaint pass.
struct BusyFrame : bench::BusyScreen {
  void frame() {
    runPass(gui, gui::EventType::Layout, button, word);
    runPass(gui, gui::EventType::Repaint, button, word);
  }
};

void BM_BusyGuiFrame(benchmark::State& state) {
  BusyFrame screen;
  for (auto _ : state) {
    screen.frame();
    benchmark::DoNotOptimize(screen.gui.drawList().commands.size());
  }
  state.counters["commands"] = static_cast<double>(screen.gui.drawList().commands.size());
}
BENCHMARK(BM_BusyGuiFrame);

void BM_DescribeBusyRepaint(benchmark::State& state) {
  BusyFrame screen;
  screen.frame();
  for (auto _ : state) benchmark::DoNotOptimize(gui::describeDrawList(screen.gui.drawList(), {1920, 1080}));
  const gui::DrawnView view = gui::describeDrawList(screen.gui.drawList(), {1920, 1080});
  state.counters["pictures"] = static_cast<double>(view.pictures.size());
  state.counters["texts"] = static_cast<double>(view.texts.size());
  state.counters["buttons"] = static_cast<double>(view.buttons.size());
}
BENCHMARK(BM_DescribeBusyRepaint);

}  // namespace
