// Loads the film decoder module once, on the first film, from the film worker's thread: FFmpeg and
// the libraries it pulls in (about seventy) are then loaded while the app already shows its first
// frames, instead of before main() runs.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "film_source.hpp"

namespace lumora::film {
namespace {

using Factory = FilmSource* (*)(const std::atomic<bool>*);

struct Module {
  Factory factory = nullptr;
  std::string problem;
};

// The module beside the running program, else where this build put it.
std::filesystem::path modulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = program.parent_path() / LUMORA_FILM_DECODER_NAME;
    if (std::filesystem::is_regular_file(beside, error)) return beside;
  }
  return LUMORA_FILM_DECODER_MODULE;
}

const Module& module() {
  static const Module loaded = [] {
    Module m;
    const std::filesystem::path path = modulePath();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);  // kept for the life of the process
    if (!handle) {
      const char* why = dlerror();
      m.problem = "the film decoder " + path.string() + " cannot be loaded: " + (why ? why : "unknown reason");
      return m;
    }
    m.factory = reinterpret_cast<Factory>(dlsym(handle, "lumora_make_film_source"));
    if (!m.factory) m.problem = "the film decoder " + path.string() + " has no entry point";
    return m;
  }();
  return loaded;
}

}  // namespace

std::unique_ptr<FilmSource> makeFilmSource(const std::atomic<bool>& cancel, std::string& problem) {
  const Module& m = module();
  if (!m.factory) {
    problem = m.problem;
    return nullptr;
  }
  return std::unique_ptr<FilmSource>(m.factory(&cancel));
}

}  // namespace lumora::film
