// What a scene film costs: a 1844x768, 5 s, 24 fps H.264 film (the page's size) decoded and
// paced by the film player, against `ffmpeg -threads 1 -i FILE -f null -` on the same file.
// Run it pinned to two cores (taskset -c 0,1) to see the phone-sized budget.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/film/film_player.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

constexpr int kFilmFrames = 120;  // 5 s at 24 fps

struct SceneFilm {
  lumora::testing::TempFolder folder{"film-bench"};
  std::string path;
  SceneFilm() {
    path = (folder / "scene.mp4").string();
    const std::string command = std::string("'") + LUMORA_FFMPEG_TOOL +
                                "' -nostdin -loglevel error -y -f lavfi -i testsrc2=size=1844x768:rate=24 -frames:v " +
                                std::to_string(kFilmFrames) + " -pix_fmt yuv420p -c:v libx264 -an '" + path + "'";
    if (std::system(command.c_str()) != 0) std::abort();
  }
};

const std::string& sceneFilm() {
  static SceneFilm film;
  return film.path;
}

double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The whole film on a virtual 60 Hz clock, as control mode plays it.
std::int64_t playOnVirtualClock(const std::string& film) {
  lumora::FfmpegFilmPlayer player("");
  player.setDeterministic(true);
  player.sendFrameReadyEvents = true;
  std::int64_t shown = 0;
  player.onFrameReady = [&](std::int64_t) { ++shown; };
  player.setSource(film);
  player.play();
  for (int frame = 0; player.isPlaying(); ++frame) player.update(frame / 60.0);
  return shown;
}

double toolCpuSeconds(const std::string& film) {
  const double before = cpuSeconds(RUSAGE_CHILDREN);
  const std::string command =
      std::string("'") + LUMORA_FFMPEG_TOOL + "' -nostdin -loglevel error -threads 1 -i '" + film + "' -f null -";
  if (std::system(command.c_str()) != 0) std::abort();
  return cpuSeconds(RUSAGE_CHILDREN) - before;
}

// CPU of the whole process (main thread and film worker) per film.
void BM_FilmPlayerVirtualClock(benchmark::State& state) {
  const std::string& film = sceneFilm();
  std::int64_t shown = 0;
  for (auto _ : state) shown = playOnVirtualClock(film);
  state.counters["frames_shown"] = static_cast<double>(shown);
  state.counters["fps_decoded"] = benchmark::Counter(static_cast<double>(shown) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FilmPlayerVirtualClock)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The reference: the ffmpeg tool's CPU per film (manual time = the child's user + system time).
void BM_FfmpegToolNullOutput(benchmark::State& state) {
  const std::string& film = sceneFilm();
  for (auto _ : state) state.SetIterationTime(toolCpuSeconds(film));
}
BENCHMARK(BM_FfmpegToolNullOutput)->Unit(benchmark::kMillisecond)->UseManualTime();

// Both on the same file in each iteration; `ratio` is player CPU over tool CPU.
void BM_FilmPlayerToToolCpuRatio(benchmark::State& state) {
  const std::string& film = sceneFilm();
  double player = 0, tool = 0;
  for (auto _ : state) {
    const double before = cpuSeconds(RUSAGE_SELF);
    benchmark::DoNotOptimize(playOnVirtualClock(film));
    player += cpuSeconds(RUSAGE_SELF) - before;
    tool += toolCpuSeconds(film);
  }
  state.counters["player_cpu_ms"] = player * 1e3 / static_cast<double>(state.iterations());
  state.counters["tool_cpu_ms"] = tool * 1e3 / static_cast<double>(state.iterations());
  state.counters["ratio"] = player / tool;
}
BENCHMARK(BM_FilmPlayerToToolCpuRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

// Real time at 60 frames per second, as the desktop host runs it: the main thread's cost per
// update, the slowest update, and how many of the film's pictures made it to the screen.
void BM_FilmPlayerRealTime60Hz(benchmark::State& state) {
  const std::string& film = sceneFilm();
  for (auto _ : state) {
    lumora::FfmpegFilmPlayer player("");
    player.sendFrameReadyEvents = true;
    std::int64_t shown = 0;
    player.onFrameReady = [&](std::int64_t) { ++shown; };
    player.setSource(film);
    const double mainBefore = threadCpuSeconds();
    const double processBefore = cpuSeconds(RUSAGE_SELF);
    const auto start = std::chrono::steady_clock::now();
    auto nextFrame = start;
    double slowestUpdate = 0;
    int updates = 0;
    player.play();
    while (player.isPlaying()) {
      nextFrame += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(nextFrame);
      const auto updateStart = std::chrono::steady_clock::now();
      player.update(std::chrono::duration<double>(updateStart - start).count());
      slowestUpdate = std::max(slowestUpdate, std::chrono::duration<double>(std::chrono::steady_clock::now() - updateStart).count());
      ++updates;
    }
    const double mainCpu = threadCpuSeconds() - mainBefore;
    state.counters["main_us_per_update"] = mainCpu * 1e6 / updates;
    state.counters["slowest_update_us"] = slowestUpdate * 1e6;
    state.counters["process_cpu_pct"] = 100 * (cpuSeconds(RUSAGE_SELF) - processBefore) /
                                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["frames_shown"] = static_cast<double>(shown);
    state.counters["frames_dropped"] = static_cast<double>(kFilmFrames - shown);
  }
}
BENCHMARK(BM_FilmPlayerRealTime60Hz)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
