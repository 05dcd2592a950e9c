// Knobs for the long modes of the bounded tests: a test runs a small, fixed amount in CI and more
// when a variable asks for it (LUMORA_FUZZ_LINES=1000000 ctest -R ControlFuzz).
#pragma once

#include <cstdlib>

namespace lumora::testing {

inline long fromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

}  // namespace lumora::testing
