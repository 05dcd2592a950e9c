#include "sound_speech.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace bookmaker {
namespace {

// A word starts where it rises within kStartDb of its peak (a few milliseconds of its breath
// kept before that), and ends where its sound falls under kEndDb: the release of a final "t" or
// "g" is far quieter than the vowel and fades out slowly, and the whole of that fade is kept.
// Measured with the recogniser (./dev voice): ending at -45 dB it heard 55 % of the words, ending
// anywhere from -55 to -90 dB 68 %.
constexpr double kStartDb = -35.0;
constexpr double kEndDb = -65.0;
constexpr double kEdgePadMs = 10.0;

Clip trimWord(const Clip& clip) { return trimEdges(clip, kStartDb, kEndDb, kEdgePadMs); }

bool endsClause(const std::string& text) {
  return !text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?');
}

// The samples [from, to) of a clip.
Clip slice(const Clip& clip, std::size_t from, std::size_t to) {
  Clip part{clip.rate, clip.channels, {}};
  to = std::min(to, clip.frames());
  if (from < to)
    part.samples.assign(clip.samples.begin() + static_cast<std::ptrdiff_t>(from * static_cast<std::size_t>(clip.channels)),
                        clip.samples.begin() + static_cast<std::ptrdiff_t>(to * static_cast<std::size_t>(clip.channels)));
  return part;
}

std::size_t frameAt(const Clip& clip, double seconds) {
  return static_cast<std::size_t>(std::max(0.0, seconds) * clip.rate);
}

// Says `text` as a whole utterance and keeps it from its first sound to its last.
Clip sayAlone(const Speaker& speaker, const std::string& text) {
  const VoiceUtterance spoken = speakWithVoice(text, speaker.scratch);
  if (spoken.words.empty()) throw std::runtime_error("the voice said no word for: " + text);
  const Clip from = slice(spoken.clip, frameAt(spoken.clip, spoken.words.front().start), spoken.clip.frames());
  Clip clip = trimWord(from);
  if (clip.samples.empty()) throw std::runtime_error("no sound for: " + text);
  return clip;
}

}  // namespace

Clip speakWord(const Speaker& speaker, const std::string& text) {
  return sayAlone(speaker, endsClause(text) ? text : text + ".");
}

std::vector<Clip> speakSentence(const Speaker& speaker, const std::vector<std::string>& words, double seconds) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  if (!endsClause(text)) text += ".";
  // Read once at the voice's pace, then again at the pace that fills the time: the engine draws
  // the voice out far more naturally than stretching the words afterwards would.
  VoiceUtterance spoken = speakWithVoice(text, speaker.scratch);
  if (spoken.words.empty()) throw std::runtime_error("the voice read no words in: " + text);
  const double natural = spoken.words.back().end - spoken.words.front().start;
  if (natural > 0 && seconds > natural) {
    const double speed = std::max(kSlowestSpeed, kReadingVoice.speed * natural / seconds);
    spoken = speakWithVoice(text, speaker.scratch, speed);
  }
  const Clip& utterance = spoken.clip;
  if (spoken.words.size() != words.size())
    throw std::runtime_error("the voice read " + std::to_string(spoken.words.size()) + " words in: " + text);

  // Each word is cut from its start to the next word's start, and starts a little before its
  // audible onset: the stretch after a boundary can open with the end of the previous word
  // ringing over it, and a word placed by that would sound early.
  const auto lead = static_cast<std::size_t>(kWordLeadInSeconds * utterance.rate);
  std::vector<Clip> clips;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::size_t from = frameAt(utterance, spoken.words[i].start);
    const std::size_t end = i + 1 < words.size() ? frameAt(utterance, spoken.words[i + 1].start) : utterance.frames();
    if (from >= end) throw std::runtime_error("no sound for word " + words[i]);
    const std::size_t onset = audibleOnset(utterance, from, end);
    clips.push_back(trimWord(slice(utterance, std::max(from, onset - std::min(onset, lead)), end)));
    if (clips.back().samples.empty()) throw std::runtime_error("no sound for word " + words[i]);
  }
  return clips;
}

Clip letterName(const Speaker& speaker, char letter, bool final) {
  const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (small < 'a' || small > 'z') throw std::runtime_error(std::string("no letter name for '") + letter + "'");
  // A letter alone is read as its name, but "a" alone as the article; a comma gives the
  // leading-on tune of a letter in the middle of spelling, a full stop the falling close.
  const std::string name = small == 'a' ? "ay" : std::string(1, small);
  return sayAlone(speaker, name + (final ? "." : ","));
}

}  // namespace bookmaker
