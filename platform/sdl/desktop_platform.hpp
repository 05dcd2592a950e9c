// The desktop platform: the SDL backend's pieces (sdl_backend.hpp lists what they support)
// assembled into everything the app is given, with a window that shows each frame. Assembled like
// the headless one (platform/headless/headless_platform.hpp), so a host runs either the same way:
//
//   DesktopPlatform dp(options);
//   UI ui(dp.platform());
//   HostLoop loop(framePartsOf(dp), ui);
//   while (!dp.quitRequested()) {
//     loop.runFrame(seconds, dp.pollEvents());
//     dp.present(loop.canvasDrawList(dp.resources()));
//     dp.waitForEvents(nextFrame);
//   }
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/film/film_player.hpp"
#include "platform/gui/gui.hpp"
#include "platform/media/media_resources.hpp"
#include "platform/platform.hpp"
#include "platform/platform_options.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/shown_frame.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/services/disk_files.hpp"
#include "platform/services/jsonl_analytics.hpp"
#include "platform/services/recording_review.hpp"
#include "platform/services/seeded_random.hpp"
#include "platform/setup/scene_setup.hpp"
#include "platform/ttf/font_engine.hpp"

namespace lumora {

struct DesktopOptions : PlatformOptions {
  sdl::WindowOptions window;
  // Pack paths of the pictures and the music the app's first frame uses: loaded on a thread of
  // their own while the window and its renderer are made, which keeps this thread busy for most of
  // the start.
  std::vector<std::string> preloadPictures;
  std::string preloadMusic;
};

class DesktopPlatform {
 public:
  // Opens the window (loading the preloads meanwhile) and loads the scene setup; throws std::runtime_error saying what failed (no
  // window, or "<pack>/scene.json: what is wrong").
  explicit DesktopPlatform(const DesktopOptions& options);
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  Platform& platform() { return m_platform; }

  // --- host side ---
  // Takes the window's events: touches and the back key go to the input, the GUI events of the
  // frame come back in arrival order; F11 toggles fullscreen.
  std::vector<gui::Event> pollEvents();
  // The app asked to quit, or the window was closed.
  bool quitRequested() const { return m_device.quitRequested() || m_events.quitRequested(); }
  // Moves every film player on to the clock's now; their events are raised in here.
  void updateFilms();
  // Moves the HTTP transfers on and completes the finished ones and the review calls.
  void pollServices();
  // Draws the still picture and film surface, the canvas strips and the GUI, and shows the frame;
  // a frame that looks as the one on the screen is neither drawn nor shown (false), unless the
  // window was uncovered or resized since.
  bool present(const gui::DrawList& canvases);
  // Sleeps until `until`, or until an event other than a pointer move arrives (a press, a
  // release, a key, a window change): the events that came meanwhile are taken in for the next
  // pollEvents, moves joined as ever, so a stream of moves cannot make frames come faster.
  void waitForEvents(std::chrono::steady_clock::time_point until);
  // Brings the window in front of the others (a second copy of the program asked).
  void bringForward() { m_window->bringForward(); }
  // The SDL renderer drawing the window ("opengl", "software", ...).
  std::string rendererName() const;

  FrameClock& clock() { return m_clock; }
  Routines& routines() { return m_routines; }
  Input& input() { return m_input; }
  gui::Gui& gui() { return m_gui; }
  media::MediaResources& resources() { return m_resources; }
  SceneObjects& scene() { return m_setup.objects; }
  setup::CanvasTree& canvases() { return m_setup.canvases; }
  sdl::SdlDevice& device() { return m_device; }

 private:
  media::MediaResources m_resources;          // indexed before the window opens, for the preloads
  std::unique_ptr<sdl::SdlWindow> m_window;  // everything below draws into it
  FrameClock m_clock;
  SystemCalendar m_calendar;
  Routines m_routines{m_clock};
  ttf::FontEngine m_fonts;
  gui::Gui m_gui{m_resources, m_fonts};
  Input m_input;
  sdl::EventTranslator m_events{m_input};
  sdl::SdlDevice m_device;
  DiskFiles m_files;
  sdl::SdlLinks m_links;
  sdl::CurlHttp m_http;
  JsonlAnalytics m_analytics{m_files};
  RecordingReview m_review;
  SeededRandom m_random;
  Projection m_projection = Projection::Perspective;
  Settings m_settings;
  // Made for the scene setup and owned here; declared before it, so they outlive its objects.
  std::vector<std::unique_ptr<sdl::SdlAudioChannel>> m_channels;
  std::vector<std::unique_ptr<FfmpegFilmPlayer>> m_films;
  setup::SceneSetup m_setup;
  Platform m_platform;
  render::FrameRenderer m_renderer;
  render::ShownFrame m_shown;
  bool m_shownFrame = false;  // a frame has been presented: the film decoder may load
};

}  // namespace lumora
