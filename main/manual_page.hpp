// The manual page lumora(6), written from the option table that --help prints.
#pragma once

#include <string>

namespace lumora::host {

// The page in roff (man macros).
std::string manualPage();

}  // namespace lumora::host
