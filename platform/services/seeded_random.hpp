// Random integers from a seeded Mersenne twister: the same --seed gives the same tiles,
// distractors and gate questions on every run, which scripted tests rely on.
#pragma once

#include <cstdint>
#include <random>

#include "platform/services.hpp"

namespace lumora {

class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed) : m_engine(seed) {}

  // Uniform in [a, b); a when b <= a.
  int range(int a, int b) override;

 private:
  std::mt19937 m_engine;
};

}  // namespace lumora
