// The GUI against a peer immediate-mode GUI (Dear ImGui, Debian's build; linked into this
// benchmark only): the same screen laid out by both, one frame each as its host would run it.
// The screen: N picture buttons with nine-sliced backgrounds and a caption in a grid inside a
// scroll view, and a centred row of seven big word buttons, all on a 1920x1080 screen. A Lumora
// frame is its layout pass and its repaint pass (which fills the draw list); an ImGui frame is
// NewFrame to Render (which fills its draw data). The peer draws each background as the nine
// pictures Lumora's draw list holds, measures each caption to centre it, and centres the row by
// measuring its words, as Lumora's flexible spaces do. Sizes are interleaved, each run five times;
// the table at the end gives the medians and the Lumora/ImGui ratio for each size.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "busy_screen.hpp"

namespace {

using namespace lumora;
using bench::kScale;

// The button grid fills the scroll view's visible part; the view's content is a little taller,
// so it scrolls.
constexpr Rect kScrollView{0, 0, 2048, 1300};
constexpr Rect kScrollContent{0, 0, 2048, 1400};
constexpr Rect kGrid{20, 20, 1990, 1250};
constexpr Rect kSentenceRow{0, 1320, 2048, 194};

struct Grid {
  int columns, rows;
  explicit Grid(int buttons) {
    const int k = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(buttons) / 40)));
    columns = 8 * k;
    rows = (buttons + columns - 1) / columns;
  }
  // Button i's rectangle in canvas units, inside the scroll view.
  Rect cell(int i) const {
    const float w = kGrid.width / static_cast<float>(columns), h = kGrid.height / static_cast<float>(rows);
    return {kGrid.x + static_cast<float>(i % columns) * w, kGrid.y + static_cast<float>(i / columns) * h, w * 0.92f,
            h * 0.92f};
  }
};

// "word i", as both GUIs take it: a zero-ended string.
void caption(char (&text)[16], int i) {
  std::memcpy(text, "word ", 5);
  *std::to_chars(text + 5, text + sizeof text - 1, i).ptr = '\0';
}

// --- Lumora ---

struct LumoraScreen : bench::BusyScreen {
  void pass(gui::EventType type, int buttons) {
    gui::Event event;
    event.type = type;
    gui.beginPass(event);
    gui.setMatrix(gui::Matrix::translate(bench::kOffsetX, 0) * gui::Matrix::scale(kScale, kScale));
    const Grid grid(buttons);
    benchmark::DoNotOptimize(gui.beginScrollView(kScrollView, {}, kScrollContent));
    char text[16];
    for (int i = 0; i < buttons; ++i) {
      caption(text, i);
      benchmark::DoNotOptimize(gui.button(grid.cell(i), text, button));
    }
    gui.endScrollView();
    gui.beginArea(kSentenceRow);
    gui.beginHorizontal();
    gui.flexibleSpace();
    for (const std::string& w : bench::kSentence) {
      gui.space(bench::kWordSpace);
      benchmark::DoNotOptimize(gui.layoutButton(w, word));
    }
    gui.flexibleSpace();
    gui.endHorizontal();
    gui.endArea();
    gui.endPass();
  }
  void frame(int buttons) {
    pass(gui::EventType::Layout, buttons);
    pass(gui::EventType::Repaint, buttons);
  }
};

void BM_Lumora(benchmark::State& state) {
  LumoraScreen screen;
  const int buttons = static_cast<int>(state.range(0));
  for (auto _ : state) {
    screen.frame(buttons);
    benchmark::DoNotOptimize(screen.gui.drawList().commands.size());
  }
  state.counters["commands"] = static_cast<double>(screen.gui.drawList().commands.size());
}

// --- ImGui ---

ImVec2 pixels(float x, float y) { return {bench::kOffsetX + x * kScale, y * kScale}; }

class ImGuiScreen {
 public:
  ImGuiScreen() {
    m_context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {bench::kScreenWidth, bench::kScreenHeight};
    const std::string font = std::string(bench::kFontFolder) + "/" + bench::kFont;
    m_buttonFont = io.Fonts->AddFontFromFileTTF(font.c_str(), bench::kButtonFontSize * kScale);
    m_wordFont = io.Fonts->AddFontFromFileTTF(font.c_str(), bench::kWordFontSize * kScale);
    unsigned char* atlas = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&atlas, &w, &h);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(1));
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.Colors[ImGuiCol_Button] = style.Colors[ImGuiCol_ButtonHovered] = style.Colors[ImGuiCol_ButtonActive] = {};
  }
  ~ImGuiScreen() { ImGui::DestroyContext(m_context); }
  ImGuiScreen(const ImGuiScreen&) = delete;
  ImGuiScreen& operator=(const ImGuiScreen&) = delete;

  bool ok() const { return m_buttonFont && m_wordFont; }

  void frame(int buttons) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    scrollView(buttons);
    sentenceRow();
    ImGui::End();
    ImGui::Render();
  }
  int commands() const { return ImGui::GetDrawData() ? ImGui::GetDrawData()->TotalVtxCount : 0; }

 private:
  void scrollView(int buttons) {
    ImGui::SetCursorScreenPos(pixels(kScrollView.x, kScrollView.y));
    ImGui::SetNextWindowContentSize({kScrollContent.width * kScale, kScrollContent.height * kScale});
    ImGui::BeginChild("scroll view", {kScrollView.width * kScale, kScrollView.height * kScale});
    ImGui::PushFont(m_buttonFont);
    const Grid grid(buttons);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    char text[16];
    for (int i = 0; i < buttons; ++i) {
      caption(text, i);
      const Rect r = grid.cell(i);
      const ImVec2 at{origin.x + r.x * kScale, origin.y + r.y * kScale}, size{r.width * kScale, r.height * kScale};
      ImGui::SetCursorScreenPos(at);
      benchmark::DoNotOptimize(ImGui::InvisibleButton(text, size));
      nineSlices(at, size);
      const ImVec2 textSize = ImGui::CalcTextSize(text);
      ImGui::GetWindowDrawList()->AddText({at.x + (size.x - textSize.x) / 2, at.y + (size.y - textSize.y) / 2},
                                          IM_COL32_WHITE, text);
    }
    ImGui::PopFont();
    ImGui::EndChild();
  }

  void nineSlices(ImVec2 at, ImVec2 size) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    const float b = bench::kButtonBorder * kScale, u = bench::kButtonBorder / 64;
    const float xs[] = {at.x, at.x + b, at.x + size.x - b, at.x + size.x};
    const float ys[] = {at.y, at.y + b, at.y + size.y - b, at.y + size.y};
    const float us[] = {0, u, 1 - u, 1};
    const ImTextureID picture = reinterpret_cast<ImTextureID>(2);
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        list->AddImage(picture, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], us[row]},
                       {us[column + 1], us[row + 1]});
  }

  void sentenceRow() {
    ImGui::PushFont(m_wordFont);
    const float space = bench::kWordSpace * kScale;
    const ImGuiStyle& style = ImGui::GetStyle();
    float width = 0;
    for (const std::string& w : bench::kSentence)
      width += space + ImGui::CalcTextSize(w.c_str()).x + 2 * style.FramePadding.x;
    const ImVec2 row = pixels(kSentenceRow.x, kSentenceRow.y);
    ImGui::SetCursorScreenPos({row.x + (kSentenceRow.width * kScale - width) / 2, row.y});
    bool first = true;
    for (const std::string& w : bench::kSentence) {
      if (!first) ImGui::SameLine(0, space);
      else ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x + space, row.y});
      first = false;
      benchmark::DoNotOptimize(ImGui::Button(w.c_str()));
    }
    ImGui::PopFont();
  }

  ImGuiContext* m_context;
  ImFont* m_buttonFont = nullptr;
  ImFont* m_wordFont = nullptr;
};

void BM_ImGui(benchmark::State& state) {
  ImGuiScreen screen;
  if (!screen.ok()) return state.SkipWithError("no font");
  const int buttons = static_cast<int>(state.range(0));
  for (auto _ : state) screen.frame(buttons);
  state.counters["vertices"] = static_cast<double>(screen.commands());
}

// Prints the runs as usual and keeps each median, for the table of ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        m_medians[std::stoi(run.run_name.args)][run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  void printRatios() const {
    std::printf("\n%8s %12s %12s %8s\n", "buttons", "Lumora us", "ImGui us", "ratio");
    for (const auto& [buttons, times] : m_medians) {
      const auto lumora = times.find("BM_Lumora"), peer = times.find("BM_ImGui");
      if (lumora == times.end() || peer == times.end()) continue;
      std::printf("%8d %12.2f %12.2f %8.2f\n", buttons, lumora->second, peer->second, lumora->second / peer->second);
    }
  }

 private:
  std::map<int, std::map<std::string, double>> m_medians;
};

}  // namespace

int main(int argc, char** argv) {
  for (const int buttons : {10, 20, 40, 80, 160, 320, 640}) {
    benchmark::RegisterBenchmark("BM_Lumora", BM_Lumora)->Arg(buttons)->Repetitions(5)->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ImGui", BM_ImGui)->Arg(buttons)->Repetitions(5)->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
