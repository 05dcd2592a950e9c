// A pack film decoded by a whole process: the app's film player playing it to its end against the
// bare FFmpeg decode loop on the same file, each in a process of its own. The two take turns, the
// first of each pair alternating, LUMORA_FILM_RUNS pairs (15 by default); each run is timed from
// fork to exit, and its CPU (user + system, all threads) comes from the kernel's account of the
// child. Reported: median, least and most of each, and the player's medians over the bare loop's.
// Pin it (taskset -c N,M) to keep the two on the same cores.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/paired_runs.hpp"
#include "tests/support/child_process.hpp"

using namespace lumora::testing;
using lumora::bench::PairedRuns;
using lumora::bench::pairsFrom;
using lumora::bench::reportPair;

namespace {

struct Run {
  double seconds = 0;
  double cpuSeconds = 0;
  long pictures = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// One run of `program FILM`; nothing when it failed.
std::optional<Run> runOnce(const std::string& program, const std::string& film) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const auto begin = std::chrono::steady_clock::now();
  const pid_t pid = spawn({program, film}, {}, -1, {}, out[1]);
  ::close(out[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.pictures = std::atol(printed.c_str());
  return run;
}

void BM_PackFilm_PlayerAgainstBareDecodeLoop(benchmark::State& state) {
  const std::string film = std::string(LUMORA_PACK_DIR) + "/StreamingAssets/sam-sat.mp4";
  const int pairs = pairsFrom("LUMORA_FILM_RUNS", 15);
  PairedRuns bare, player;
  for (auto _ : state) {
    for (int i = 0; i < pairs; ++i)
      for (const bool isPlayer : {i % 2 == 1, i % 2 == 0}) {
        const std::optional<Run> run = runOnce(isPlayer ? LUMORA_FILM_PLAY : LUMORA_BARE_DECODE, film);
        if (!run) return state.SkipWithError("a program failed on the film");
        PairedRuns& runs = isPlayer ? player : bare;
        runs.time.push_back(run->seconds);
        runs.cpu.push_back(run->cpuSeconds);
        state.counters[isPlayer ? "player_pictures" : "bare_pictures"] = static_cast<double>(run->pictures);
      }
  }
  reportPair(state, "bare", bare, "player", player);
}
BENCHMARK(BM_PackFilm_PlayerAgainstBareDecodeLoop)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
