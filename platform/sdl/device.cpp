#include "device.hpp"

#include <utility>

namespace lumora::sdl {

SdlDevice::SdlDevice(SDL_Renderer* renderer, std::string model, Resources& resources)
    : m_renderer(renderer), m_model(model.empty() ? "Desktop" : std::move(model)), m_resources(resources) {}

Vec2 SdlDevice::screenSize() const {
  int w = 0, h = 0;
  if (!m_renderer || SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlDevice::setKeepAwake(bool keepAwake) {
  if (keepAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace lumora::sdl
