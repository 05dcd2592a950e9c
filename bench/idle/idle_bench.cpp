// CPU the desktop program spends while nothing moves: the program (release build, the pack of this
// build, a fresh data folder) in a window on an Xvfb server of our own, left untouched on the home
// screen once its film has ended, on the first scene page once its opening motions are over, and
// in that page's first spelling (a child who walked away mid-word); against the bare SDL program
// that presents once and waits for events. The page and the spelling are reached by taps on the
// window (the X test extension) where the headless program, at the window's size, draws the play
// button and the word's picture (headless_route.hpp). Each is measured over LUMORA_IDLE_SECONDS
// (60 by default) after LUMORA_IDLE_SETTLE seconds (15) from its first frame or its last tap; the
// X server's CPU over the same span is reported beside it, since every frame shown costs the
// display too. Counters are percent of one core. A run that did not reach its screen (no
// book opened in the child's learning log for the page, no word left for the spelling) is reported as an error.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "bench/idle/headless_route.hpp"
#include "bench/idle/x_pointer.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::testing;
using lumora::bench::ChildRoute;
using lumora::bench::XPointer;

namespace {

const TempFolder kRoot("idle-bench");
constexpr int kWidth = 1024, kHeight = 768;
const std::string kWindow = std::to_string(kWidth) + "x" + std::to_string(kHeight);

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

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

// What a child does once the first frame is shown, and what proves afterwards that it got there;
// each says what went wrong, or nothing.
struct Visit {
  std::function<std::string(XPointer&)> reach = [](XPointer&) { return std::string(); };
  std::function<std::string(XPointer&)> confirm = [](XPointer&) { return std::string(); };
};

void measureIdle(benchmark::State& state, const std::vector<std::string>& arguments, const Visit& visit = {}) {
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
    XPointer finger(server.display());
    std::string problem = !finger.valid() ? "no X test extension" : shown ? visit.reach(finger) : std::string();
    if (shown) sleepFor(settle);
    const double program0 = cpuSeconds(pid), display0 = cpuSeconds(server.pid());
    if (shown) sleepFor(span);
    const double program1 = cpuSeconds(pid), display1 = cpuSeconds(server.pid());
    if (problem.empty() && shown) problem = visit.confirm(finger);
    stop(pid);
    drain.join();
    ::close(out[0]);
    if (!shown || program0 < 0 || program1 < 0) return state.SkipWithError("the program did not keep running");
    if (!problem.empty()) return state.SkipWithError(problem.c_str());
    state.SetIterationTime(span);
    state.counters["cpu_percent"] = 100 * (program1 - program0) / span;
    state.counters["display_cpu_percent"] = 100 * (display1 - display0) / span;
  }
}

void BM_IdleMinute_BareSdl(benchmark::State& state) { measureIdle(state, {LUMORA_BARE_WINDOW}); }

// The program on the pack with a fresh data folder `name`.
std::vector<std::string> lumora(const std::string& name) {
  fs::remove_all(kRoot / name);
  return {LUMORA_PROGRAM, "--assets", LUMORA_PACK_DIR, "--data-dir", (kRoot / name).string(),
          "--settings", (kRoot / "no-settings.json").string()};
}

std::vector<std::string> desktop(const std::string& name) {
  std::vector<std::string> arguments = lumora(name);
  arguments.insert(arguments.end(), {"--verbose", "--window", kWindow});
  return arguments;
}

// The taps, found once for both screens that need them.
const ChildRoute* childRoute(benchmark::State& state) {
  static std::string problem;
  static const std::optional<ChildRoute> route = lumora::bench::findChildRoute(lumora("route"), kWindow, problem);
  if (!route) state.SkipWithError(problem.c_str());
  return route ? &*route : nullptr;
}

std::string tap(XPointer& finger, lumora::bench::ScreenPoint at) {
  return finger.tap(kWidth, kHeight, at.x, at.y) ? std::string() : "no " + kWindow + " window to tap";
}

// Home, the film over, then play.
std::string openScenePage(XPointer& finger, const ChildRoute& route) {
  sleepFor(route.playShownAfter + 2);
  return tap(finger, route.play);
}

// The child's learning log of that data folder holds `event`.
std::string logged(const std::string& data, const std::string& event, const std::string& otherwise) {
  return fileText(kRoot / data / "learning.jsonl").find("\"" + event + "\"") != std::string::npos ? std::string()
                                                                                                  : otherwise;
}

void BM_IdleMinute_LumoraHome(benchmark::State& state) { measureIdle(state, desktop("home")); }

void BM_IdleMinute_LumoraScenePage(benchmark::State& state) {
  const ChildRoute* route = childRoute(state);
  if (!route) return;
  Visit visit;
  visit.reach = [route](XPointer& finger) { return openScenePage(finger, *route); };
  visit.confirm = [](XPointer&) { return logged("page", "bookOpened", "the scene page was not opened"); };
  measureIdle(state, desktop("page"), visit);
}

// A word opened from the page and left there: the back key afterwards leaves it, which the child's
// learning log keeps.
void BM_IdleMinute_LumoraSpelling(benchmark::State& state) {
  const ChildRoute* route = childRoute(state);
  if (!route) return;
  constexpr double kPageOpening = 6;
  Visit visit;
  visit.reach = [route](XPointer& finger) {
    std::string problem = openScenePage(finger, *route);
    sleepFor(kPageOpening);
    return problem.empty() ? tap(finger, route->word) : problem;
  };
  visit.confirm = [](XPointer& finger) {
    finger.escape();
    sleepFor(2);
    return logged("spelling", "wordLeft", "no spelling was open");
  };
  measureIdle(state, desktop("spelling"), visit);
}

}  // namespace

BENCHMARK(BM_IdleMinute_BareSdl)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMinute_LumoraHome)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMinute_LumoraScenePage)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleMinute_LumoraSpelling)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
