// A tap heard: from the moment a touch enters the event queue to the first audio block with sound
// in it that the mixer hands to the device, for a letter tile picked up (its sound starts on the
// press) and a word of the sentence tapped (on the release). The desktop program's own loop runs in
// this process, in a window on an X server of our own, with SDL's silent audio driver, which takes
// a block at the pace a sound card would. A second thread puts each touch into SDL's queue at a
// random moment of the frame, as a finger would, while the loop sleeps or works; the mixer's
// post-mix callback notes when the first block that is not silent comes out. Before each touch
// the output has been silent for a while, so that block is the touch's sound. Reported per kind:
// mean and worst, and how much of it was the wait for the loop to take the touch in (touch to the
// start of the frame that handles it; the rest is the wait for the mixer's next block). The goal is the worst at most one device block plus 2 ms.
// LUMORA_TAP_RUNS touches of each kind (30 by default). On a busy machine the neighbours' load
// shows up as late frames; `chrt -f 5` (the X server it starts inherits it) keeps them out.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/book_rules.hpp"
#include "content/interface_catalogue.hpp"
#include "main/desktop_loop.hpp"
#include "platform/gui/drawn.hpp"
#include "platform/media/mixer.hpp"
#include "platform/sdl/desktop_platform.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::bench {
namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// What comes out of the mixer, block by block, on the audio thread.
class OutputProbe {
 public:
  OutputProbe() { Mix_SetPostMix(&OutputProbe::mixed, this); }
  ~OutputProbe() { Mix_SetPostMix(nullptr, nullptr); }
  OutputProbe(const OutputProbe&) = delete;
  OutputProbe& operator=(const OutputProbe&) = delete;

  // From now on, the next block with sound in it is noted.
  void arm() {
    m_heard.store(0);
    m_armed.store(true);
  }
  std::optional<Clock::time_point> heard() const {
    const auto at = m_heard.load();
    if (at == 0) return std::nullopt;
    return Clock::time_point(Clock::duration(at));
  }
  Clock::time_point lastSound() const { return Clock::time_point(Clock::duration(m_lastSound.load())); }
  // The median time between two blocks so far, in ms.
  double blockPeriodMs() const {
    std::vector<double> gaps(m_gaps.begin(), m_gaps.begin() + std::min<std::size_t>(m_gapCount.load(), m_gaps.size()));
    if (gaps.empty()) return 0;
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2];
  }

 private:
  static void mixed(void* self, Uint8* stream, int length) {
    auto& probe = *static_cast<OutputProbe*>(self);
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const bool loud = std::any_of(samples, samples + length / 2, [](Sint16 s) { return s != 0; });
    if (loud) {
      probe.m_lastSound.store(now);
      if (probe.m_armed.exchange(false)) probe.m_heard.store(now);
    }
    if (probe.m_lastBlock != 0 && probe.m_gapCount < probe.m_gaps.size())
      probe.m_gaps[probe.m_gapCount.fetch_add(1)] = static_cast<double>(now - probe.m_lastBlock) / 1e6;
    probe.m_lastBlock = now;
  }

  std::atomic<bool> m_armed{false};
  std::atomic<Clock::rep> m_heard{0}, m_lastSound{0};
  Clock::rep m_lastBlock = 0;  // audio thread only
  std::array<double, 4096> m_gaps{};
  std::atomic<std::size_t> m_gapCount{0};
};

struct Heard {
  double touchToSoundMs = 0;  // the touch into the queue to the first block with its sound
  double touchToFrameMs = 0;  // the touch to the start of the frame that handles it
  bool duringFrame = false;   // the touch came while the loop was busy with a frame, not waiting
};

class TapSoundDesktop {
 public:
  bool open(std::string& problem) {
    const auto xvfb = testing::findProgram("Xvfb");
    if (!xvfb || !m_server.start(*xvfb, "1088x832", m_root / "xvfb.log")) {
      problem = "no Xvfb";
      return false;
    }
    ::setenv("DISPLAY", m_server.display().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopOptions options;
    options.window.width = 1024;
    options.window.height = 768;
    options.assets = LUMORA_PACK_DIR;
    options.dataDir = m_root / "data";
    options.deviceModel = "Desktop";
    try {
      m_platform = std::make_unique<DesktopPlatform>(options);
    } catch (const std::runtime_error& e) {
      problem = e.what();
      return false;
    }
    const Vec2 screen = m_platform->device().screenSize();
    m_windowScale = {1024.0f / screen.x, 768.0f / screen.y};
    m_ui = std::make_unique<UI>(m_platform->platform());
    m_loop = std::make_unique<host::DesktopLoop>(*m_platform, *m_ui);
    m_ui->start();
    m_probe = std::make_unique<OutputProbe>();
    return true;
  }
  ~TapSoundDesktop() {
    m_probe.reset();
    m_loop.reset();
    m_ui.reset();
    m_platform.reset();
  }

  UI& ui() { return *m_ui; }
  OutputProbe& probe() { return *m_probe; }
  double blockPeriodMs() const { return m_probe->blockPeriodMs(); }

  // Frames of the desktop loop until `done` or `seconds` have passed; whether `done` came.
  // `beforeFrame` is told the start of each frame.
  bool runUntil(const std::function<bool()>& done, double seconds,
                const std::function<void()>& beforeFrame = nullptr) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (Clock::now() > until) return false;
      if (beforeFrame) beforeFrame();
      m_loop->runFrame();
      m_waiting.store(true);
      m_loop->waitForNextFrame();
      m_waiting.store(false);
    }
    return true;
  }
  void run(double seconds) { runUntil([] { return false; }, seconds); }
  // Until nothing has been heard for a quarter of a second.
  bool runUntilSilent() {
    return runUntil([&] { return msBetween(m_probe->lastSound(), Clock::now()) > 250; }, 20);
  }

  gui::DrawnView drawn() { return gui::describeDrawList(m_platform->gui().drawList(), m_platform->device().screenSize()); }

  // A press or release at screen pixel `at`, put into SDL's queue by another thread `delayMs`
  // from now while the loop runs; returns when its sound has come out (or after two seconds).
  std::optional<Heard> touch(Uint32 type, Vec2 at, double delayMs) {
    SDL_Event event = buttonEvent(type, at);
    std::atomic<Clock::rep> pushed{0};
    bool duringFrame = false;
    m_probe->arm();
    std::thread finger([&] {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delayMs));
      duringFrame = !m_waiting.load();
      pushed.store(Clock::now().time_since_epoch().count());
      SDL_PushEvent(&event);
    });
    // The first frame that begins after the push polls the touch.
    std::optional<Clock::time_point> handled;
    const bool came = runUntil([&] { return m_probe->heard().has_value(); }, 2.0 + delayMs / 1000, [&] {
      if (!handled && pushed.load() != 0) handled = Clock::now();
    });
    finger.join();
    if (!came || !handled) return std::nullopt;
    const Clock::time_point touched{Clock::duration(pushed.load())};
    return Heard{msBetween(touched, *m_probe->heard()), msBetween(touched, *handled), duringFrame};
  }
  // A release or press that is not measured (the other half of a tap), handled before returning.
  void touchUnmeasured(Uint32 type, Vec2 at) {
    SDL_Event event = buttonEvent(type, at);
    SDL_PushEvent(&event);
    run(2.0 / 60);
  }

 private:
  // The left button pressed or released at screen pixel `at`, as SDL reports it in the window.
  SDL_Event buttonEvent(Uint32 type, Vec2 at) const {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(at.x * m_windowScale.x);
    event.button.y = static_cast<int>(at.y * m_windowScale.y);
    return event;
  }

  testing::TempFolder m_root{"tap-sound-bench"};
  testing::XvfbServer m_server;
  std::unique_ptr<DesktopPlatform> m_platform;
  std::unique_ptr<UI> m_ui;
  std::unique_ptr<host::DesktopLoop> m_loop;
  std::unique_ptr<OutputProbe> m_probe;
  Vec2 m_windowScale{1, 1};
  std::atomic<bool> m_waiting{false};  // the loop is waiting for its next frame
};

// Scene `scene` at level 1, its sentence laid out, as the e2e scripts open it.
bool enterScene(TapSoundDesktop& desktop, int scene, std::string& problem) {
  UI& ui = desktop.ui();
  if (!ui.setField("currentScreenName", "gamescene", problem) || !ui.setField("currentGameNo", scene, problem) ||
      !ui.setField("level_selection", 1, problem) || !ui.callOperation("checkForWordCount", {}, problem) ||
      !ui.callOperation("init_AnswerFound", {}, problem))
    return false;
  desktop.run(1.0);
  if (desktop.runUntilSilent()) return true;
  problem = "the scene page never fell silent";
  return false;
}

// The clip on the channel of words and letters, when it is playing.
std::string wordChannelClip(const UI& ui) {
  constexpr std::size_t kWords = 2;  // music, page turn, words, effects, sentence
  const AudioChannel* words = ui.shell.audioSources.size() > kWords ? ui.shell.audioSources[kWords] : nullptr;
  return words && words->isPlaying() && words->clip() ? words->clip()->path() : "";
}

// Where a sentence word that opens no activity is drawn (a tap on it only says it).
std::optional<Vec2> plainSentenceWord(TapSoundDesktop& desktop, int scene) {
  const UI& ui = desktop.ui();
  const auto& entries = ui.book.gamescene_points[static_cast<std::size_t>(scene)];
  const int required = ui.book.wordinscene_count[static_cast<std::size_t>(scene)];
  for (const std::string& text : ui.book.gamescene_text[static_cast<std::size_t>(scene)]) {
    if (text.empty()) continue;
    const std::string word = content::strippedWord(text);
    bool entry = false;
    for (int j = 0; j < required; ++j) entry = entry || entries[static_cast<std::size_t>(j)][0] == word;
    if (entry) continue;
    for (const gui::DrawnButton& b : desktop.drawn().buttons)
      if (b.style == content::scenePage::kSentenceWordStyle && b.caption == text) return gui::middleOf(b.visible);
  }
  return std::nullopt;
}

struct Figures {
  std::vector<double> sound, frame;
  int duringFrame = 0;

  void add(const Heard& heard) {
    sound.push_back(heard.touchToSoundMs);
    frame.push_back(heard.touchToFrameMs);
    duringFrame += heard.duringFrame;
  }
};

void report(benchmark::State& state, const std::string& kind, const Figures& f) {
  const auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); };
  state.counters[kind + "_mean_ms"] = mean(f.sound);
  state.counters[kind + "_worst_ms"] = *std::max_element(f.sound.begin(), f.sound.end());
  state.counters[kind + "_to_frame_mean_ms"] = mean(f.frame);
  state.counters[kind + "_to_frame_worst_ms"] = *std::max_element(f.frame.begin(), f.frame.end());
  state.counters[kind + "_during_a_frame"] = f.duringFrame;
  state.counters[kind + "_touches"] = static_cast<double>(f.sound.size());
}

void BM_TouchToSound_TilePickUpAndWordTap(benchmark::State& state) {
  TapSoundDesktop desktop;
  std::string problem;
  if (!desktop.open(problem)) return state.SkipWithError(problem.c_str());
  const char* runsVariable = std::getenv("LUMORA_TAP_RUNS");
  const int runs = runsVariable ? std::max(1, std::atoi(runsVariable)) : 30;
  std::mt19937 random(20);
  std::uniform_real_distribution<double> phase(0, 1000.0 / 60);  // anywhere in a frame
  constexpr int kScene = 0;
  Figures words, tiles;
  for (auto _ : state) {
    desktop.run(2.0);
    if (!enterScene(desktop, kScene, problem)) return state.SkipWithError(problem.c_str());

    // A word of the sentence: pressed, then its sound on the release.
    const std::optional<Vec2> word = plainSentenceWord(desktop, kScene);
    if (!word) return state.SkipWithError("no sentence word that only speaks is drawn");
    for (int i = 0; i < runs; ++i) {
      desktop.touchUnmeasured(SDL_MOUSEBUTTONDOWN, *word);
      const std::optional<Heard> heard = desktop.touch(SDL_MOUSEBUTTONUP, *word, phase(random));
      if (!heard || wordChannelClip(desktop.ui()).find("Sounds/words/") == std::string::npos)
        return state.SkipWithError("a word tap was not heard");
      words.add(*heard);
      if (!desktop.runUntilSilent()) return state.SkipWithError("a word's sound never ended");
    }

    // A letter tile of the first word's activity: its sound on the press, then put back.
    if (!desktop.ui().setField("topGraphic", 0, problem) || !desktop.ui().callOperation("delayObjectSelect", {}, problem))
      return state.SkipWithError(problem.c_str());
    desktop.run(1.5);
    if (!desktop.runUntilSilent()) return state.SkipWithError("the activity never fell silent");
    for (int i = 0; i < runs; ++i) {
      const gui::DrawnButton* tile = desktop.drawn().buttonWithStyle(content::spelling::kTileStyle);
      if (!tile) return state.SkipWithError("no tile is drawn");
      const Vec2 at = gui::middleOf(tile->visible);
      const std::optional<Heard> heard = desktop.touch(SDL_MOUSEBUTTONDOWN, at, phase(random));
      if (!heard || wordChannelClip(desktop.ui()).find("Sounds/phonemes/") == std::string::npos)
        return state.SkipWithError("a tile pick-up was not heard");
      tiles.add(*heard);
      desktop.touchUnmeasured(SDL_MOUSEBUTTONUP, at);
      if (!desktop.runUntilSilent()) return state.SkipWithError("a tile's sound never ended");
    }
  }
  report(state, "word_tap", words);
  report(state, "tile_pickup", tiles);
  const auto format = media::mixerFormat();
  state.counters["device_block_ms"] = format ? 1000.0 * media::kMixerBufferFrames / format->frequency : 0;
  state.counters["measured_block_ms"] = desktop.blockPeriodMs();
}
BENCHMARK(BM_TouchToSound_TilePickUpAndWordTap)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lumora::bench
