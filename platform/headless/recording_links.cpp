/*
 * Judges each address with the shared link filter and stores it with the verdict, from which the
 * list of openable addresses is picked later.
 */
#include "headless_services.hpp"
#include "platform/link_filter.hpp"

namespace lumora {

void RecordingLinks::open(const std::string& address) {
  std::string refusal = linkRefusal(address);
  if (!refusal.empty()) logRefusedLink(refusal);
  m_asked.push_back({address, std::move(refusal)});
}

std::vector<std::string> RecordingLinks::opened() const {
  std::vector<std::string> addresses;
  for (const Asked& a : m_asked)
    if (a.refusal.empty()) addresses.push_back(a.address);
  return addresses;
}

}  // namespace lumora
