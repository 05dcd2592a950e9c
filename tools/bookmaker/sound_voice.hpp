// The book's reading voice: a festival HTS voice (US English, female, 32 kHz), spoken by the
// festival program one utterance per process, so every clip is the same on every run whatever
// was spoken before it. Festival reports where each word of the utterance starts and ends.
#pragma once

#include <string>
#include <vector>

#include "sound_audio.hpp"

namespace bookmaker {

// Chosen by measurement against a speech recogniser (./dev voice): of the voices Debian carries
// at 22.05 kHz or more, this one is understood best, and most when it reads a little slower
// than its own pace.
struct ReadingVoice {
  const char* festivalVoice = "voice_cmu_us_slt_arctic_hts";
  double speed = 0.77;  // the synthesis engine's speech rate, 1 is the voice's own
};

inline constexpr ReadingVoice kReadingVoice{};

// One word of an utterance: where festival put it, in seconds from the start.
struct SpokenWord {
  std::string name;
  double start = 0;
  double end = 0;
};

struct VoiceUtterance {
  Clip clip;
  std::vector<SpokenWord> words;
};

// Speaks `text` (plain text; festival reads punctuation as intonation and pauses) into a clip at
// the voice's own sample rate, at `speed` (the engine's rate; lower is slower). `scratch` is a
// stem unique to the job.
VoiceUtterance speakWithVoice(const std::string& text, const fs::path& scratch, double speed = kReadingVoice.speed);

}  // namespace bookmaker
