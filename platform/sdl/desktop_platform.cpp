#include "desktop_platform.hpp"

#include <future>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <SDL.h>

#include "platform/media/mixer.hpp"
#include "platform/render/font_text.hpp"
#include "platform/render/picture_reduction.hpp"

namespace lumora {

namespace {

// The window opens on this thread while another one decodes the preloads: the two share nothing
// but the window's height, and the resources are not touched here until that thread has finished.
// Once the window is there (its renderer takes longest), that thread opens the sound output for
// the music, loads it and shrinks the pictures to the window, so the first frame only uploads them.
// The sound output opens only once the video system is up, as SDL's systems are not made on two
// threads at once.
std::unique_ptr<sdl::SdlWindow> openWindowWhilePreloading(const DesktopOptions& options,
                                                          media::MediaResources& resources) {
  // What the first pictures name to decode ahead waits for the first frame.
  resources.holdDecodingAhead(true);
  std::promise<std::optional<int>> windowMade;  // the reduction for its height; nothing: no window
  std::jthread preloading([&options, &resources, made = windowMade.get_future()]() mutable {
    // SDL keeps per-thread data (its error text) for a thread it did not make until told to free it.
    struct ReleaseSdlThreadData {
      ~ReleaseSdlThreadData() { SDL_TLSCleanup(); }
    } releaseSdlThreadData;
    for (const auto& picture : options.preloadPictures) resources.texture(picture);
    const std::optional<int> reduction = made.get();
    if (!reduction) return;
    if (!options.preloadMusic.empty()) {
      // The music plays on the output's stream, so the output opens first.
      media::openMixer(false);
      resources.music(options.preloadMusic);
    }
    resources.setPictureReduction(*reduction);
  });
  bool told = false;
  const auto tell = [&](std::optional<int> reduction) {
    if (!std::exchange(told, true)) windowMade.set_value(reduction);
  };
  auto window = std::make_unique<sdl::SdlWindow>();
  std::string problem;
  const bool opened =
      window->open(options.window, problem, [&](int pixelHeight) { tell(render::pictureReduction(pixelHeight)); });
  tell(std::nullopt);  // no window: the thread ends without opening or shrinking anything
  if (!opened) throw std::runtime_error(problem);
  return window;
}

Vec2 windowSize(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

DesktopPlatform::DesktopPlatform(const DesktopOptions& options)
    : m_resources(options.assets, options.verbose),
      m_window(openWindowWhilePreloading(options, m_resources)),
      m_fonts(options.assets.string()),
      m_device(m_window->window(), m_window->renderer(), options.deviceModel, m_resources),
      m_files(options.dataDir),
      m_http(sdl::CurlHttp::Options{options.settings.mailingList.caFile}),
      m_random(options.seed),
      m_settings(options.settings),
      m_platform{m_clock,  m_calendar, m_routines, m_gui,     m_resources,  m_setup.objects, m_setup.canvases,
                 m_input,  m_device,   m_files,   m_links,      m_http,          m_analytics,
                 m_review, m_random,   m_projection, m_settings, m_setup.settings},
      m_renderer(m_window->renderer(), render::fontEngineRasterizer(m_fonts), render::PictureResolution::FitOutput) {
  const std::string streamingAssets = (options.assets / "StreamingAssets").string();
  setup::SceneFactories factories;
  factories.audioChannel = [this]() -> AudioChannel* {
    m_channels.push_back(std::make_unique<sdl::SdlAudioChannel>());
    return m_channels.back().get();
  };
  factories.filmPlayer = [this, streamingAssets]() -> FilmPlayer* {
    m_films.push_back(std::make_unique<FfmpegFilmPlayer>(streamingAssets));
    m_films.back()->onMissingFile = [this](const std::string& path) { m_resources.reportMissing(path); };
    m_films.back()->onDamagedFile = [this](const std::string& path, const std::string& problem) {
      m_resources.reportDamaged(path, problem);
    };
    return m_films.back().get();
  };
  m_fonts.onMissingFile = [this](const std::string& font) { m_resources.reportMissing(font); };
  m_fonts.onDamagedFile = [this](const std::string& font, const std::string& problem) {
    m_resources.reportDamaged(font, problem);
  };
  std::string error;
  if (!setup::loadSceneSetupFile(m_resources, factories, m_device.screenSize(), m_setup, error))
    throw std::runtime_error((options.assets / error).string());  // "<pack>/scene.json: what is wrong"
  // The still picture's texture and the channels' clips stay loaded while they are in use.
  media::holdSceneObjects(m_resources, m_setup.objects);
  m_resources.setPrefetchPlan(m_setup.prefetch);
  // The home film starts with the app; its decoder loads once the first frame is on the screen.
  FfmpegFilmPlayer::deferDecoderLoading();
}

DesktopPlatform::~DesktopPlatform() = default;

std::vector<gui::Event> DesktopPlatform::pollEvents() {
  m_events.setScreen(windowSize(m_window->window()), m_device.screenSize());
  for (SDL_Event event; SDL_PollEvent(&event);) m_events.translate(event);
  if (m_events.takeFullscreenToggle()) m_window->toggleFullscreen();
  m_events.takeResized();  // the next frame reads the new size from the renderer
  if (m_events.takeExposed()) m_shown.forget();
  return m_events.takeGuiEvents();
}

void DesktopPlatform::updateFilms() {
  for (auto& film : m_films) film->update(m_clock.now());
}

void DesktopPlatform::pollServices() {
  m_http.poll();
  m_review.completeDue();
}

bool DesktopPlatform::present(const gui::DrawList& canvases) {
  render::FrameContent content;
  content.scene = &m_setup.objects;
  content.canvases = &canvases;
  content.gui = &m_gui.drawList();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(m_window->renderer(), &width, &height);
  // Pictures decoded from now on are shrunk for this output on the thread that decodes them.
  m_resources.setPictureReduction(render::pictureReduction(height));
  const bool changed = !m_shown.matches(content, width, height);
  if (changed) {
    m_renderer.draw(content);
    SDL_RenderPresent(m_window->renderer());
    m_shown.remember(content, width, height);
    if (!m_shownFrame) {
      FfmpegFilmPlayer::allowDecoderLoading();
      m_resources.holdDecodingAhead(false);
    }
    m_shownFrame = true;
  }
  m_renderer.uploadAhead(m_resources.picturesReadyAhead());
  m_resources.releasePixels(m_renderer.takeUploaded());
  return changed;
}

void DesktopPlatform::waitForEvents(std::chrono::steady_clock::time_point until) {
  m_events.setScreen(windowSize(m_window->window()), m_device.screenSize());
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    SDL_Event event;
    if (left <= 0 || SDL_WaitEventTimeout(&event, static_cast<int>(left)) == 0) return;
    m_events.translate(event);
    if (event.type != SDL_MOUSEMOTION && event.type != SDL_FINGERMOTION) return;
  }
}

std::string DesktopPlatform::rendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(m_window->renderer(), &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace lumora
