// Touches and the back key as a script gives them, for the control mode and the UI tests. The
// first finger is also the GUI's pointer, as on a phone; other fingers reach only the touches.
// The GUI events wait for the next frame, in arrival order.
#pragma once

#include <vector>

#include "platform/gui/gui.hpp"
#include "platform/input.hpp"

namespace lumora::host {

class ScriptedInput {
 public:
  explicit ScriptedInput(Input& input) : m_input(input) {}

  // MouseDown presses, MouseUp releases, anything else moves: a drag while the first finger is
  // down, a plain move otherwise. Screen pixels, origin top left.
  void pointer(gui::EventType type, Vec2 at, int finger = 0);
  // The back key pressed and released.
  void backKey();
  // The GUI events for the coming frame.
  std::vector<gui::Event> takeEvents();

 private:
  Input& m_input;
  std::vector<gui::Event> m_events;
  Vec2 m_pointer;  // where the first finger was last
  bool m_pointerDown = false;
};

}  // namespace lumora::host
