// The desktop device: screen size from the renderer's output, model text, keep-awake, quit and
// memory trim. A renderer that cannot say its output size, or says 0 or 1 pixel a side (a
// failing driver), gives way to the window's size in pixels: the app never scales its canvas to
// a point.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/resources.hpp"
#include "platform/services.hpp"

namespace lumora::sdl {

class SdlDevice final : public Device {
 public:
  // model: --device-model, or "Desktop" when empty. The window may be null (no fallback then).
  SdlDevice(SDL_Window* window, SDL_Renderer* renderer, std::string model, Resources& resources);

  Vec2 screenSize() const override;
  std::string model() const override { return m_model; }
  void setKeepAwake(bool keepAwake) override;
  void quit() override { m_quit = true; }
  void collectMemory() override { m_resources.trimUnused(); }

  bool quitRequested() const { return m_quit; }

 private:
  SDL_Window* m_window;
  SDL_Renderer* m_renderer;
  std::string m_model;
  Resources& m_resources;
  bool m_quit = false;
};

}  // namespace lumora::sdl
