// Sample buffers for the pack's sounds: the small amount of signal work the bookmaker does itself
// (trimming, loudness, fades, placing clips on a timeline) and the hand-offs to sox for reading,
// time-stretching and Ogg Vorbis encoding.
#pragma once

#include <string>
#include <vector>

#include "common.hpp"

namespace bookmaker {

// Interleaved float samples in -1..1.
struct Clip {
  int rate = 22050;
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Loudness levels of the pack, as RMS over the sounding part, in dB below full scale. Speech is
// the reference; effects sit a little under it and the music well under it, so a word spoken over
// the music stays clear.
inline constexpr double kSpeechLevelDb = -18.0;
inline constexpr double kEffectLevelDb = -21.0;
inline constexpr double kMusicLevelDb = -30.0;
inline constexpr double kPeakCeilingDb = -1.0;

double decibels(double amplitude);
double amplitudeOf(double db);

// RMS of the frames whose short-time level is within 40 dB of the loudest frame, so that pauses
// do not make a word or a sentence count as quieter than it sounds.
double soundingRmsDb(const Clip& clip);
double peakDb(const Clip& clip);

// Cuts leading and trailing frames quieter than `thresholdDb` below the clip's peak, keeping
// `padMs` of the quiet on each side so soft onsets and releases are not clipped.
Clip trimSilence(const Clip& clip, double thresholdDb = -40.0, double padMs = 8.0);
// The same with a threshold of its own for each end.
Clip trimEdges(const Clip& clip, double startThresholdDb, double endThresholdDb, double padMs);

// Sound quieter than this under a word's loudest moment is not yet the word being heard: the
// faint echo the voice leaves after a word, or a word ringing on past its end, lie under it; a
// stop's burst, an "s" or an "h" rise through it as the word begins.
inline constexpr double kAudibleDb = -30.0;

// Where the sound of frames [from, to) starts being heard: the first frame of the run of audible
// frames (5 ms level within `thresholdDb` of the loudest there) that leads up to the loudest
// moment, through dips shorter than kOnsetBridgeMs. Sound that falls quiet for longer before it
// (the end of the previous word running over a cut, a faint echo) is passed over. Returns `from`
// for a silent stretch.
inline constexpr double kOnsetBridgeMs = 40.0;
std::size_t audibleOnset(const Clip& clip, std::size_t from, std::size_t to, double thresholdDb = kAudibleDb);

// The level of the clip's loudest 5 ms, and the end of its last 5 ms at `levelDb` or louder:
// where it stops being heard over a pause, quiet stretches before that (the closure before a
// final stop's burst) included.
double loudestDb(const Clip& clip);
std::size_t lastFrameAbove(const Clip& clip, double levelDb);

// Scales the clip so its sounding RMS is `levelDb`; lowers it again if the peak would pass the
// ceiling.
void normaliseLoudness(Clip& clip, double levelDb, double ceilingDb = kPeakCeilingDb);
void scale(Clip& clip, double gain);

// Linear fades at the start and end (raised-cosine, so cut edges never click).
void fadeEdges(Clip& clip, double inMs, double outMs);

// Keeps at most `seconds` of the clip, fading the last `fadeMs` out.
void truncate(Clip& clip, double seconds, double fadeMs);

// Adds `source` into `target` starting at `atSeconds`, growing the target as needed.
void mixInto(Clip& target, const Clip& source, double atSeconds, double gain = 1.0);

// Reads any audio file sox understands as `rate` Hz with `channels` channels.
Clip readAudio(const fs::path& file, int rate, int channels, const fs::path& scratch);

// Takes in a file of raw 32-bit float samples that a sox command wrote, and removes the file.
Clip takeRawFile(const fs::path& file, int rate, int channels);

// Runs a sox effect chain (e.g. {"tempo", "-s", "1.2"}) over the clip.
Clip soxEffects(const Clip& clip, const std::vector<std::string>& effects, const fs::path& scratch);

// Time-stretches without changing the pitch: the result lasts `factor` times as long.
Clip stretch(const Clip& clip, double factor, const fs::path& scratch);

// Encodes the clip as Ogg Vorbis at `out` (quality 0..10).
void writeOgg(const Clip& clip, const fs::path& out, const fs::path& scratch, int quality = 4);

// A scratch file name unique to one output, so parallel jobs never share intermediate files.
fs::path scratchFor(const Pack& pack, const std::string& name, const std::string& extension);

}  // namespace bookmaker
