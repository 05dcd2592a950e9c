// The hashing behind control ids, in the header so a key spelled in the code is hashed while
// compiling rather than in every pass.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumora::gui::key_hash {

constexpr std::uint32_t mix(std::uint32_t h, std::uint32_t v) {
  h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
  h *= 0x85ebca6bu;
  return h ^ (h >> 13);
}

constexpr std::uint32_t text(std::string_view text, std::uint32_t h) {
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;  // FNV-1a
  return h;
}

// Different starting points keep a default key and an explicit one apart.
inline constexpr std::uint32_t kDefaultSeed = 2166136261u;
inline constexpr std::uint32_t kExplicitSeed = 0x4b455931u;

}  // namespace lumora::gui::key_hash
