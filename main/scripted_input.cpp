/*
 * Passes each scripted touch to the touch input at once and, for finger 0, also queues a matching
 * GUI event that stays here until takeEvents is called.
 */
#include "scripted_input.hpp"

#include <utility>

namespace lumora::host {

void ScriptedInput::pointer(gui::EventType type, Vec2 at, int finger) {
  switch (type) {
    case gui::EventType::MouseDown:
      m_input.pointerDown(finger, at);
      break;
    case gui::EventType::MouseUp:
      m_input.pointerUp(finger, at);
      break;
    default:
      m_input.pointerMove(finger, at);
      break;
  }
  if (finger != 0) return;
  if (type == gui::EventType::MouseDown) m_pointerDown = true;
  else if (type == gui::EventType::MouseUp) m_pointerDown = false;
  else type = m_pointerDown ? gui::EventType::MouseDrag : gui::EventType::MouseMove;
  gui::Event event;
  event.type = type;
  event.screenPosition = at;
  // Must come before m_pointer is updated: a move from (10, 10) to (14, 10) gives (4, 0), and the
  // other order would always give zero.
  event.delta = at - m_pointer;
  m_pointer = at;
  m_events.push_back(event);
}

void ScriptedInput::backKey() {
  m_input.backKeyUp();
  for (const auto type : {gui::EventType::KeyDown, gui::EventType::KeyUp}) {
    gui::Event key;
    key.type = type;
    key.key = "Escape";
    key.screenPosition = m_pointer;
    m_events.push_back(key);
  }
}

// The exchange leaves the queue empty, so no event is delivered in two frames.
std::vector<gui::Event> ScriptedInput::takeEvents() { return std::exchange(m_events, {}); }

}  // namespace lumora::host
