#include "common.hpp"

namespace bookmaker {

// Not written yet: adds no jobs.
void addStyleSheet(const Pack&, Jobs&) {}

}  // namespace bookmaker
