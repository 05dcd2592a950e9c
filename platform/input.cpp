/*
 * Collects pointer events per finger and condenses them into at most one touch per finger when
 * beginFrame() runs. The event calls only store the newest position and the down and up flags, so
 * several moves within a frame become one movement. beginFrame() belongs after the frame's events:
 * it rebuilds the touch list, reports the back key for a single frame and forgets fingers whose
 * end has been reported.
 */
#include "input.hpp"

#include <algorithm>
#include <utility>

namespace lumora {

namespace {
Vec2 upward(Vec2 topLeft, float screenHeight) { return {topLeft.x, screenHeight - topLeft.y}; }
}  // namespace

void Input::pointerDown(int fingerId, Vec2 screenTopLeft) {
  auto it = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == fingerId; });
  if (it == m_fingers.end()) {
    m_fingers.push_back({});
    it = m_fingers.end() - 1;
    it->id = fingerId;
  }
  it->down = true;
  it->began = true;
  it->lifted = false;
  it->pendingTopLeft = screenTopLeft;
  it->moved = false;
}

void Input::pointerMove(int fingerId, Vec2 screenTopLeft) {
  // Moves of a pointer that is not down, such as a hovering mouse, are dropped.
  for (auto& f : m_fingers)
    if (f.id == fingerId && f.down) {
      f.pendingTopLeft = screenTopLeft;
      f.moved = true;
    }
}

void Input::pointerUp(int fingerId, Vec2 screenTopLeft) {
  for (auto& f : m_fingers)
    if (f.id == fingerId && f.down) {
      f.pendingTopLeft = screenTopLeft;
      f.down = false;
      f.lifted = true;
    }
}

void Input::beginFrame(float screenHeight) {
  m_backReleased = std::exchange(m_backPending, false);
  m_touches.clear();
  for (auto& f : m_fingers) {
    if (!f.down && !f.lifted) continue;
    Touch t;
    t.fingerId = f.id;
    Vec2 now = upward(f.pendingTopLeft, screenHeight);
    if (f.began) {
      t.phase = TouchPhase::Began;
      f.lastFramePos = now;
    } else if (f.lifted) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = (now == f.lastFramePos) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    // A touch that began and lifted within one frame still reports its began phase first.
    if (f.began && f.lifted) t.phase = TouchPhase::Began;
    t.position = now;
    t.deltaPosition = f.began ? Vec2{} : now - f.lastFramePos;
    f.lastFramePos = now;
    f.began = false;
    // A tap pressed and lifted within one frame keeps its lifted flag here: it reports Began now,
    // survives the erase below and reports Ended next frame.
    if (t.phase != TouchPhase::Began) f.lifted = false;
    m_touches.push_back(t);
  }
  std::erase_if(m_fingers, [](const Finger& f) { return !f.down && !f.lifted; });
}

}  // namespace lumora
