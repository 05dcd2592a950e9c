// Start-up to the first presented frame, in a real window on an Xvfb server of our own: the app
// (release build, the pack of this build, a fresh data folder) against a bare SDL program that
// only opens a window and presents once. Each run is timed from fork to the program's line
// "first frame shown" on stderr; the file cache is warm after the first run.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::testing;

namespace {

const TempFolder kRoot("startup-bench");

XvfbServer* server() {
  static XvfbServer* s = [] {
    auto* x = new XvfbServer;
    const auto xvfb = findProgram("Xvfb");
    if (!xvfb || !x->start(*xvfb, "1024x768", kRoot / "xvfb.log")) return static_cast<XvfbServer*>(nullptr);
    return x;
  }();
  return s;
}

// Seconds from fork to the line, or a negative value when the program never said it.
double timeToFirstFrame(const std::vector<std::string>& arguments) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const auto begin = std::chrono::steady_clock::now();
  const pid_t pid = spawn(arguments, {{"DISPLAY", server()->display()}, {"SDL_AUDIODRIVER", "dummy"}}, -1, {}, out[1]);
  ::close(out[1]);
  std::string seen;
  double seconds = -1;
  while (seen.find("first frame shown") == std::string::npos) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  if (seen.find("first frame shown") != std::string::npos)
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ::close(out[0]);
  stop(pid);
  return seconds;
}

void run(benchmark::State& state, const std::vector<std::string>& arguments) {
  if (!server()) return state.SkipWithError("no Xvfb");
  for (auto _ : state) {
    const double seconds = timeToFirstFrame(arguments);
    if (seconds < 0) return state.SkipWithError("the program did not show a frame");
    state.SetIterationTime(seconds);
  }
}

void BM_StartToFirstFrame_BareSdl(benchmark::State& state) { run(state, {LUMORA_BARE_WINDOW}); }

void BM_StartToFirstFrame_Lumora(benchmark::State& state) {
  fs::remove_all(kRoot / "data");
  run(state, {LUMORA_PROGRAM, "--verbose", "--window", "800x600", "--assets", LUMORA_PACK_DIR, "--data-dir",
              (kRoot / "data").string(), "--settings", (kRoot / "no-settings.json").string()});
}

// A data folder of thirty children, each with a progress file: start-up reads children.json and
// the progress file of the child who played last, nothing of the others.
void BM_StartToFirstFrame_LumoraThirtyChildren(benchmark::State& state) {
  const fs::path data = kRoot / "thirty";
  fs::remove_all(data);
  fs::create_directories(data);
  std::string zeros, list = R"({"children": [)";
  for (int line = 0; line < 48; ++line) zeros += "0\n";
  for (int id = 1; id <= 30; ++id) {
    const fs::path file = id == 1 ? data / "myDB.txt" : data / "children" / std::to_string(id) / "myDB.txt";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << zeros;
    list += std::string(id > 1 ? ", " : "") + R"({"id": )" + std::to_string(id) + R"(, "name": "Child", "avatar": "fox", "created": "2027-01-01"})";
  }
  std::ofstream(data / "children.json") << list << R"(], "current": 17})";
  run(state, {LUMORA_PROGRAM, "--verbose", "--window", "800x600", "--assets", LUMORA_PACK_DIR, "--data-dir", data.string(),
              "--settings", (kRoot / "no-settings.json").string()});
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame_BareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartToFirstFrame_Lumora)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartToFirstFrame_LumoraThirtyChildren)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
