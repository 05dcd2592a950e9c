// The book's reading voice: words, sentences, letter sounds and letter names, spoken by the
// speech synthesiser linked into the bookmaker. One voice for everything, so the letters the
// child hears while spelling are the same voice that reads the page.
//
// The synthesiser carries state from one utterance to the next (the voice's echo of the last
// words spoken, among other things), so in one process a clip would depend on which clips the
// job pool happened to speak before it. Every utterance is therefore spoken by a child bookmaker
// of its own (`bookmaker --speak`), starting from a fresh synthesiser: each clip is the same on
// every run, whatever the job order or the number of threads, and the jobs still speak in parallel.
#pragma once

#include <string>
#include <vector>

#include "sound_audio.hpp"

namespace bookmaker {

// A warm female voice with a slightly raised pitch and a wide pitch range (lively, not flat),
// at a slow, clear reading pace.
struct VoiceSettings {
  const char* voice = "en-us+f4";
  int wordsPerMinute = 125;
  int pitch = 60;   // 0..100, 50 is the voice's own
  int range = 70;   // 0..100, 50 is normal intonation
};

inline constexpr VoiceSettings kReadingVoice{};

// Where an utterance is spoken: the bookmaker binary to run as the speaking child, and a scratch
// stem unique to the job, under which the child leaves its samples and word places.
struct Speaker {
  fs::path program;
  fs::path scratch;
};

// The child's side, `bookmaker --speak TEXT SAMPLES PLACES`: speaks TEXT (SSML and [[phoneme]]
// input) with the reading voice, writes the samples to SAMPLES as 32-bit floats and the sample
// rate and the place of every SSML mark to PLACES. Returns the process exit code.
int speakCommand(const std::vector<std::string>& args);

// One word said on its own (falling, as an answer is said), trimmed of the synthesiser's pauses;
// the article "a" is the schwa it is in a sentence, not the letter's name.
Clip speakWord(const Speaker& speaker, const std::string& text);

// Quiet kept before a word's audible onset when it is cut out of a sentence, so its first sound
// is never clipped.
inline constexpr double kWordLeadInSeconds = 0.008;

// The sentence read as one utterance, with a short breath between words so each word can be cut
// out cleanly; returns one clip per word, in order, carrying the sentence's intonation (the last
// word falls, the others lead on). Each clip starts about kWordLeadInSeconds before the word's
// audible onset and is trimmed of trailing silence.
std::vector<Clip> speakSentence(const Speaker& speaker, const std::vector<std::string>& words);

// The phonics sound of a letter: "c" is /k/, "a" the short vowel of "cat". Stops get the shortest
// vowel release that still sounds; continuants are held. Capitals sound like their small letter.
Clip phonicsSound(const Speaker& speaker, char letter);

// The loudness a phonics sound is made at: speech level, but hissed sounds ("s", "f") a few dB
// under it, as they are in speech, so a held hiss is never sharper than the vowels around it.
double phonicsLevelDb(char letter);

// The letter's name, with level, leading-on intonation (`final` false) or a falling close.
Clip letterName(const Speaker& speaker, char letter, bool final);

}  // namespace bookmaker
