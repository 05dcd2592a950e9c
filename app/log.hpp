// One line to the app's log (standard error), for conditions the user never sees: a missing scene
// object, a data folder that refuses writes, a review-service error.
#pragma once

#include <cstdio>
#include <string>

namespace lumora {

inline void appLog(const std::string& line) { std::fprintf(stderr, "lumora: %s\n", line.c_str()); }

}  // namespace lumora
