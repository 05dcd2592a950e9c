#include "sound_phrases.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>


namespace bookmaker {
namespace {

// How far a word may be slowed to fill its slot: beyond this a pause sounds better than a drawl.
constexpr double kMostSlowing = 1.2;
constexpr double kMostSlowingLastWord = 1.35;
// Differences smaller than this are left alone rather than passed through the stretcher.
constexpr double kStretchDeadBand = 0.03;
// The trimmed word keeps this much quiet before its first sound (see trimSilence).
constexpr double kLeadInSeconds = 0.008;

}  // namespace

Clip buildPhrase(const Speaker& speaker, const std::vector<std::string>& words, const std::vector<double>& onsets,
                 double end) {
  if (words.empty() || words.size() != onsets.size()) throw std::runtime_error("phrase: words and onsets differ");
  std::vector<Clip> spoken = speakSentence(speaker, words);
  Clip phrase{spoken.front().rate, 1, {}};

  for (std::size_t k = 0; k < spoken.size(); ++k) {
    const bool last = k + 1 == spoken.size();
    const double slotEnd = last ? end : onsets[k + 1] - kWordGapSeconds;
    const double room = slotEnd - onsets[k] + kLeadInSeconds;
    if (room <= 0.05) throw std::runtime_error("phrase: no room for the word " + words[k]);
    Clip word = std::move(spoken[k]);
    double factor = room / word.seconds();
    factor = std::min(factor, last ? kMostSlowingLastWord : kMostSlowing);
    if (std::fabs(factor - 1.0) > kStretchDeadBand) word = stretch(word, factor, speaker.scratch);
    // The stretcher's output can run a few milliseconds over; the slot is a hard limit.
    if (word.seconds() > room) truncate(word, room, 12.0);
    fadeEdges(word, 2.0, 8.0);
    mixInto(phrase, word, onsets[k] - kLeadInSeconds);
  }

  normaliseLoudness(phrase, kSpeechLevelDb);
  phrase.samples.resize(static_cast<std::size_t>(std::ceil((end + kPhraseTailSeconds) * phrase.rate)), 0.0f);
  return phrase;
}

}  // namespace bookmaker
