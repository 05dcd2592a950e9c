// Loads the film decoder module when a film needs it and unloads it once nothing of it is held:
// FFmpeg and the libraries it pulls in (about seventy, some 17 MB resident) are then loaded only
// while films play. Loading takes tens of milliseconds and holds the dynamic loader's lock, so it
// happens on the film worker's thread, or ahead of a film on the keeper's own thread, which also
// does every unloading; a host may defer the first loading further (see deferFilmDecoder).
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "film_source.hpp"
#include "platform/modules/module_loader.hpp"

namespace lumora::film {
namespace {

using Factory = FilmSource* (*)(const std::atomic<bool>*);

// Libraries FFmpeg pulls in that allocate once when loaded and never free it (pixman's table of
// implementations, the OpenMP runtime's): kept loaded once they have been.
constexpr const char* kKeptLoaded[] = {"libpixman-1.so.0", "libgomp.so.1"};

struct Keeper {
  std::mutex loading;  // held across one loading, so two threads never load the module at once

  std::mutex mutex;  // guards the rest
  std::condition_variable changed;  // the deferral lifted, or the thread ended
  bool deferred = false;
  std::weak_ptr<const modules::LoadedModule> current;  // the module while anything holds it
  std::shared_ptr<const modules::LoadedModule> ahead;  // loaded for a film about to be played
  bool loadAheadWanted = false;
  std::uint64_t filmsStarted = 0;
  std::vector<modules::LoadedModule> toUnload;  // loads whose last hold has gone
  std::thread thread;                           // loads ahead and unloads; ends once it has done so
  bool running = false;                         // the thread has not ended

  void wakeThread();  // starts the thread unless it is running; needs `mutex`
  void run();
};

// Made once and never destroyed: a picture let go during the process's exit may still post its
// module for unloading.
Keeper& keeper() {
  static Keeper* k = new Keeper;
  return *k;
}

void post(const modules::LoadedModule& module) {
  Keeper& k = keeper();
  {
    const std::lock_guard lock(k.mutex);
    k.toUnload.push_back(module);
    k.wakeThread();
  }
}

// The module loaded (now, if nothing holds it), or null with why in `problem`.
std::shared_ptr<const modules::LoadedModule> hold(std::string& problem) {
  Keeper& k = keeper();
  const std::lock_guard loading(k.loading);
  {
    const std::lock_guard lock(k.mutex);
    if (auto held = k.current.lock()) return held;
  }
  modules::LoadedModule loaded = modules::loadModule("the film decoder", LUMORA_FILM_DECODER_NAME, LUMORA_FILM_DECODER,
                                                     "lumora_make_film_source");
  if (!loaded.entryPoint) {
    problem = loaded.problem;
    modules::unloadModule(loaded);
    return nullptr;
  }
  static std::once_flag keeping;
  std::call_once(keeping, [] {
    for (const char* library : kKeptLoaded) modules::keepLoaded(library);
  });
  std::shared_ptr<const modules::LoadedModule> held(new modules::LoadedModule(std::move(loaded)),
                                                    [](const modules::LoadedModule* module) {
                                                      post(*module);
                                                      delete module;
                                                    });
  // Never destroyed: a static hold would go during the process's exit and unload the module under
  // the exit handlers that are still running.
  if (!kFilmDecoderUnloads)
    [[maybe_unused]] static const auto* forever = new std::shared_ptr<const modules::LoadedModule>(held);
  const std::lock_guard lock(k.mutex);
  k.current = held;
  return held;
}

// Waits while the module's loading is deferred; false when `cancel` came first.
bool waitUntilAllowed(const std::atomic<bool>& cancel) {
  Keeper& k = keeper();
  std::unique_lock lock(k.mutex);
  while (k.deferred) {
    if (cancel.load()) return false;
    k.changed.wait_for(lock, std::chrono::milliseconds(10));
  }
  return true;
}

void Keeper::wakeThread() {
  if (running) return;                   // it takes the new work before it ends
  if (thread.joinable()) thread.join();  // it has ended, or has only its return left
  running = true;
  thread = std::thread([this] { run(); });
  pthread_setname_np(thread.native_handle(), kFilmModuleThreadName);  // before it can be seen to run
}

void Keeper::run() {
  std::unique_lock lock(mutex);
  for (;;) {
    if (!loadAheadWanted && toUnload.empty()) {
      running = false;
      changed.notify_all();  // for settleFilmDecoder()
      return;
    }
    if (!toUnload.empty()) {
      const std::vector<modules::LoadedModule> going = std::exchange(toUnload, {});
      lock.unlock();
      for (const modules::LoadedModule& module : going) modules::unloadModule(module);
      lock.lock();
      continue;
    }
    loadAheadWanted = false;
    if (deferred) continue;  // the film itself loads it, once allowed
    const std::uint64_t films = filmsStarted;
    lock.unlock();
    std::string problem;  // said by the film that needs the module, if it still cannot be loaded
    std::shared_ptr<const modules::LoadedModule> loaded = hold(problem);
    lock.lock();
    if (filmsStarted == films) std::swap(ahead, loaded);  // else a film has taken it meanwhile
    lock.unlock();
    loaded.reset();  // outside the lock: the last hold going posts the module
    lock.lock();
  }
}

}  // namespace

void deferFilmDecoder() {
  const std::lock_guard lock(keeper().mutex);
  keeper().deferred = true;
}

void allowFilmDecoder() {
  {
    const std::lock_guard lock(keeper().mutex);
    keeper().deferred = false;
  }
  keeper().changed.notify_all();
}

void loadFilmDecoderAhead() {
  Keeper& k = keeper();
  {
    const std::lock_guard lock(k.mutex);
    if (k.ahead) return;
    k.loadAheadWanted = true;
    k.wakeThread();
  }
}

LoadedFilmSource makeFilmSource(const std::atomic<bool>& cancel, std::string& problem) {
  if (!waitUntilAllowed(cancel)) return {};
  std::shared_ptr<const modules::LoadedModule> module = hold(problem);
  if (!module) return {};
  LoadedFilmSource made;
  made.source.reset(reinterpret_cast<Factory>(module->entryPoint)(&cancel));
  made.module = std::move(module);
  Keeper& k = keeper();
  std::shared_ptr<const modules::LoadedModule> ahead;
  {
    const std::lock_guard lock(k.mutex);
    ++k.filmsStarted;
    ahead = std::move(k.ahead);  // this film holds the module now
  }
  return made;
}

void settleFilmDecoder() {
  Keeper& k = keeper();
  std::unique_lock lock(k.mutex);
  k.changed.wait(lock, [&] { return !k.running; });
  if (k.thread.joinable()) k.thread.join();
}

void holdModuleWith(FilmFrame& frame, std::shared_ptr<const void> module) {
  // Members go in reverse order: the pixels (freed by the module's code) before the module.
  struct Held {
    std::shared_ptr<const void> module;
    std::shared_ptr<const void> pixels;
  };
  auto held = std::make_shared<Held>(Held{std::move(module), std::move(frame.pixels)});
  const void* pixels = held->pixels.get();
  frame.pixels = std::shared_ptr<const void>(std::move(held), pixels);
}

FilmFrame ownCopy(const FilmFrame& frame) {
  FilmFrame copy;
  auto planes = std::make_shared<FilmPlanes>();
  const auto copyPlane = [](std::vector<std::uint8_t>& to, const std::uint8_t* from, int pitch, int width, int height) {
    to.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
      std::memcpy(to.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                  from + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width));
  };
  const int chromaWidth = (frame.width + 1) / 2, chromaHeight = (frame.height + 1) / 2;
  if (frame.y) {
    copyPlane(planes->y, frame.y, frame.pitchY, frame.width, frame.height);
    copyPlane(planes->u, frame.u, frame.pitchU, chromaWidth, chromaHeight);
    copyPlane(planes->v, frame.v, frame.pitchV, chromaWidth, chromaHeight);
  }
  holdPlanes(copy, frame.width, frame.height, std::move(planes));
  copy.index = frame.index;
  copy.serial = frame.serial;
  return copy;
}

}  // namespace lumora::film
