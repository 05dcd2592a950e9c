#include "common.hpp"

namespace bookmaker {

// Not written yet: adds no jobs.
void addHomeFilms(const Pack&, Jobs&) {}

}  // namespace bookmaker
