// The headless runs: scripted (control mode, virtual clock) and free-running (real-time pace).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "control_mode.hpp"
#include "platform/sdl/http.hpp"
#include "runs.hpp"

namespace lumora::host {

namespace {

std::atomic<bool> g_interrupted{false};

extern "C" void onInterrupt(int) { g_interrupted = true; }

HeadlessOptions optionsOf(const Startup& startup, Http& network) {
  HeadlessOptions options;
  static_cast<PlatformOptions&>(options) = platformOptionsOf(startup);
  options.screen = {static_cast<float>(startup.line.screenWidth), static_cast<float>(startup.line.screenHeight)};
  options.network = &network;
  return options;
}

// The headless runs sign up over the real HTTPS client. The scripted run has its frames wait for
// each answer (or its timeout), so a script sees the same outcome on the same frame every run.
sdl::CurlHttp::Options networkOf(const Startup& startup, bool waitForAnswers) {
  sdl::CurlHttp::Options options;
  options.caFile = startup.settings.mailingList.caFile;
  options.waitForAnswers = waitForAnswers;
  return options;
}

// The frame's parts, with the network polled before the platform's own services.
FrameParts framePartsWith(HeadlessPlatform& hp, sdl::CurlHttp& network) {
  FrameParts parts = framePartsOf(hp);
  parts.pollServices = [&hp, &network] {
    network.poll();
    hp.pollServices();
  };
  return parts;
}

// Builds the platform, or explains why the pack cannot run.
std::unique_ptr<HeadlessPlatform> makePlatform(const Startup& startup, Http& network) {
  try {
    return std::make_unique<HeadlessPlatform>(optionsOf(startup, network));
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "lumora: %s\n", e.what());
    return nullptr;
  }
}

}  // namespace

int runControl(const Startup& startup) {
  sdl::CurlHttp network(networkOf(startup, true));
  auto hp = makePlatform(startup, network);
  if (!hp) return 1;
  UI ui(hp->platform());
  HostLoop loop(framePartsWith(*hp, network), ui);
  ui.start();
  ControlSession session(*hp, ui, loop);
  runControlSession(session, std::cin, std::cout);
  return 0;
}

int runHeadless(const Startup& startup) {
  sdl::CurlHttp network(networkOf(startup, false));
  auto hp = makePlatform(startup, network);
  if (!hp) return 1;
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  UI ui(hp->platform());
  HostLoop loop(framePartsWith(*hp, network), ui);
  ui.start();
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(HostLoop::kFrameSeconds));
  auto last = Clock::now();
  auto next = last;
  while (!hp->device().quitRequested() && !g_interrupted) {
    const auto now = Clock::now();
    loop.runFrame(std::min(std::chrono::duration<double>(now - last).count(), 0.25), {});
    last = now;
    next += frame;
    if (next < Clock::now()) next = Clock::now();  // fell behind: do not try to catch up
    std::this_thread::sleep_until(next);
  }
  return 0;
}

}  // namespace lumora::host
