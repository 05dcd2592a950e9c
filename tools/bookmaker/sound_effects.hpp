// The pack's sound effects and background music, synthesised from sox tones: soft, rounded
// sounds for a small child, never a buzzer or a bang.
#pragma once

#include <string>
#include <vector>

#include "sound_audio.hpp"

namespace bookmaker {

struct EffectSound {
  std::string path;  // as the app names it, e.g. "Sounds/effects/tileMatch"
  Clip (*make)(const fs::path& scratch);
};

// Every effect the app plays: the page turn and the click under "Sounds/Effects/", the others
// under "Sounds/effects/".
const std::vector<EffectSound>& effectSounds();

// "Sounds/background_music": a quiet lullaby loop over four chords that joins end to start.
inline constexpr const char* kMusicPath = "Sounds/background_music";
Clip makeBackgroundMusic(const fs::path& scratch);

}  // namespace bookmaker
