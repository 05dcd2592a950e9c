/*
 * Draws uniform integers; an empty range leaves m_engine untouched.
 */
#include "seeded_random.hpp"

namespace lumora {

int SeededRandom::range(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(m_engine);
}

}  // namespace lumora
