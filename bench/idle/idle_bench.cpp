// CPU the desktop program spends while nothing moves: the program (release build, the pack of this
// build, a fresh data folder) on the home screen once its film has ended, in a window on an Xvfb
// server of our own, against the bare SDL program that presents once and waits for events. Each
// is measured over LUMORA_IDLE_SECONDS (60 by default) after LUMORA_IDLE_SETTLE seconds (15) from
// its first frame; the X server's CPU over the same minute is reported beside it, since every
// frame shown costs the display too. Counters are percent of one core.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::testing;

namespace {

const TempFolder kRoot("idle-bench");

double seconds(const char* variable, double otherwise) {
  const char* value = std::getenv(variable);
  return value ? std::atof(value) : otherwise;
}

// User and system CPU seconds of a process so far, from /proc; negative when it is gone.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

bool waitForFirstFrame(int fd) {
  std::string seen;
  while (seen.find("first frame shown") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void measureIdle(benchmark::State& state, const std::vector<std::string>& arguments) {
  XvfbServer server;
  const auto xvfb = findProgram("Xvfb");
  if (!xvfb || !server.start(*xvfb, "1088x832", kRoot / "xvfb.log")) return state.SkipWithError("no Xvfb");
  const double settle = seconds("LUMORA_IDLE_SETTLE", 15), span = seconds("LUMORA_IDLE_SECONDS", 60);
  for (auto _ : state) {
    int out[2];
    if (::pipe(out) != 0) return state.SkipWithError("no pipe");
    const pid_t pid = spawn(arguments, {{"DISPLAY", server.display()}, {"SDL_AUDIODRIVER", "dummy"}}, -1, {}, out[1]);
    ::close(out[1]);
    const bool shown = waitForFirstFrame(out[0]);
    // The rest of its output goes nowhere, so a chatty program never blocks on the pipe.
    std::thread drain([fd = out[0]] {
      char buffer[4096];
      while (::read(fd, buffer, sizeof buffer) > 0) {
      }
    });
    if (shown) std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const double program0 = cpuSeconds(pid), display0 = cpuSeconds(server.pid());
    if (shown) std::this_thread::sleep_for(std::chrono::duration<double>(span));
    const double program1 = cpuSeconds(pid), display1 = cpuSeconds(server.pid());
    stop(pid);
    drain.join();
    ::close(out[0]);
    if (!shown || program0 < 0 || program1 < 0) return state.SkipWithError("the program did not keep running");
    state.SetIterationTime(span);
    state.counters["cpu_percent"] = 100 * (program1 - program0) / span;
    state.counters["display_cpu_percent"] = 100 * (display1 - display0) / span;
  }
}

void BM_IdleMinute_BareSdl(benchmark::State& state) { measureIdle(state, {LUMORA_BARE_WINDOW}); }

void BM_IdleMinute_LumoraHome(benchmark::State& state) {
  fs::remove_all(kRoot / "data");
  measureIdle(state, {LUMORA_PROGRAM, "--verbose", "--window", "1024x768", "--assets", LUMORA_PACK_DIR,
                      "--data-dir", (kRoot / "data").string(), "--settings", (kRoot / "no-settings.json").string()});
}

}  // namespace

BENCHMARK(BM_IdleMinute_BareSdl)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMinute_LumoraHome)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
