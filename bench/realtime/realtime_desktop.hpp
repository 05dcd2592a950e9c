// The desktop program's own loop in this process, in real time, on an X server of our own: the
// desktop platform (SDL window and renderer, SDL audio on its silent driver, films decoded on
// their worker), the app and the host loop, run as main/desktop_run.cpp runs them. Every frame
// (events, frame tick, GUI passes, rasterising through the SDL renderer, present) is timed on the
// steady clock; frames are paced at 60 a second as a display's refresh would, and the app clock
// moves on by the time each frame measured, as on the desktop. A finger is mouse events pushed
// into SDL's queue, so they take the desktop's own way in.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ui.hpp"
#include "main/host_loop.hpp"
#include "platform/gui/drawn.hpp"
#include "platform/sdl/desktop_platform.hpp"
#include "tests/support/child_process.hpp"

namespace lumora::bench {

struct FrameTime {
  double seconds = 0;         // the whole frame: events, app, rasterising, present
  double appSeconds = 0;      // of which the frame tick and the GUI passes
  double pictureSeconds = 0;  // of which loading pictures (decoding, or waiting for one decoded ahead)
  std::string slowestPicture;  // the picture that took longest to load, "" for none
  std::size_t residentBytes = 0;  // the process's resident memory after the frame
  bool drawn = false;  // drawn and presented, not found equal to what the window shows
};

class RealTimeDesktop {
 public:
  // Starts the X server and opens a window of `window` pixels ("1024x768") over the pack; false
  // with `problem` saying why.
  bool open(const std::filesystem::path& pack, const std::filesystem::path& dataDir, const std::string& window,
            std::string& problem);
  ~RealTimeDesktop();

  // One frame as the desktop runs it, then a sleep to the next 1/60 s mark.
  FrameTime frame();

  // The mouse at screen pixel `at` (the renderer's output, as the draw list's screen boxes).
  void press(Vec2 at);
  void move(Vec2 at);
  void release(Vec2 at);
  void backKey();

  UI& ui() { return *m_ui; }
  DesktopPlatform& platform() { return *m_platform; }
  Vec2 screenSize() { return m_platform->device().screenSize(); }
  std::string rendererName() const { return m_platform->rendererName(); }
  const std::string& display() const { return m_server.display(); }
  // What the last repaint pass drew.
  gui::DrawnView drawn();

 private:
  using Clock = std::chrono::steady_clock;
  void pushMouse(Uint32 type, Vec2 at);

  testing::XvfbServer m_server;
  std::unique_ptr<DesktopPlatform> m_platform;
  std::unique_ptr<UI> m_ui;
  std::unique_ptr<host::HostLoop> m_loop;
  Vec2 m_windowScale{1, 1};  // window coordinates per screen pixel
  Clock::time_point m_last, m_next;
  bool m_mouseDown = false;
  FrameTime m_loading;  // pictures loaded in the frame under way
  double m_slowestPictureSeconds = 0;
};

}  // namespace lumora::bench
