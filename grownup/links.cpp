// The links the grown-up area opens: every address comes from the settings file, under its name.
#include "app/log.hpp"
#include "app/ui.hpp"

namespace lumora {

void UI::openNamedLink(const std::string& name) { openAddress(std::string(), "\"" + name + "\""); }

void UI::openAddress(const std::string& address, const std::string& what) {
  if (address.empty()) {
    appLog("links: the settings file gives no address for " + what + "; nothing opened");
    return;
  }
  platform.links.open(address);
}

}  // namespace lumora
