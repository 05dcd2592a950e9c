// Start-up to the first presented frame, in a real window on an Xvfb server of our own: the app
// (release build, the pack of this build, a fresh data folder) against a bare SDL program that
// only opens a window and presents once. Each run is timed from fork to the program's line
// "first frame shown" on stderr, and its CPU (all its threads) is read at that moment. The two
// programs take turns, the first of each pair alternating, LUMORA_STARTUP_RUNS pairs (20 by
// default); the file cache is warm after the first pair. Reported: the median with the least
// and the most of each, and the app's medians over the bare program's. The server is stopped
// when the benchmark ends.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/paired_runs.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::testing;
using lumora::bench::median;
using lumora::bench::pairsFrom;
using lumora::bench::PairedRuns;
using lumora::bench::reportPair;
using lumora::bench::reportSpread;

namespace {

const TempFolder kRoot("startup-bench");

struct Run {
  double seconds = 0;     // fork to the line
  double cpuSeconds = 0;  // the program's threads on a CPU until then
};

// CPU time of every thread of a process so far, from the scheduler's own counters (nanoseconds).
double cpuSeconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double total = 0;
  std::error_code error;
  for (const auto& task : fs::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "schedstat");
    double onCpu = 0;
    if (stat >> onCpu) total += onCpu / 1e9;
  }
  return total;
}

// One run of the program; nothing when it never said its line.
std::optional<Run> runOnce(XvfbServer& server, const std::vector<std::string>& arguments) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const auto begin = std::chrono::steady_clock::now();
  const pid_t pid = spawn(arguments, {{"DISPLAY", server.display()}, {"SDL_AUDIODRIVER", "dummy"}}, -1, {}, out[1]);
  ::close(out[1]);
  std::string seen;
  std::optional<Run> run;
  while (seen.find("first frame shown") == std::string::npos) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  if (seen.find("first frame shown") != std::string::npos)
    run = Run{std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), cpuSeconds(pid)};
  ::close(out[0]);
  stop(pid);
  return run;
}

void BM_StartToFirstFrame_LumoraAgainstBareSdl(benchmark::State& state) {
  XvfbServer server;
  const auto xvfb = findProgram("Xvfb");
  if (!xvfb || !server.start(*xvfb, "1024x768", kRoot / "xvfb.log")) return state.SkipWithError("no Xvfb");
  const int pairs = pairsFrom("LUMORA_STARTUP_RUNS", 20);
  const std::vector<std::string> bare{LUMORA_BARE_WINDOW};
  const std::vector<std::string> app{LUMORA_PROGRAM, "--verbose", "--window", "800x600", "--assets", LUMORA_PACK_DIR,
                                     "--data-dir", (kRoot / "data").string(), "--settings",
                                     (kRoot / "no-settings.json").string()};
  PairedRuns bareRuns, appRuns;
  for (auto _ : state) {
    for (int i = 0; i < pairs; ++i) {
      fs::remove_all(kRoot / "data");
      for (const bool isApp : {i % 2 == 1, i % 2 == 0}) {
        const std::optional<Run> run = runOnce(server, isApp ? app : bare);
        if (!run) return state.SkipWithError("a program did not show a frame");
        PairedRuns& runs = isApp ? appRuns : bareRuns;
        runs.time.push_back(run->seconds);
        runs.cpu.push_back(run->cpuSeconds);
      }
    }
  }
  reportPair(state, "bare", bareRuns, "lumora", appRuns);
}

std::string progressZeros() {
  std::string zeros;
  for (int line = 0; line < 48; ++line) zeros += "0\n";
  return zeros;
}

// A data folder that thirty children share, each with a progress file, the 17th last to play.
void writeThirtyChildren(const fs::path& data) {
  fs::create_directories(data);
  const std::string zeros = progressZeros();
  std::string list = R"({"children": [)";
  for (int id = 1; id <= 30; ++id) {
    const fs::path file = id == 1 ? data / "myDB.txt" : data / "children" / std::to_string(id) / "myDB.txt";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << zeros;
    list += std::string(id > 1 ? ", " : "") + R"({"id": )" + std::to_string(id) +
            R"(, "name": "Child", "avatar": "fox", "created": "2027-01-01"})";
  }
  std::ofstream(data / "children.json") << list << R"(], "current": 17})";
}

// Start-up on a folder of one child (its progress file alone) against one of thirty children:
// only children.json and the progress file of the child who played last are read, so the two
// should not differ. In turns, as above.
void BM_StartToFirstFrame_OneChildAgainstThirty(benchmark::State& state) {
  XvfbServer server;
  const auto xvfb = findProgram("Xvfb");
  if (!xvfb || !server.start(*xvfb, "1024x768", kRoot / "xvfb.log")) return state.SkipWithError("no Xvfb");
  const int pairs = pairsFrom("LUMORA_STARTUP_RUNS", 20);
  const auto app = [](const fs::path& data) {
    return std::vector<std::string>{LUMORA_PROGRAM, "--verbose", "--window", "800x600", "--assets", LUMORA_PACK_DIR,
                                    "--data-dir", data.string(), "--settings", (kRoot / "no-settings.json").string()};
  };
  const fs::path one = kRoot / "one", thirty = kRoot / "thirty";
  fs::remove_all(one);
  fs::create_directories(one);
  std::ofstream(one / "myDB.txt") << progressZeros();
  fs::remove_all(thirty);
  writeThirtyChildren(thirty);
  std::vector<double> oneTime, thirtyTime;
  for (auto _ : state) {
    for (int i = 0; i < pairs; ++i)
      for (const bool many : {i % 2 == 1, i % 2 == 0}) {
        const std::optional<Run> run = runOnce(server, app(many ? thirty : one));
        if (!run) return state.SkipWithError("the program did not show a frame");
        (many ? thirtyTime : oneTime).push_back(run->seconds);
      }
  }
  reportSpread(state, "one_child", oneTime);
  reportSpread(state, "thirty_children", thirtyTime);
  state.counters["ratio"] = median(thirtyTime) / median(oneTime);
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame_LumoraAgainstBareSdl)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StartToFirstFrame_OneChildAgainstThirty)->Iterations(1)->Unit(benchmark::kSecond);
