// A libFuzzer program over one reader; LUMORA_FUZZ_ENTRY names its entry (fuzz_entries.hpp).
// Built with clang by the fuzz preset: ./dev fuzz runs every one on its corpus.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lumora::fuzz::LUMORA_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
