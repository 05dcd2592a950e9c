/*
 * Each SDL event goes through translate(), which scales positions to output pixels and feeds two
 * readers: touches and the back key reach the Input at once, while GUI events wait in a queue.
 * Quit stays set, whereas the fullscreen, resized and exposed flags are held until their take call
 * resets them. setScreen() has to run before the events it applies to, since positions are
 * converted on arrival and not when the queue is read.
 */
#include "events.hpp"

#include <algorithm>
#include <utility>

namespace lumora::sdl {

void EventTranslator::setScreen(Vec2 windowSize, Vec2 outputSize) {
  m_output = outputSize;
  // A window with no area keeps the previous scale, which avoids a division by zero. A 1024x768
  // window over a 2048x1536 output gives a scale of 2, so a click at (100, 50) lands at (200,
  // 100).
  if (windowSize.x > 0 && windowSize.y > 0) m_pixelScale = {outputSize.x / windowSize.x, outputSize.y / windowSize.y};
}

Vec2 EventTranslator::fromWindow(float x, float y) const { return {x * m_pixelScale.x, y * m_pixelScale.y}; }
// SDL gives touch positions as fractions of the window, so they scale by the output size alone:
// (0.5, 0.5) on 2048x1536 is (1024, 768).
Vec2 EventTranslator::fromTouch(float x, float y) const { return {x * m_output.x, y * m_output.y}; }

void EventTranslator::pointer(gui::EventType type, Vec2 at, Vec2 delta) {
  // Kept for wheel and key events, which are queued at the last pointer position.
  m_pointer = at;
  // A 1 kHz mouse sends dozens of moves a frame and each would cost the GUI two passes: a move
  // right after a move of the same kind joins it. Any other event (a press, a release, a wheel
  // turn, a key) ends the run, so the moves that separate them keep their place.
  const bool isMove = type == gui::EventType::MouseMove || type == gui::EventType::MouseDrag;
  // Only the newest queued event is compared, so order is kept. Two moves of (3, 0) and (2, 1)
  // leave one event at the second position with delta (5, 1).
  if (isMove && !m_guiEvents.empty() && m_guiEvents.back().type == type) {
    m_guiEvents.back().screenPosition = at;
    m_guiEvents.back().delta = m_guiEvents.back().delta + delta;
    return;
  }
  gui::Event event;
  event.type = type;
  event.screenPosition = at;
  event.delta = delta;
  m_guiEvents.push_back(std::move(event));
}

// Finds the number of a finger already down. An unknown finger gets a new number only when claim
// is set; otherwise the result is -1, and the caller drops the event.
int EventTranslator::fingerFor(SDL_FingerID sdlId, bool claim) {
  for (const Finger& f : m_fingers)
    if (f.sdlId == sdlId) return f.id;
  if (!claim) return -1;
  // Number 0 belongs to the mouse while its button is held, so the search then starts at 1. With
  // fingers 0 and 2 down, the next one gets 1.
  int id = m_mouseDown ? 1 : 0;
  while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  m_fingers.push_back({sdlId, id});
  return id;
}

void EventTranslator::releaseFinger(SDL_FingerID sdlId) {
  std::erase_if(m_fingers, [&](const Finger& f) { return f.sdlId == sdlId; });
}

void EventTranslator::touch(const SDL_TouchFingerEvent& event) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse, which we read directly
  const Vec2 at = fromTouch(event.x, event.y);
  const Vec2 delta = fromTouch(event.dx, event.dy);
  if (event.type == SDL_FINGERDOWN) {
    const int id = fingerFor(event.fingerId, true);
    m_input.pointerDown(id, at);
    if (id == 0) pointer(gui::EventType::MouseDown, at, {});
  } else if (event.type == SDL_FINGERMOTION) {
    const int id = fingerFor(event.fingerId, false);
    if (id < 0) return;
    m_input.pointerMove(id, at);
    if (id == 0) pointer(gui::EventType::MouseDrag, at, delta);
  } else if (event.type == SDL_FINGERUP) {
    const int id = fingerFor(event.fingerId, false);
    if (id < 0) return;
    m_input.pointerUp(id, at);
    if (id == 0) pointer(gui::EventType::MouseUp, at, {});
    // The number is given up only after the release was reported under it; from then on the next
    // finger down can take it.
    releaseFinger(event.fingerId);
  }
}

void EventTranslator::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      m_quit = true;
      break;
    case SDL_WINDOWEVENT:
      // A size change sets both flags: resized here and exposed in the switch below.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_resized = true;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          m_exposed = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also send made-up mouse clicks; their fingers are read as touches instead.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // Set before the event is passed on. It also decides whether later motion is a drag or a
      // hover, and which number a new finger may take.
      m_mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
      if (m_mouseDown) {
        m_input.pointerDown(0, at);
        pointer(gui::EventType::MouseDown, at, {});
      } else {
        m_input.pointerUp(0, at);
        pointer(gui::EventType::MouseUp, at, {});
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 at = fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      const Vec2 delta = fromWindow(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
      // Hovering isn't a touch, so the Input hears of motion only while the button is held; the
      // GUI gets both kinds.
      if (m_mouseDown) m_input.pointerMove(0, at);
      pointer(m_mouseDown ? gui::EventType::MouseDrag : gui::EventType::MouseMove, at, delta);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // The GUI's wheel delta grows downward, as its y does; SDL's grows away from the user.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // A preciseY of 1 becomes a delta of -1, or +1 when SDL marks the direction as flipped. The
      // flip applies to both axes.
      pointer(gui::EventType::ScrollWheel, m_pointer, {event.wheel.preciseX * flip, -event.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      touch(event.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Scancode code = event.key.keysym.scancode;
      const bool down = event.type == SDL_KEYDOWN;
      // Auto-repeat is left out, or holding F11 would keep switching the window back and forth.
      if (down && code == SDL_SCANCODE_F11 && !event.key.repeat) m_fullscreenToggle = true;
      // The back key counts on release, so a held key with its repeats goes back once.
      if (!down && (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK)) m_input.backKeyUp();
      gui::Event key;
      key.type = down ? gui::EventType::KeyDown : gui::EventType::KeyUp;
      key.screenPosition = m_pointer;
      key.key = SDL_GetKeyName(event.key.keysym.sym);
      m_guiEvents.push_back(std::move(key));
      break;
    }
    default:
      break;
  }
}

// The exchange leaves an empty queue behind, so no event is handed out twice.
std::vector<gui::Event> EventTranslator::takeGuiEvents() { return std::exchange(m_guiEvents, {}); }
bool EventTranslator::takeFullscreenToggle() { return std::exchange(m_fullscreenToggle, false); }
bool EventTranslator::takeResized() { return std::exchange(m_resized, false); }
bool EventTranslator::takeExposed() { return std::exchange(m_exposed, false); }

}  // namespace lumora::sdl
