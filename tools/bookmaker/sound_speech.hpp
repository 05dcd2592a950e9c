// What the reading voice says: the book's words on their own, its sentences cut into words, and
// the letter names. One voice for all of it (sound_voice.hpp), so the letters named while
// spelling are the voice that reads the page.
#pragma once

#include <string>
#include <vector>

#include "sound_phonics.hpp"
#include "sound_voice.hpp"

namespace bookmaker {

// One word said on its own (falling, as an answer is said), from its first sound: at most a few
// milliseconds of quiet before it. The article "a" is the schwa it is in a sentence.
Clip speakWord(const Speaker& speaker, const std::string& text);

// Most quiet kept before a word's audible onset when it is cut out of a sentence: the breath of
// an "h" or a "p" that comes before the voice, so its first sound is never clipped.
inline constexpr double kWordLeadInSeconds = 0.012;

// The sentence read as one utterance, cut at the voice's own word boundaries; returns one clip
// per word, in order, carrying the sentence's intonation (the last word falls, the others lead
// on). Each clip starts at most kWordLeadInSeconds before the word's audible onset and is
// trimmed of trailing silence.
// The reading pace is set for the sentence to take about `seconds` from its first word's start to
// its last word's end, never faster than the voice's reading pace nor slower than kSlowestSpeed.
std::vector<Clip> speakSentence(const Speaker& speaker, const std::vector<std::string>& words, double seconds);

inline constexpr double kSlowestSpeed = 0.6;

// The letter's name, with leading-on intonation (`final` false) or a falling close.
Clip letterName(const Speaker& speaker, char letter, bool final);

}  // namespace bookmaker
