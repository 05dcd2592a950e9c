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

bool isLibrary(const std::string& name) { return name.find(".so") != std::string::npos; }

// Where the peak's memory was against the bare window's: by kind, then the mappings that differ most.
void reportMappings(const MappingBytes& peak, const MappingBytes& bare) {
  struct Kind {
    double app = 0, bare = 0;
    int appCount = 0, bareCount = 0;
  };
  std::map<std::string, Kind> kinds;
  const auto kindOf = [](const std::string& name) {
    if (isLibrary(name)) return std::string("shared libraries");
    if (name == "[heap]" || name == "[anonymous]") return std::string("heap and anonymous");
    return std::string("other (stacks, files, devices)");
  };
  for (const auto& [name, bytes] : peak) {
    Kind& k = kinds[kindOf(name)];
    k.app += static_cast<double>(bytes);
    ++k.appCount;
  }
  for (const auto& [name, bytes] : bare) {
    Kind& k = kinds[kindOf(name)];
    k.bare += static_cast<double>(bytes);
    ++k.bareCount;
  }
  std::fprintf(stderr, "at the peak, against the bare window (MB, mappings):\n");
  for (const auto& [kind, k] : kinds)
    std::fprintf(stderr, "  %-32s %7.1f (%3d) against %7.1f (%3d): %+7.1f\n", kind.c_str(), k.app / kMegabyte,
                 k.appCount, k.bare / kMegabyte, k.bareCount, (k.app - k.bare) / kMegabyte);
  std::vector<std::pair<double, std::string>> differences;
  double onlyHere = 0;
  for (const auto& [name, bytes] : peak) {
    const auto there = bare.find(name);
    const double difference = static_cast<double>(bytes) - (there == bare.end() ? 0.0 : static_cast<double>(there->second));
    if (there == bare.end() && isLibrary(name)) onlyHere += static_cast<double>(bytes);
    differences.emplace_back(difference, name);
  }
  std::sort(differences.rbegin(), differences.rend());
  std::fprintf(stderr, "  libraries the bare window has not loaded: %.1f MB\n  the mappings that grew most:\n",
               onlyHere / kMegabyte);
  for (std::size_t i = 0; i < std::min<std::size_t>(differences.size(), 25); ++i)
    std::fprintf(stderr, "    %+7.2f MB  %s\n", differences[i].first / kMegabyte, differences[i].second.c_str());
}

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
  std::fprintf(stderr, "the allocator then: %.1f MB in use in its pools, %.1f MB kept free in them, %.1f MB in blocks of their own\n",
               static_cast<double>(most.heapInUse) / kMegabyte, static_cast<double>(most.heapFree) / kMegabyte,
               static_cast<double>(most.heapBlocks) / kMegabyte);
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
    MappingBytes bareMappings;
    const auto bare = bareWindowPeakBytes(LUMORA_BARE_WINDOW, desktop.display(), window, problem, &bareMappings);
    if (!bare) return state.SkipWithError(problem.c_str());
    SceneChangeWatch watch;
    BookWalk walk(desktop, watch);
    if (!walk.walk(levels, problem)) return state.SkipWithError(problem.c_str());
    report(state, watch);
    reportMemory(state, watch, static_cast<double>(*bare));
    reportMappings(watch.residentPeak().mappings, bareMappings);
    state.SetLabel(window + ", levels 1.." + std::to_string(levels) + ", renderer " + desktop.rendererName());
  }
}
BENCHMARK(BM_SceneChangesWholeBook)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
