#include "common.hpp"

namespace bookmaker {

// Not written yet: adds no jobs.
void addSceneFilms(const Pack&, Jobs&) {}

}  // namespace bookmaker
