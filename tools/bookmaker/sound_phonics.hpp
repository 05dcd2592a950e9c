// The phonics sounds of the letters ("c" is /k/, "a" the short vowel of "cat"), made with the
// espeak-ng synthesiser linked into the bookmaker: unlike the reading voice it takes phonemes
// directly, so a continuant can be held and a stop said with almost no vowel.
//
// The synthesiser carries state from one utterance to the next, so in one process a clip would
// depend on which clips the job pool happened to speak before it. Every sound is therefore
// spoken by a child bookmaker of its own (`bookmaker --speak`), starting from a fresh
// synthesiser: each clip is the same on every run, whatever the job order or the number of
// threads, and the jobs still speak in parallel.
#pragma once

#include <string>
#include <vector>

#include "sound_audio.hpp"

namespace bookmaker {

// A female voice, so the letters sound near the reading voice of the words.
struct LetterSoundVoice {
  const char* voice = "en-us+f4";
  int wordsPerMinute = 125;
  int pitch = 60;   // 0..100, 50 is the voice's own
  int range = 70;   // 0..100, 50 is normal intonation
};

inline constexpr LetterSoundVoice kLetterSoundVoice{};

// Where a sound is made: the bookmaker binary to run as the speaking child, and a scratch stem
// unique to the job, under which the child leaves its samples and sample rate.
struct Speaker {
  fs::path program;
  fs::path scratch;
};

// The child's side, `bookmaker --speak PHONEMES SAMPLES PLACES`: speaks PHONEMES ([[...]] input)
// with the letter-sound voice, writes the samples to SAMPLES as 32-bit floats and the sample rate
// to PLACES. Returns the process exit code.
int speakCommand(const std::vector<std::string>& args);

// The phonics sound of a letter. Stops get the shortest vowel release that still sounds;
// continuants are held. Capitals sound like their small letter.
Clip phonicsSound(const Speaker& speaker, char letter);

// The loudness a phonics sound is made at: speech level, but hissed sounds ("s", "f") a few dB
// under it, as they are in speech, so a held hiss is never sharper than the vowels around it.
double phonicsLevelDb(char letter);

}  // namespace bookmaker
