// One frame of the app, the same for the desktop window and the headless runs:
//   1. the clock moves on by the frame time (virtual 1/60 s in control mode, measured otherwise)
//   2. input applies the touches and back key that arrived since the last frame
//   3. timed routines whose wait is over resume
//   4. films move on to the new now (their events arrive here, on the main thread)
//   5. finished HTTP requests and review calls are completed
//   6. the frame tick
//   7. the GUI passes: for each input event in arrival order a layout pass, then that event's
//      pass (the canvas strips get the pointer events too); then a layout and a repaint pass
//   8. headless, the frame is shown (UI::frameShown); a host with a screen says so after showing it
// Rendering is the caller's: every frame on the desktop, only for a screenshot in control mode.
#pragma once

#include <functional>
#include <vector>

#include "app/ui.hpp"
#include "platform/gui/gui.hpp"
#include "platform/setup/canvas_tree.hpp"

namespace lumora::host {

struct FrameParts {
  FrameClock& clock;
  Input& input;
  Routines& routines;
  gui::Gui& gui;
  setup::CanvasTree& canvases;
  Device& device;
  std::function<void()> updateFilms;
  std::function<void()> pollServices;
  // The host puts each frame on a screen and tells the app once it is shown (the desktop); else a
  // frame counts as shown once its passes are done (headless).
  bool hostShowsFrames = false;
};

class HostLoop {
 public:
  HostLoop(FrameParts parts, UI& ui) : m_parts(std::move(parts)), m_ui(ui) {}

  // Runs one frame with the GUI events (screen pixels) that arrived since the previous one.
  void runFrame(double frameSeconds, const std::vector<gui::Event>& events);

  // The canvas strips as a draw list for the renderer, built from their current state.
  const gui::DrawList& canvasDrawList(Resources& resources);

  static constexpr double kFrameSeconds = 1.0 / 60;

 private:
  void guiPass(const gui::Event& event);

  FrameParts m_parts;
  UI& m_ui;
  gui::DrawList m_canvasList;
};

bool isPointerEvent(gui::EventType type);

// The frame's parts of a backend, HeadlessPlatform or DesktopPlatform (it must outlive them).
template <class Backend>
FrameParts framePartsOf(Backend& backend) {
  return {backend.clock(),  backend.input(),  backend.routines(), backend.gui(), backend.canvases(), backend.device(),
          [&backend] { backend.updateFilms(); }, [&backend] { backend.pollServices(); }};
}

}  // namespace lumora::host
