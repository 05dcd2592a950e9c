// Turns SDL events into what the app reads: touches and the back key for the frame tick
// (lumora::Input) and pointer and key events for the GUI passes (gui::Event, screen pixels).
// The left mouse button is finger 0; a touch screen's fingers take the lowest free numbers, so
// the first finger down is the first touch, as on a phone. Only finger 0 drives the GUI pointer.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/gui/gui.hpp"
#include "platform/input.hpp"

namespace lumora::sdl {

class EventTranslator {
 public:
  explicit EventTranslator(Input& input) : m_input(input) {}

  // Window size (SDL's event coordinates) and renderer output size (pixels the app draws in);
  // they differ on high-DPI screens. The host sets them each frame before pumping events.
  void setScreen(Vec2 windowSize, Vec2 outputSize);
  void translate(const SDL_Event& event);

  // The GUI events of the frame so far, in arrival order, one GUI pass each; clears the queue.
  // Consecutive pointer moves arrive as one, at the last position with the summed movement.
  std::vector<gui::Event> takeGuiEvents();
  bool quitRequested() const { return m_quit; }
  // True once after F11 was pressed.
  bool takeFullscreenToggle();
  // True once after the window changed size: the next GUI pass uses the new screen size.
  bool takeResized();
  // True once after the window was shown, uncovered or resized: what it showed may be lost.
  bool takeExposed();

 private:
  struct Finger {
    SDL_FingerID sdlId = 0;
    int id = 0;
  };
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromTouch(float x, float y) const;
  int fingerFor(SDL_FingerID sdlId, bool claim);
  void releaseFinger(SDL_FingerID sdlId);
  void pointer(gui::EventType type, Vec2 at, Vec2 delta);
  void touch(const SDL_TouchFingerEvent& event);

  Input& m_input;
  Vec2 m_pixelScale{1, 1};
  Vec2 m_output{1024, 768};
  Vec2 m_pointer;
  bool m_mouseDown = false;
  std::vector<Finger> m_fingers;
  std::vector<gui::Event> m_guiEvents;
  bool m_quit = false;
  bool m_fullscreenToggle = false;
  bool m_resized = false;
  bool m_exposed = false;
};

}  // namespace lumora::sdl
