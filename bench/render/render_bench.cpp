// Frame playback on the software renderer (the headless screenshot path) and the start delay of
// an audio channel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../tests/media/fixtures.hpp"
#include "../../tests/render/test_text.hpp"
#include "../../tests/support/temp_folder.hpp"
#include "platform/media/mixer.hpp"
#include "platform/media/box_filter.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "platform/sdl/audio_channel.hpp"

namespace lumora {
namespace {

std::unique_ptr<media::SurfaceTexture> gradient(int w, int h, bool holes) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      row[x * 4] = static_cast<Uint8>(x);
      row[x * 4 + 1] = static_cast<Uint8>(y);
      row[x * 4 + 2] = 128;
      row[x * 4 + 3] = static_cast<Uint8>(!holes || (x + y) % 4 ? 255 : 0);
    }
  }
  return std::make_unique<media::SurfaceTexture>("bench", s);
}

// A scene page at 2048x1536: the still behind, the page picture, 20 pictures (some turned,
// some faded) and 10 text runs of the sentence strip.
struct PageFrame {
  render::SoftwareTarget target{2048, 1536};
  testing::TestText text;
  render::FrameRenderer renderer{target.renderer(), text.rasterizer()};
  // Page pictures are opaque; the objects on them have transparent parts.
  std::unique_ptr<media::SurfaceTexture> still = gradient(1024, 473, false);
  std::unique_ptr<media::SurfaceTexture> page = gradient(2048, 1536, false);
  std::unique_ptr<media::SurfaceTexture> object = gradient(256, 256, true);
  SceneObjects scene;
  gui::DrawList list;

  explicit PageFrame(int textGeneration = 0) {
    SceneObject& homeTemp = scene.add("homeTemp");
    homeTemp.localScale = {25, 11.60803f, 0.96f};
    homeTemp.mainTexture = still.get();
    buildList(textGeneration);
  }
  void buildList(int textGeneration) {
    list.clear();
    gui::QuadCommand background;
    background.texture = page.get();
    background.rect = {0, 0, 2048, 1536};
    list.commands.push_back(background);
    for (int i = 0; i < 20; ++i) {
      gui::QuadCommand q;
      q.texture = object.get();
      q.rect = {static_cast<float>(100 + (i % 5) * 380), static_cast<float>(100 + (i / 5) * 300), 240, 240};
      if (i % 4 == 0)
        q.transform = gui::Matrix::translate(q.rect.x + 120, q.rect.y + 120) * gui::Matrix::rotate(12.0f * static_cast<float>(i)) *
                      gui::Matrix::translate(-q.rect.x - 120, -q.rect.y - 120);
      if (i % 3 == 0) q.tint = {1, 1, 1, 0.5f};
      list.commands.push_back(q);
    }
    const char* words[] = {"The", "cat", "sat", "on", "the", "mat", "by", "the", "red", "door"};
    for (int i = 0; i < 10; ++i) {
      gui::TextCommand t;
      t.text = std::string(words[i]) + (textGeneration ? std::to_string(textGeneration) : "");
      t.font = testing::kTestFont;
      t.size = 72;
      t.rect = {static_cast<float>(100 + i * 190), 1320, 180, 100};
      t.color = {0.2f, 0.2f, 0.2f, 1};
      list.commands.push_back(t);
    }
  }
};

void BM_PageFrameSoftware(benchmark::State& state) {
  PageFrame frame;
  frame.renderer.draw({&frame.scene, nullptr, &frame.list});  // uploads and rasterises once
  for (auto _ : state) frame.renderer.draw({&frame.scene, nullptr, &frame.list});
  state.SetLabel("2048x1536, still + page + 20 quads + 10 text runs, warm caches");
}
BENCHMARK(BM_PageFrameSoftware)->Unit(benchmark::kMillisecond);

// Every frame new strings: what a sentence costs on the frame it first shows.
void BM_PageFrameSoftwareNewText(benchmark::State& state) {
  PageFrame frame;
  int generation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frame.buildList(++generation);
    state.ResumeTiming();
    frame.renderer.draw({&frame.scene, nullptr, &frame.list});
  }
  state.SetLabel("as above, the 10 text runs rasterised anew each frame");
}
BENCHMARK(BM_PageFrameSoftwareNewText)->Unit(benchmark::kMillisecond);

// What every GUI pass pays per picture: asking again for one already loaded.
void BM_RepeatTextureLookUp(benchmark::State& state) {
  const testing::TempFolder root("bench-lookup");
  testing::writePng(root / "UI/scenes/Zent1/background-bw.png", 4, 4, 0xffffffff);
  media::MediaResources resources(root.path());
  const std::string path = "UI/scenes/Zent1/background-bw";
  resources.texture(path);
  for (auto _ : state) benchmark::DoNotOptimize(resources.texture(path));
}
BENCHMARK(BM_RepeatTextureLookUp);

// A scene page's picture (3688x1536) shrunk on its way to a window's GPU copy: by 2 (a 1024x768
// window) and by 4.
void BM_PagePictureBoxReduce(benchmark::State& state) {
  const auto page = gradient(3688, 1536, false);
  const SDL_Surface* pixels = page->pixels();
  const int shift = static_cast<int>(state.range(0));
  const int width = media::reducedSize(pixels->w, shift);
  std::vector<Uint8> shrunk(static_cast<std::size_t>(width) * static_cast<std::size_t>(media::reducedSize(pixels->h, shift)) * 4);
  for (auto _ : state) {
    media::boxReduce(static_cast<const Uint8*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch, shift,
                      shrunk.data(), width * 4);
    benchmark::DoNotOptimize(shrunk.data());
  }
}
BENCHMARK(BM_PagePictureBoxReduce)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// From AudioChannel::play() to the first bytes of the clip passing the mixer: the channel's
// effect callback counts them on the audio thread; this thread spins on the channel's position.
// Runs on SDL's silent driver unless SDL_AUDIODRIVER names another.
void BM_PlayToFirstMixedSample(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const testing::TempFolder root("bench-audio");
  testing::writeWav(root / "Sounds/long.ogg", 2.0, 44100, 2);
  media::MediaResources resources(root.path());
  sdl::SdlAudioChannel channel;
  channel.setClip(resources.clip("Sounds/long"));
  if (!channel.clip()) {
    state.SkipWithError("no clip");
    return;
  }
  double worst = 0;
  unsigned phase = 1;
  for (auto _ : state) {
    // A fresh play lands anywhere in the device's buffer period, not right after a mix.
    phase = phase * 1103515245u + 12345u;
    std::this_thread::sleep_for(std::chrono::microseconds(phase % 12000));
    const auto start = std::chrono::steady_clock::now();
    channel.play();
    while (channel.time() <= 0) {
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
    channel.stop();
  }
  state.counters["worst_ms"] = worst * 1000;
  state.SetLabel(std::string("driver ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
                 ", buffer " + std::to_string(media::kMixerBufferFrames) + " frames at " +
                 std::to_string(media::kMixerFrequency) + " Hz");
}
BENCHMARK(BM_PlayToFirstMixedSample)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumora
