/*
 * Turns the sound library's file into a table of function pointers, all or nothing. On success the
 * handle is deliberately left open, since closing it could unmap the code the pointers lead to.
 */
#include "mixer_library.hpp"

#include <dlfcn.h>

namespace lumora::media {

std::optional<MixerLibrary> loadMixerLibrary(const char* fileName, std::string& problem) {
  void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    problem = std::string("the sound library ") + fileName + " cannot be loaded: " + (why ? why : "unknown reason");
    return std::nullopt;
  }
  MixerLibrary library;
  std::string missing;
// Expanded once per listed function; failures are collected, not returned at once, so `problem`
// can name them together, as in "Mix_Init, Mix_Volume".
#define LUMORA_MIXER_LOOK_UP(name)                                                    \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "Mix_" #name)); \
  if (!library.name) missing += std::string(missing.empty() ? "" : ", ") + "Mix_" #name;
  LUMORA_MIXER_FUNCTIONS(LUMORA_MIXER_LOOK_UP)
#undef LUMORA_MIXER_LOOK_UP
  if (missing.empty()) return library;
  problem = std::string("the sound library ") + fileName + " lacks " + missing + " (too old a version?)";
  dlclose(handle);
  return std::nullopt;
}

}  // namespace lumora::media
