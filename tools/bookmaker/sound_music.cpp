// The background music: twelve bars of a music-box lullaby at 90 beats a minute over C, A minor,
// F and G, with soft sine pads and a quiet bass. The reverb tail of the last bar is folded back
// onto the first, so the loop joins without a seam when the channel starts it again.
#include <map>

#include "sound_effects.hpp"
#include "sound_tones.hpp"

namespace bookmaker {
namespace {

constexpr double kBeat = 60.0 / 90.0;
constexpr int kBars = 12;
constexpr double kLoopSeconds = kBars * 4 * kBeat;  // 32 s
constexpr double kTailSeconds = 4.0;

struct Note {
  int midi;
  double beats;
};

// One bar per line; each bar adds up to four beats. Phrase A, its answer, then a higher phrase
// that leads back to the start.
const std::vector<std::vector<Note>> kMelody{
    {{76, 1}, {79, 1}, {76, 1}, {72, 1}}, {{69, 1}, {72, 1}, {76, 2}},
    {{77, 1}, {76, 1}, {74, 1}, {72, 1}}, {{74, 2}, {67, 2}},
    {{76, 1}, {79, 1}, {81, 1}, {79, 1}}, {{76, 1}, {72, 1}, {69, 2}},
    {{69, 1}, {72, 1}, {74, 1}, {77, 1}}, {{76, 3}, {74, 1}},
    {{79, 1}, {76, 1}, {79, 1}, {84, 1}}, {{81, 2}, {76, 2}},
    {{77, 1}, {81, 1}, {79, 1}, {77, 1}}, {{74, 2}, {71, 1}, {74, 1}},
};

// C, A minor, F, G, three times: chord tones around middle C and the root two octaves down.
const std::vector<std::vector<int>> kChords{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
const int kRoots[] = {36, 45, 41, 43};

}  // namespace

Clip makeBackgroundMusic(const fs::path& scratch) {
  Clip mix{kEffectRate, 1, {}};
  mix.samples.assign(static_cast<std::size_t>((kLoopSeconds + kTailSeconds) * kEffectRate), 0.0f);

  // The same note of the same length recurs often; render each once.
  std::map<std::pair<int, int>, Clip> bells;
  auto melodyNote = [&](int midi, double beats) -> const Clip& {
    const auto key = std::make_pair(midi, static_cast<int>(beats * 4));
    auto found = bells.find(key);
    if (found == bells.end()) {
      // A music-box tine: the note and its octave, ringing on over the next notes.
      const double ring = beats * kBeat + 1.4;
      const std::string hz = hzText(noteHz(midi));
      const std::string octave = hzText(2 * noteHz(midi));
      found = bells.emplace(key, tone(scratch, ring, {"sine", hz, "sine", octave},
                                      {"remix", "1v0.85,2v0.15", "fade", "h", "0.006", std::to_string(ring),
                                       std::to_string(ring - 0.01)}))
                  .first;
    }
    return found->second;
  };

  double at = 0;
  for (const auto& bar : kMelody)
    for (const Note& note : bar) {
      mixInto(mix, melodyNote(note.midi, note.beats), at, 0.42);
      at += note.beats * kBeat;
    }

  const double barSeconds = 4 * kBeat;
  // Each pad swells in as the previous one dies away, so no bar line (the loop's seam included)
  // leaves a gap.
  const double padSeconds = barSeconds + 0.9;
  const std::string padLength = std::to_string(padSeconds);
  std::vector<Clip> pads;
  std::vector<Clip> basses;
  for (std::size_t c = 0; c < kChords.size(); ++c) {
    std::vector<std::string> generator;
    for (int midi : kChords[c]) generator.insert(generator.end(), {"sine", hzText(noteHz(midi))});
    pads.push_back(tone(scratch, padSeconds, generator,
                        {"remix", "1,2,3", "tremolo", "3", "15", "fade", "q", "0.6", padLength, "1.1"}));
    basses.push_back(tone(scratch, 1.3, {"sine", hzText(noteHz(kRoots[c]))}, {"fade", "q", "0.03", "1.3", "1.0"}));
  }
  for (int bar = 0; bar < kBars; ++bar) {
    const std::size_t chord = static_cast<std::size_t>(bar) % kChords.size();
    const double start = bar * barSeconds;
    mixInto(mix, pads[chord], start, 0.09);
    mixInto(mix, basses[chord], start, 0.3);
    mixInto(mix, basses[chord], start + 2 * kBeat, 0.22);
  }

  // A small room around the music box, in stereo.
  Clip stereo{kEffectRate, 2, {}};
  stereo.samples.reserve(mix.samples.size() * 2);
  for (float s : mix.samples) stereo.samples.insert(stereo.samples.end(), {s, s});
  stereo = soxEffects(stereo, {"reverb", "45", "50", "80", "100", "20", "0"}, scratch);

  // Fold everything after the loop's end back onto its start, then cut to the loop length.
  const std::size_t loopSamples = static_cast<std::size_t>(kLoopSeconds * kEffectRate) * 2;
  for (std::size_t i = loopSamples; i < stereo.samples.size(); ++i) stereo.samples[i - loopSamples] += stereo.samples[i];
  stereo.samples.resize(loopSamples);
  return stereo;
}

}  // namespace bookmaker
