#include "common.hpp"

namespace bookmaker {

// Not written yet: adds no jobs.
void addSounds(const Pack&, Jobs&) {}

}  // namespace bookmaker
