#include "common.hpp"

namespace bookmaker {

// Not written yet: adds no jobs.
void addInterfacePictures(const Pack&, Jobs&) {}

}  // namespace bookmaker
