// The desktop run: the SDL backend's pieces wired into one platform, a measured frame clock,
// and a frame drawn and presented every frame.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/ui.hpp"
#include "host_loop.hpp"
#include "platform/film/film_player.hpp"
#include "platform/media/media_resources.hpp"
#include "platform/render/font_text.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/services/disk_files.hpp"
#include "platform/services/jsonl_analytics.hpp"
#include "platform/services/recording_review.hpp"
#include "platform/services/seeded_random.hpp"
#include "platform/setup/scene_setup.hpp"
#include "platform/ttf/font_engine.hpp"
#include "runs.hpp"

namespace lumora::host {

namespace {

// A stall (a dragged window, a slow disk) counts as at most this long, so animations and scroll
// inertia do not jump across the screen afterwards.
constexpr double kLongestFrame = 0.25;

Vec2 windowSize(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

int runDesktop(const Startup& startup) {
  sdl::SdlWindow window;
  sdl::WindowOptions windowOptions;
  windowOptions.width = startup.line.windowWidth;
  windowOptions.height = startup.line.windowHeight;
  windowOptions.fullscreen = startup.line.fullscreen;
  if (!window.open(windowOptions)) return 1;

  media::MediaResources resources(startup.assets, startup.line.verbose);
  ttf::FontEngine fonts(startup.assets.string());
  gui::Gui gui(resources, fonts);
  FrameClock clock;
  Routines routines(clock);
  Input input;
  sdl::EventTranslator events(input);
  sdl::SdlDevice device(window.renderer(), startup.deviceModel, resources);
  DiskFiles files(startup.dataDir);
  sdl::SdlLinks links;
  sdl::CurlHttp http;
  JsonlAnalytics analytics(files);
  RecordingReview review;
  SeededRandom random(startup.seed);
  Projection projection = Projection::Perspective;

  std::vector<std::unique_ptr<sdl::SdlAudioChannel>> channels;
  std::vector<std::unique_ptr<FfmpegFilmPlayer>> films;
  setup::SceneFactories factories;
  factories.audioChannel = [&channels]() -> AudioChannel* {
    channels.push_back(std::make_unique<sdl::SdlAudioChannel>());
    return channels.back().get();
  };
  const std::string streamingAssets = (startup.assets / "StreamingAssets").string();
  factories.filmPlayer = [&films, &streamingAssets]() -> FilmPlayer* {
    films.push_back(std::make_unique<FfmpegFilmPlayer>(streamingAssets));
    return films.back().get();
  };
  setup::SceneSetup scene;
  std::string error;
  if (!setup::loadSceneSetupFile(resources, factories, device.screenSize(), scene, error)) {
    std::fprintf(stderr, "lumora: %s\n", (startup.assets / error).c_str());
    return 1;
  }
  media::holdSceneObjects(resources, scene.objects);

  Platform platform{clock, routines, gui,   resources, scene.objects, scene.canvases, input, device,
                    files, links,    http,  analytics, review,        random,         projection};
  UI ui(platform);
  HostLoop loop({clock, input, routines, gui, scene.canvases, device,
                 [&] {
                   for (auto& film : films) film->update(clock.now());
                 },
                 [&] {
                   http.poll();
                   review.completeDue();
                 }},
                ui);
  render::FrameRenderer renderer(window.renderer(), render::fontEngineRasterizer(fonts));
  ui.start();

  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!device.quitRequested() && !events.quitRequested()) {
    events.setScreen(windowSize(window.window()), device.screenSize());
    for (SDL_Event event; SDL_PollEvent(&event);) events.translate(event);
    if (events.takeFullscreenToggle()) window.toggleFullscreen();
    events.takeResized();  // the next frame reads the new size from the renderer

    const Uint64 now = SDL_GetPerformanceCounter();
    const double frameSeconds = std::min(static_cast<double>(now - last) / ticksPerSecond, kLongestFrame);
    last = now;
    loop.runFrame(frameSeconds, events.takeGuiEvents());

    render::FrameContent content;
    content.scene = &scene.objects;
    content.canvases = &loop.canvasDrawList(resources);
    content.gui = &gui.drawList();
    renderer.draw(content);
    SDL_RenderPresent(window.renderer());
  }
  return 0;
}

}  // namespace lumora::host
