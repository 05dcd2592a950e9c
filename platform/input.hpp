// Touch and key input as the frame tick reads it. The host feeds raw pointer and key events in
// screen pixels (origin top-left); beginFrame() turns them into touches with phases, positions
// and per-frame movement in screen pixels with y upward (origin bottom-left).
// The mouse acts as the first touch.
#pragma once

#include <vector>

#include "geometry.hpp"

namespace lumora {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, y upward
  Vec2 deltaPosition;  // movement since the previous frame, y upward
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- read by the app (frame tick) ---
  // Touches of this frame: those down, plus those that lifted this frame (phase Ended).
  int touchCount() const { return static_cast<int>(m_touches.size()); }
  const Touch& touch(int index) const { return m_touches.at(static_cast<std::size_t>(index)); }
  // The back key (Escape, Android back) was released since the previous frame.
  bool backKeyReleased() const { return m_backReleased; }

  // --- fed by the host ---
  void pointerDown(int fingerId, Vec2 screenTopLeft);
  void pointerMove(int fingerId, Vec2 screenTopLeft);
  void pointerUp(int fingerId, Vec2 screenTopLeft);
  void backKeyUp() { m_backPending = true; }
  // Applies the events fed since the last frame; screenHeight converts y to upward.
  void beginFrame(float screenHeight);

 private:
  struct Finger {
    int id = 0;
    Vec2 position;        // y upward
    Vec2 lastFramePos;
    bool down = false;
    bool began = false;   // went down since the last frame
    bool lifted = false;  // went up since the last frame
    Vec2 pendingTopLeft;
    bool moved = false;
  };
  std::vector<Finger> m_fingers;
  std::vector<Touch> m_touches;
  bool m_backPending = false;
  bool m_backReleased = false;
};

}  // namespace lumora
