// lumora_manual: prints the manual page lumora(6) for the build to install.
#include <cstdio>

#include "manual_page.hpp"

int main() {
  const std::string page = lumora::host::manualPage();
  return std::fwrite(page.data(), 1, page.size(), stdout) == page.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
