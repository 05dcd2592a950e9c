// Tones made with sox's synthesiser, the building blocks of the pack's effects and music: each
// call renders one note or sweep; the caller places the results on a timeline with mixInto().
#pragma once

#include <string>
#include <vector>

#include "sound_audio.hpp"

namespace bookmaker {

inline constexpr int kEffectRate = 44100;

// Frequency in Hz of a MIDI note number (69 is the A at 440 Hz).
double noteHz(int midi);

// Renders `seconds` of sox `synth` with the given generator arguments and effects, e.g.
// tone(p, 0.3, {"sine", "440/880"}, {"fade", "q", "0.01", "0.3", "0.2"}), as a mono clip.
Clip tone(const fs::path& scratch, double seconds, const std::vector<std::string>& generator,
          const std::vector<std::string>& effects = {});

// A soft bell or music-box note: a sine with a quiet octave partial and a long exponential decay.
Clip bell(const fs::path& scratch, double hz, double seconds);

// A plucked string note, ringing for `seconds`.
Clip pluck(const fs::path& scratch, double hz, double seconds);

std::string hzText(double hz);

}  // namespace bookmaker
