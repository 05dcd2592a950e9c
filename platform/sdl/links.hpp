// Opens web pages, store pages and mail links through the system, past the link filter
// (platform/link_filter.hpp): a refused address gets one log line and never reaches the system.
#pragma once

#include <functional>
#include <string>

#include "platform/link_filter.hpp"
#include "platform/services.hpp"

namespace lumora::sdl {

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
