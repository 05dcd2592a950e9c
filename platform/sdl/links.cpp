/*
 * An address reaches the opener only when the link filter gives no reason to refuse it; if opening
 * fails, the log names just the link's scheme.
 */
#include "links.hpp"

#include <SDL.h>

namespace lumora::sdl {

SdlLinks::SdlLinks() : m_opener([](const std::string& address) { return SDL_OpenURL(address.c_str()); }) {}

void SdlLinks::open(const std::string& address) {
  if (const std::string refusal = linkRefusal(address); !refusal.empty()) return logRefusedLink(refusal);
  if (m_opener(address) != 0)
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "links: the system could not open a %s link: %s",
                linkScheme(address).c_str(), SDL_GetError());
}

}  // namespace lumora::sdl
