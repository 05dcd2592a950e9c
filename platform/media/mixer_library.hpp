// SDL2_mixer, loaded by the mixer when it first opens rather than with the program: the library
// and what it links (the synthesiser, the tracker and codec libraries, their sound servers) are
// about a third of the program's dynamic linking, and the desktop opens the mixer on a thread of
// its own while the window is made.
#pragma once

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace lumora::media {

// The file SDL2_mixer 2.x is installed as.
inline constexpr const char* kMixerLibraryFile = "libSDL2_mixer-2.0.so.0";

// The library's functions the program calls, each under its name without the "Mix_".
#define LUMORA_MIXER_FUNCTIONS(X)                                                                          \
  X(Init) X(OpenAudio) X(QuerySpec) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk) X(LoadMUS_RW)           \
  X(MusicDuration) X(FreeMusic) X(PlayChannelTimed) X(HaltChannel) X(Playing) X(Volume) X(RegisterEffect) \
  X(UnregisterEffect) X(PlayMusic) X(HaltMusic) X(PlayingMusic) X(VolumeMusic) X(GetMusicPosition)

struct MixerLibrary {
#define LUMORA_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
  LUMORA_MIXER_FUNCTIONS(LUMORA_MIXER_POINTER)
#undef LUMORA_MIXER_POINTER
};

// Loads the library file `fileName` (kept loaded for the life of the process) and looks up every
// function; nothing when the file or a function is missing, and `problem` says which in one line.
std::optional<MixerLibrary> loadMixerLibrary(const char* fileName, std::string& problem);

// The library the mixer plays with. Only once openMixer (mixer.hpp) has returned true.
const MixerLibrary& mix();

}  // namespace lumora::media
