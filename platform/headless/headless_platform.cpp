#include "headless_platform.hpp"

#include <stdexcept>
#include <variant>

namespace lumora {

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options)
    : m_calendar(m_clock, options.wallClockStart ? *options.wallClockStart : SystemCalendar().unixSeconds()),
      m_resources(options.assets, options.verbose, media::PictureUse::HitTestsOnly),
      m_fonts(options.assets.string()),
      m_device(options.screen, options.deviceModel, m_resources),
      m_files(options.dataDir),
      m_random(options.seed),
      m_settings(options.settings),
      m_platform{m_clock,  m_calendar, m_routines,  m_gui,     m_resources, m_setup.objects, m_setup.canvases,
                 m_input,  m_device,    m_files,   m_links,     options.network ? *options.network : m_http,  m_analytics,
                 m_review, m_random,    m_projection, m_settings, m_setup.settings} {
  const std::string streamingAssets = (options.assets / "StreamingAssets").string();
  setup::SceneFactories factories;
  factories.audioChannel = [this]() -> AudioChannel* {
    m_channels.push_back(std::make_unique<HeadlessAudioChannel>(m_clock));
    return m_channels.back().get();
  };
  factories.filmPlayer = [this, streamingAssets]() -> FilmPlayer* {
    m_films.push_back(std::make_unique<FfmpegFilmPlayer>(streamingAssets));
    // The virtual clock may jump a whole second between frames: wait for each due picture so
    // every run of a script sees the same pictures and events.
    m_films.back()->setDeterministic(true);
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
  if (!setup::loadSceneSetupFile(m_resources, factories, options.screen, m_setup, error))
    throw std::runtime_error((options.assets / error).string());  // "<pack>/scene.json: what is wrong"
  m_gui.setScreenSize(options.screen);
  m_setup.canvases.setScreenSize(options.screen);
  // The still picture's texture and the channels' clips stay loaded while they are in use.
  media::holdSceneObjects(m_resources, m_setup.objects);
  m_resources.setPrefetchPlan(m_setup.prefetch);
  // The last repaint's draw list is read between frames (state's _gui, a screenshot), after calls
  // that may each release what the frame before last asked for: its pictures stay loaded.
  m_resources.addHolder([this](media::HeldResources& held) {
    const gui::DrawList& list = m_gui.drawList();
    for (const gui::DrawCommand& command : list.commands)
      if (const auto* quad = std::get_if<gui::QuadCommand>(&command)) held.hold(quad->texture);
    for (const gui::ButtonRecord& button : list.buttons) held.hold(button.image);
  });
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::updateFilms() {
  for (auto& film : m_films) film->update(m_clock.now());
}

void HeadlessPlatform::pollServices() {
  m_http.poll();
  m_review.completeDue();
}

}  // namespace lumora
