// Loads the film decoder module once, on the first film, from the film worker's thread: FFmpeg and
// the libraries it pulls in (about seventy) are then loaded while the app already shows its first
// frames, instead of before main() runs. A host may defer it further (see deferFilmDecoder).
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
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

struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool deferred = false;
};

Gate& gate() {
  static Gate g;
  return g;
}

// Waits while the module's loading is deferred; false when `cancel` came first.
bool waitUntilAllowed(const std::atomic<bool>& cancel) {
  Gate& g = gate();
  std::unique_lock lock(g.mutex);
  while (g.deferred) {
    if (cancel.load()) return false;
    g.opened.wait_for(lock, std::chrono::milliseconds(10));
  }
  return true;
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

void deferFilmDecoder() {
  const std::lock_guard lock(gate().mutex);
  gate().deferred = true;
}

void allowFilmDecoder() {
  {
    const std::lock_guard lock(gate().mutex);
    gate().deferred = false;
  }
  gate().opened.notify_all();
}

std::unique_ptr<FilmSource> makeFilmSource(const std::atomic<bool>& cancel, std::string& problem) {
  if (!waitUntilAllowed(cancel)) return nullptr;
  const Module& m = module();
  if (!m.factory) {
    problem = m.problem;
    return nullptr;
  }
  return std::unique_ptr<FilmSource>(m.factory(&cancel));
}

}  // namespace lumora::film
