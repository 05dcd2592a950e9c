// A busy screen: 40 labelled picture buttons with nine-sliced backgrounds and a sentence row of
// seven words laid out automatically, as one frame's layout and repaint passes; and what reading
// that repaint back costs (the control mode's `state` does it for _gui).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/drawn.hpp"
#include "platform/gui/gui.hpp"
#include "platform/ttf/font_engine.hpp"
#include "tests/support/stand_ins.hpp"

namespace {

using namespace lumora;

class Pictures final : public Resources {
 public:
  // The first request for a path leaves a null entry in the map, which is then filled with a 64 x
  // 64 picture; later requests return that same object. The map owns the pictures through
  // pointers, so an address handed out stays good as more paths are added. No path fails, so the
  // list of missing ones stays empty.
  const Texture* texture(const std::string& path) override {
    auto& p = m_pictures[path];
    if (!p) p = std::make_unique<testing::FlatPicture>(path, 64, 64);
    return p.get();
  }
  const AudioClip* clip(const std::string&) override { return nullptr; }
  const Texture* blankTexture() override { return texture("blank"); }
  bool readText(const std::string&, std::string&) override { return false; }
  void releaseUnused() override {}
  const std::vector<std::string>& missing() const override { return m_missing; }

 private:
  std::map<std::string, std::unique_ptr<testing::FlatPicture>> m_pictures;
  std::vector<std::string> m_missing;
};

// Layout and Repaint both come through here, so the two passes issue the same controls in the same
// order, which automatic layout relies on to match the sizes it measured to the controls it draws.
void runPass(gui::Gui& gui, gui::EventType type, const gui::Style& button, const gui::Style& word) {
  static const std::vector<std::string> words{"The", "big", "red", "dog", "ran", "to", "school."};
  gui::Event event;
  event.type = type;
  gui.beginPass(event);
  const float s = 1080.0f / 1536.0f;
  // Fits a 2048 x 1536 page to a 1080-high screen: the scale is 0.703125, so the page is 1440 wide
  // and 240 is left on each side of 1920.
  gui.setMatrix(gui::Matrix::translate(240, 0) * gui::Matrix::scale(s, s));
  for (int i = 0; i < 40; ++i) {
    // Eight columns by five rows: button 39 is in column 7, row 4, at (1740, 960), and ends at y
    // 1160, above the word row at 1320.
    const Rect r{60.0f + static_cast<float>(i % 8) * 240, 80.0f + static_cast<float>(i / 8) * 220, 220, 200};
    benchmark::DoNotOptimize(gui.button(r, "word " + std::to_string(i), button));
  }
  gui.beginArea({0, 1320, 2048, 194});
  gui.beginHorizontal();
  // Equal flexible space here and after the last word centres the row.
  gui.flexibleSpace();
  for (const std::string& w : words) {
    gui.space(60);
    gui.layoutButton(w, word);
    benchmark::DoNotOptimize(gui.lastRect());
  }
  gui.flexibleSpace();
  gui.endHorizontal();
  gui.endArea();
  gui.endPass();
}

struct BusyScreen {
  Pictures pictures;
  ttf::FontEngine fonts{"/usr/share/fonts/truetype"};
  // Built from the two members above, so they must stay declared before it.
  gui::Gui gui{pictures, fonts};
  gui::Style button, word;
  BusyScreen() {
    gui.setScreenSize({1920, 1080});
    button.font = "andika/Andika-Regular.ttf";
    button.fontSize = 48;
    button.alignment = gui::TextAnchor::MiddleCenter;
    button.border = {12, 12, 12, 12};
    button.normal.background = "UI/common/button";
    // Copied once the shared font and alignment are set; the words then drop the border and
    // background and draw as text alone.
    word = button;
    word.fontSize = 120;
    word.border = {};
    word.normal.background.clear();
  }
  void frame() {
    runPass(gui, gui::EventType::Layout, button, word);
    runPass(gui, gui::EventType::Repaint, button, word);
  }
};

void BM_BusyGuiFrame(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) {
    screen.frame();
    benchmark::DoNotOptimize(screen.gui.drawList().commands.size());
  }
  state.counters["commands"] = static_cast<double>(screen.gui.drawList().commands.size());
}
BENCHMARK(BM_BusyGuiFrame);

void BM_DescribeBusyRepaint(benchmark::State& state) {
  BusyScreen screen;
  // One frame outside the timed loop fills the draw list, so only the reading back is measured.
  screen.frame();
  for (auto _ : state) benchmark::DoNotOptimize(gui::describeDrawList(screen.gui.drawList(), {1920, 1080}));
  const gui::DrawnView view = gui::describeDrawList(screen.gui.drawList(), {1920, 1080});
  state.counters["pictures"] = static_cast<double>(view.pictures.size());
  state.counters["texts"] = static_cast<double>(view.texts.size());
  state.counters["buttons"] = static_cast<double>(view.buttons.size());
}
BENCHMARK(BM_DescribeBusyRepaint);

}  // namespace
