// Loads the film decoder module once, on the first film, from the film worker's thread: FFmpeg and
// the libraries it pulls in (about seventy) are then loaded while the app already shows its first
// frames, instead of before main() runs. A host may defer it further (see deferFilmDecoder).
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "film_source.hpp"
#include "platform/modules/module_loader.hpp"

namespace lumora::film {
namespace {

using Factory = FilmSource* (*)(const std::atomic<bool>*);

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

const modules::LoadedModule& module() {
  static const modules::LoadedModule loaded = modules::loadModule(
      "the film decoder", LUMORA_FILM_DECODER_NAME, LUMORA_FILM_DECODER, "lumora_make_film_source");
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
  const modules::LoadedModule& m = module();
  if (!m.entryPoint) {
    problem = m.problem;
    return nullptr;
  }
  return std::unique_ptr<FilmSource>(reinterpret_cast<Factory>(m.entryPoint)(&cancel));
}

}  // namespace lumora::film
