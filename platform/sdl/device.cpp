/*
 * Answers the app's device questions from live SDL state: the size is asked for again on each
 * call, in pixels, so a resized window shows up without any notification here.
 */
#include "device.hpp"

#include <utility>

namespace lumora::sdl {

namespace {
// Fewer pixels than this a side is no screen to lay a canvas out on.
constexpr int kSmallestSide = 2;
}  // namespace

SdlDevice::SdlDevice(SDL_Window* window, SDL_Renderer* renderer, std::string model, Resources& resources)
    : m_window(window),
      m_renderer(renderer),
      m_model(model.empty() ? "Desktop" : std::move(model)),
      m_resources(resources) {}

Vec2 SdlDevice::screenSize() const {
  int w = 0, h = 0;
  if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w >= kSmallestSide && h >= kSmallestSide)
    return {static_cast<float>(w), static_cast<float>(h)};
  // Drops whatever a refused answer left, such as 1 by 600; otherwise a null window would let that
  // leftover reach the check below.
  w = h = 0;
  if (m_window) SDL_GetWindowSizeInPixels(m_window, &w, &h);
  if (w < kSmallestSide || h < kSmallestSide) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlDevice::setKeepAwake(bool keepAwake) {
  if (keepAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace lumora::sdl
