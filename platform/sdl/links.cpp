/*
 * open() lets an address through to m_opener only after linkAllowed() has passed its characters
 * and its scheme, which linkScheme() extracts.
 */
#include "links.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace lumora::sdl {

std::string linkScheme(const std::string& address) {
  const auto colon = address.find(':');
  // No colon, or nothing before it, means no scheme. In "example.com:80" the part before the colon
  // does count as one, "example.com", which linkAllowed() then refuses.
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = address.substr(0, colon);
  // RFC 3986: a letter, then letters, digits, "+", "-" or ".".
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char& c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(u));
  }
  return scheme;
}

bool linkAllowed(const std::string& address) {
  static constexpr std::array<const char*, 4> kAllowed = {"https", "http", "mailto", "market"};
  const bool control = std::any_of(address.begin(), address.end(), [](char c) {
    // Without the cast, bytes of UTF-8 text could be negative where char is signed and pass for
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  if (control) return false;
  const std::string scheme = linkScheme(address);
  return std::any_of(kAllowed.begin(), kAllowed.end(), [&](const char* s) { return scheme == s; });
}

SdlLinks::SdlLinks() : m_opener([](const std::string& address) { return SDL_OpenURL(address.c_str()); }) {}

void SdlLinks::open(const std::string& address) {
  const std::string scheme = linkScheme(address);
  if (!linkAllowed(address)) {
    // Logs the scheme alone, keeping the rest of the address out of the log.
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "links: refused an address with scheme \"%s\"", scheme.c_str());
    return;
  }
  if (m_opener(address) != 0)
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "links: the system could not open a %s link: %s", scheme.c_str(),
                SDL_GetError());
}

}  // namespace lumora::sdl
