#include "sound_phrases.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bookmaker {
namespace {

// How far a word may be slowed to fill its slot: beyond this a pause sounds better than a drawl.
constexpr double kMostSlowing = 1.2;
constexpr double kMostSlowingLastWord = 1.6;
// Differences smaller than this are left alone rather than passed through the stretcher.
constexpr double kStretchDeadBand = 0.03;

// How far into the word it starts being heard.
double onsetSeconds(const Clip& word) {
  return static_cast<double>(audibleOnset(word, 0, word.frames())) / word.rate;
}

// A word is heard while it is within kHeardDb of the sentence's loudest moment: over the pause
// after it, a quieter final word is heard only so long.
constexpr double kHeardDb = -35.0;

// Cuts `seconds` off the start of the clip.
void dropFront(Clip& clip, double seconds) {
  const auto frames = std::min(clip.frames(), static_cast<std::size_t>(std::lround(seconds * clip.rate)));
  const auto samples = static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(clip.channels));
  clip.samples.erase(clip.samples.begin(), clip.samples.begin() + samples);
}

}  // namespace

Clip buildPhrase(const Speaker& speaker, const std::vector<std::string>& words, const std::vector<double>& onsets,
                 double end) {
  if (words.empty() || words.size() != onsets.size()) throw std::runtime_error("phrase: words and onsets differ");
  // The words fill the table's time between the first onset and the end, less the gaps.
  const double spokenTime = end - onsets.front() - kWordGapSeconds * static_cast<double>(words.size() - 1);
  std::vector<Clip> spoken = speakSentence(speaker, words, spokenTime);
  Clip phrase{spoken.front().rate, 1, {}};
  double loudest = loudestDb(spoken.front());
  for (const Clip& word : spoken) loudest = std::max(loudest, loudestDb(word));
  const double heardLevel = loudest + kHeardDb;

  for (std::size_t k = 0; k < spoken.size(); ++k) {
    const bool last = k + 1 == spoken.size();
    const double slotEnd = last ? end : onsets[k + 1] - kWordGapSeconds;
    if (slotEnd - onsets[k] <= 0.05) throw std::runtime_error("phrase: no room for the word " + words[k]);
    Clip word = std::move(spoken[k]);
    const double sounding = static_cast<double>(lastFrameAbove(word, heardLevel)) / word.rate - onsetSeconds(word);
    if (sounding <= 0) throw std::runtime_error("phrase: the word " + words[k] + " is never heard");
    double factor = (slotEnd - onsets[k]) / sounding;
    factor = std::min(factor, last ? kMostSlowingLastWord : kMostSlowing);
    if (std::fabs(factor - 1.0) > kStretchDeadBand) word = stretch(word, factor, speaker.scratch);
    // Placed by its audible onset, found again after the stretcher (which moves it a little), so
    // that is what sounds at the table's time; the quiet lead-in lies just before it.
    const double lead = std::min({onsetSeconds(word), kWordLeadInSeconds, onsets[k]});
    dropFront(word, onsetSeconds(word) - lead);
    // The word is heard up to the slot's end; its quiet release (the burst of a final "t") may
    // ring on a little into the gap or the tail, which stays far quieter than the next onset.
    // Beyond that the slot is a hard limit, whatever the stretcher made.
    const double ringOut = last ? kPhraseTailSeconds / 2 : kWordGapSeconds / 2;
    const double room = slotEnd - onsets[k] + lead + ringOut;
    if (word.seconds() > room) truncate(word, room, 12.0);
    fadeEdges(word, 2.0, 30.0);
    mixInto(phrase, word, onsets[k] - lead);
  }

  normaliseLoudness(phrase, kSpeechLevelDb);
  phrase.samples.resize(static_cast<std::size_t>(std::ceil((end + kPhraseTailSeconds) * phrase.rate)), 0.0f);
  return phrase;
}

}  // namespace bookmaker
