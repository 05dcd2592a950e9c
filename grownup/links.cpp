// The links the grown-up area opens. Every address comes from the settings file, under its name
// in "links"; the platform's link opener lets only web, mail and store addresses through.
#include "app/log.hpp"
#include "app/ui.hpp"

namespace lumora {

void UI::openNamedLink(const std::string& name) {
  const auto it = platform.settings.links.find(name);
  openAddress(it == platform.settings.links.end() ? std::string() : it->second, "\"" + name + "\"");
}

void UI::openAddress(const std::string& address, const std::string& what) {
  if (address.empty()) {
    appLog("links: the settings file gives no address for " + what + "; nothing opened");
    return;
  }
  platform.links.open(address);
}

}  // namespace lumora
