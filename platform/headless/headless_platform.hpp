// The headless platform: everything the app is given, without a window or a sound device.
// Assembled like the desktop one (platform/sdl/desktop_platform.hpp), so a host runs either the
// same way:
//
//   HeadlessPlatform hp(options);
//   UI ui(hp.platform());
//   HostLoop loop(framePartsOf(hp), ui);
//
// Supports: the content pack's pictures, clips and fonts (the same loaders and font engine as the
// desktop, so layout and hit tests are the real ones; pictures keep only their size and opacity, as
// nothing is drawn but a screenshot, which decodes the pixels it draws), the scene setup of scene.json with its
// canvas strips, audio channels that keep time on the app clock, films decoded deterministically
// on the app clock, the data folder on disk, the analytics log, and recorders for links, HTTP and
// the review service.
// Does not support: sound output, a window, opening links (recorded only), real network requests
// (answered as failed unless a test scripts them) unless the host hands in a real HTTP client.
//
// The clock moves only when the host calls beginFrame; the wall clock is a start moment moved on
// by it (the analytics log's time stamps alone read the real time).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/film/film_player.hpp"
#include "platform/gui/gui.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/media/media_resources.hpp"
#include "platform/platform.hpp"
#include "platform/platform_options.hpp"
#include "platform/services/disk_files.hpp"
#include "platform/services/jsonl_analytics.hpp"
#include "platform/services/recording_review.hpp"
#include "platform/services/seeded_random.hpp"
#include "platform/setup/scene_setup.hpp"
#include "platform/ttf/font_engine.hpp"

namespace lumora {

struct HeadlessOptions : PlatformOptions {
  Vec2 screen{2048, 1536};  // pixels
  // The app's HTTP client instead of the recorder (the control mode's real one); the host polls it.
  Http* network = nullptr;
  // The wall clock's moment at the app clock's start (seconds since 1970); the real time when empty.
  std::optional<std::int64_t> wallClockStart;
};

class HeadlessPlatform {
 public:
  // Loads the scene setup; throws std::runtime_error naming the file when scene.json is missing
  // or not a valid scene setup.
  explicit HeadlessPlatform(const HeadlessOptions& options);
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform& platform() { return m_platform; }

  // --- host side ---
  // Moves every film player on to the clock's now; their events are raised in here.
  void updateFilms();
  // Completes the HTTP requests and review calls made before this frame.
  void pollServices();

  FrameClock& clock() { return m_clock; }
  const Calendar& calendar() const { return m_calendar; }
  Routines& routines() { return m_routines; }
  Input& input() { return m_input; }
  gui::Gui& gui() { return m_gui; }
  ttf::FontEngine& fonts() { return m_fonts; }
  media::MediaResources& resources() { return m_resources; }
  SceneObjects& scene() { return m_setup.objects; }
  const SceneSettings& sceneSettings() const { return m_setup.settings; }
  setup::CanvasTree& canvases() { return m_setup.canvases; }
  HeadlessDevice& device() { return m_device; }
  DiskFiles& files() { return m_files; }
  RecordingLinks& links() { return m_links; }
  HeadlessHttp& http() { return m_http; }  // the recorder, unless the options gave a network
  RecordingReview& review() { return m_review; }
  Projection& cameraProjection() { return m_projection; }
  const std::vector<std::unique_ptr<FfmpegFilmPlayer>>& films() const { return m_films; }

 private:
  FrameClock m_clock;
  AppClockCalendar m_calendar;
  Routines m_routines{m_clock};
  media::MediaResources m_resources;
  ttf::FontEngine m_fonts;
  gui::Gui m_gui{m_resources, m_fonts};
  Input m_input;
  HeadlessDevice m_device;
  DiskFiles m_files;
  RecordingLinks m_links;
  HeadlessHttp m_http;
  JsonlAnalytics m_analytics{m_files};
  RecordingReview m_review;
  SeededRandom m_random;
  Projection m_projection = Projection::Perspective;
  Settings m_settings;
  // Made for the scene setup and owned here; declared before it, so they outlive its objects.
  std::vector<std::unique_ptr<HeadlessAudioChannel>> m_channels;
  std::vector<std::unique_ptr<FfmpegFilmPlayer>> m_films;
  setup::SceneSetup m_setup;
  Platform m_platform;
};

}  // namespace lumora
