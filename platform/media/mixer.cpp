/*
 * Fills one process-wide table of mixer functions, then opens the audio device through it.
 * openMixer tries the system's output first unless asked for silence, then SDL's "dummy" driver.
 * mixerFormat and mix() read the same table, whose pointers are null until openMixer has loaded
 * the library.
 */
#include "mixer.hpp"

#include <SDL.h>

#include "mixer_library.hpp"

namespace lumora::media {

int MixerFormat::bytesPerFrame() const { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }

double MixerFormat::secondsForBytes(std::uint64_t bytes) const {
  const int perFrame = bytesPerFrame();
  if (perFrame <= 0 || frequency <= 0) return 0;
  // Integer division drops a trailing partial frame: at 44100 Hz and 4 bytes a frame, 176402 bytes
  // count as 44100 frames, 1 second.
  return static_cast<double>(bytes / static_cast<std::uint64_t>(perFrame)) / frequency;
}

namespace {

MixerLibrary& loaded() {
  static MixerLibrary library;
  return library;
}

bool openOn(const char* driver) {
  if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: no %s output: %s", driver ? driver : "system", SDL_GetError());
    return false;
  }
  if (mix().OpenAudio(kMixerFrequency, AUDIO_S16SYS, 2, kMixerBufferFrames) != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: mixer did not open on %s output: %s", driver ? driver : "system",
                Mix_GetError());
    // Undoes the init above, so the next attempt can start the subsystem with another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

bool openMixer(bool silent) {
  // Runs once, with other threads waiting for the result; a later call's `silent` is ignored.
  static const bool opened = [silent] {
    std::string problem;
    const std::optional<MixerLibrary> library = loadMixerLibrary(kMixerLibraryFile, problem);
    if (!library) {
      // A broken installation rather than a missing device: said where the program's own lines go.
      SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "audio: %s: playing no sound", problem.c_str());
      return false;
    }
    loaded() = *library;
    mix().Init(MIX_INIT_OGG);
    if (!silent && openOn(nullptr)) return true;
    if (!silent) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: playing silently");
    return openOn("dummy");
  }();
  return opened;
}

std::optional<MixerFormat> mixerFormat() {
  MixerFormat f;
  int channels = 0;
  if (!loaded().QuerySpec) return std::nullopt;  // the library is not loaded yet
  if (mix().QuerySpec(&f.frequency, &f.format, &channels) == 0) return std::nullopt;
  f.channels = channels;
  return f;
}

const MixerLibrary& mix() { return loaded(); }

}  // namespace lumora::media
