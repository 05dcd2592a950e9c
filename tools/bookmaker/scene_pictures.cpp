#include "common.hpp"

namespace bookmaker {

// Not written yet: adds no jobs.
void addScenePictures(const Pack&, Jobs&) {}

}  // namespace bookmaker
