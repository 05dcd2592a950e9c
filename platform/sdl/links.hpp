// Opens web pages, store pages and mail links through the system. Only the schemes the app uses
// are let through (https, http, mailto, market); an address with another scheme, no scheme or
// control characters is refused with a log line, so nothing can reach the system's URL handler
// with, say, a file: or javascript: address.
#pragma once

#include <functional>
#include <string>

#include "platform/services.hpp"

namespace lumora::sdl {

// The lower-case scheme of an address ("https" for "HTTPS://x"); "" when it has none.
std::string linkScheme(const std::string& address);
// True when the address may be handed to the system.
bool linkAllowed(const std::string& address);

class SdlLinks final : public Links {
 public:
  // opener: hands an allowed address to the system; SDL_OpenURL by default. Returns 0 on success.
  using Opener = std::function<int(const std::string& address)>;
  SdlLinks();
  explicit SdlLinks(Opener opener) : m_opener(std::move(opener)) {}

  void open(const std::string& address) override;

 private:
  Opener m_opener;
};

}  // namespace lumora::sdl
