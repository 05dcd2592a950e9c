// What the idle hint costs on the desktop renderer: the first scene page left untouched, in real
// time on the desktop program's own loop (realtime_desktop.hpp), where every 5 s one object
// wiggles for 0.85 s. Every frame's CPU time is that of the whole process (the loop, the GPU
// driver's threads), from the process clock, so a software rasteriser's worker threads count.
// The frames are told apart into those drawn and presented (the wiggle's) and those found equal
// to what the window shows and skipped.
//
// Counters: frames drawn, their mean CPU and wall time (ms), the skipped frames' mean CPU (ms),
// and the process's CPU over the span in percent of one core.
// Environment: LUMORA_HINT_SECONDS (20 by default), LUMORA_BENCH_WINDOW=WxH (1024x768).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/shell_state.hpp"
#include "content/interface_catalogue.hpp"
#include "realtime_desktop.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace lumora;
using namespace lumora::bench;

double processCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string environment(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? value : otherwise;
}

// Frames until `done` holds or `seconds` of app time have passed; whether it held.
template <class Done>
bool frameUntil(RealTimeDesktop& desktop, Done done, double seconds) {
  const double until = desktop.platform().clock().now() + seconds;
  while (!done()) {
    if (desktop.platform().clock().now() > until) return false;
    desktop.frame();
  }
  return true;
}

std::optional<Vec2> playButton(RealTimeDesktop& desktop) {
  const gui::DrawnButton* play = desktop.drawn().buttonWithStyle(content::home::kPlayStyle);
  if (!play || !play->enabled || play->visible.width <= 0) return std::nullopt;
  return gui::middleOf(play->visible);
}

// Home, play, and the page's opening motions over.
bool openScenePage(RealTimeDesktop& desktop, std::string& problem) {
  std::optional<Vec2> play;
  if (!frameUntil(desktop, [&] { return (play = playButton(desktop)).has_value(); }, 15)) {
    problem = "the play button never showed";
    return false;
  }
  desktop.press(*play);
  desktop.frame();
  desktop.release(*play);
  desktop.frame();
  if (!frameUntil(desktop, [&] { return desktop.ui().shell.currentScreenName == kScreenGame; }, 5)) {
    problem = "play opened no scene page";
    return false;
  }
  frameUntil(desktop, [] { return false; }, 6);
  return true;
}

void BM_IdleHintFrames(benchmark::State& state) {
  if (!fs::exists(fs::path(LUMORA_PACK_DIR) / "scene.json")) return state.SkipWithError("no content pack");
  const double span = std::atof(environment("LUMORA_HINT_SECONDS", "20").c_str());
  const std::string window = environment("LUMORA_BENCH_WINDOW", "1024x768");
  for (auto _ : state) {
    const lumora::testing::TempFolder root("hint-frame-bench");
    RealTimeDesktop desktop;
    std::string problem;
    if (!desktop.open(LUMORA_PACK_DIR, root / "data", window, problem) || !openScenePage(desktop, problem))
      return state.SkipWithError(problem.c_str());
    int drawn = 0, skipped = 0, wiggling = 0;
    double drawnCpu = 0, drawnWall = 0, skippedCpu = 0;
    const double start = desktop.platform().clock().now(), cpuStart = processCpuSeconds();
    while (desktop.platform().clock().now() - start < span) {
      const double before = processCpuSeconds();
      const FrameTime frame = desktop.frame();
      const double cpu = processCpuSeconds() - before;
      if (frame.drawn) {
        ++drawn;
        drawnCpu += cpu;
        drawnWall += frame.seconds;
      } else {
        ++skipped;
        skippedCpu += cpu;
      }
      wiggling += desktop.ui().reading.wiggle;
    }
    const double elapsed = desktop.platform().clock().now() - start;
    if (wiggling == 0 || drawn == 0) return state.SkipWithError("no hint was shown on the page");
    state.counters["frames drawn"] = drawn;
    state.counters["drawn frame cpu ms"] = 1000 * drawnCpu / drawn;
    state.counters["drawn frame wall ms"] = 1000 * drawnWall / drawn;
    state.counters["skipped frame cpu ms"] = skipped ? 1000 * skippedCpu / skipped : 0;
    state.counters["cpu percent"] = 100 * (processCpuSeconds() - cpuStart) / elapsed;
    state.SetLabel(window + ", renderer " + desktop.rendererName());
  }
}
BENCHMARK(BM_IdleHintFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
