// The longest frame at each scene change of a whole book, in real time on the desktop program's
// own loop (realtime_desktop.hpp): an SDL window on an X server of our own, the release build's
// renderer (SDL's default for the display: OpenGL on the X server's software rasteriser here; set
// SDL_RENDER_DRIVER=software for SDL's own), frames paced at 60 a second, the app clock at the
// measured time. The walk is book_walk.hpp's; scene_changes.hpp says what a change's cost is.
//
// Counters: the longest frame of each kind of change and of all of them (milliseconds), how many
// changes went over 33 ms, the longest frame outside every change's window, the peak resident
// memory of the run (the whole process: the program's loop, its threads, the GPU driver's memory),
// that of a bare SDL window of the same size on the same display, and the difference and ratio of
// the two. The worst changes, and where the memory peaked, are listed on stderr.
//
// Environment: LUMORA_BENCH_WINDOW=WxH (default 1024x768, the desktop's window),
// LUMORA_BENCH_LEVELS=N to walk levels 1..N only (default 4, the whole book).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "book_walk.hpp"
#include "process_memory.hpp"
#include "realtime_desktop.hpp"
#include "scene_changes.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace lumora::bench;

constexpr double kFrameBudget = 0.033;

std::string environment(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? value : otherwise;
}

constexpr double kMegabyte = 1024.0 * 1024.0;

void reportMemory(benchmark::State& state, const SceneChangeWatch& watch, double bareBytes) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
  state.counters["peak RSS MB"] = peak / kMegabyte;
  state.counters["bare window peak RSS MB"] = bareBytes / kMegabyte;
  state.counters["peak over bare MB"] = (peak - bareBytes) / kMegabyte;
  state.counters["peak ratio"] = peak / bareBytes;
  const SceneChangeWatch::Peak& most = watch.residentPeak();
  std::fprintf(stderr, "the most resident after a frame: %.1f MB at frame %ld (after %s)\n",
               static_cast<double>(most.residentBytes) / kMegabyte, most.frame, most.after.c_str());
}

void report(benchmark::State& state, const SceneChangeWatch& watch) {
  std::map<std::string, double> worstByKind;
  double worst = 0;
  int over = 0;
  for (const SceneChange& change : watch.changes()) {
    double& kind = worstByKind[change.kind];
    kind = std::max(kind, change.worst.seconds);
    worst = std::max(worst, change.worst.seconds);
    if (change.worst.seconds > kFrameBudget) ++over;
  }
  for (const auto& [kind, seconds] : worstByKind) state.counters[kind + " ms"] = seconds * 1000;
  state.counters["worst change ms"] = worst * 1000;
  state.counters["changes"] = static_cast<double>(watch.changes().size());
  state.counters["changes over 33 ms"] = over;
  state.counters["worst other frame ms"] = watch.worstOtherFrame().seconds * 1000;
  state.counters["frames"] = static_cast<double>(watch.frames());

  std::vector<SceneChange> sorted = watch.changes();
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.worst.seconds > b.worst.seconds; });
  std::fprintf(stderr,
               "the longest frames at scene changes: whole frame / of which the app's passes / of which loading "
               "pictures, the slowest picture\n");
  for (std::size_t i = 0; i < std::min<std::size_t>(sorted.size(), 15); ++i) {
    const FrameTime& t = sorted[i].worst;
    std::fprintf(stderr, "  %7.1f / %6.1f / %6.1f ms  %-18s %-18s (frame %ld) %s\n", t.seconds * 1000,
                 t.appSeconds * 1000, t.pictureSeconds * 1000, sorted[i].kind.c_str(), sorted[i].where.c_str(),
                 sorted[i].frame, t.slowestPicture.c_str());
  }
}

void BM_SceneChangesWholeBook(benchmark::State& state) {
  if (!fs::exists(fs::path(LUMORA_PACK_DIR) / "scene.json")) return state.SkipWithError("no content pack");
  const int levels = std::clamp(std::atoi(environment("LUMORA_BENCH_LEVELS", "4").c_str()), 1, 4);
  const std::string window = environment("LUMORA_BENCH_WINDOW", "1024x768");
  for (auto _ : state) {
    const lumora::testing::TempFolder root("scene-change-bench");
    RealTimeDesktop desktop;
    std::string problem;
    if (!desktop.open(LUMORA_PACK_DIR, root / "data", window, problem)) return state.SkipWithError(problem.c_str());
    const auto bare = bareWindowPeakBytes(LUMORA_BARE_WINDOW, desktop.display(), window, problem);
    if (!bare) return state.SkipWithError(problem.c_str());
    SceneChangeWatch watch;
    BookWalk walk(desktop, watch);
    if (!walk.walk(levels, problem)) return state.SkipWithError(problem.c_str());
    report(state, watch);
    reportMemory(state, watch, static_cast<double>(*bare));
    state.SetLabel(window + ", levels 1.." + std::to_string(levels) + ", renderer " + desktop.rendererName());
  }
}
BENCHMARK(BM_SceneChangesWholeBook)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
