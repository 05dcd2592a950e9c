/*
 * Measures, cuts, levels and mixes clips in memory, and hands decoding, effects and Ogg encoding
 * to sox. Levels are worked out in dB from short windows, and the trimming, onset and loudness
 * functions turn them into frame positions or a gain. Samples are interleaved, so positions are
 * counted in frames and multiplied by the channel count only when the buffer is touched. Clips
 * travel to and from sox as headerless float files, so rate and channels have to be passed
 * alongside and must match on both sides.
 */
#include "sound_audio.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace bookmaker {
namespace {

// Stands in for the minus infinity of a zero amplitude. It is not a lower bound, as a tiny
// amplitude such as 1e-7 gives -140, hence the `<=` in the tests against it.
constexpr double kSilentDb = -120.0;

// Short-time RMS levels in dB over frames of `windowMs`, all channels together.
std::vector<double> envelopeDb(const Clip& clip, double windowMs) {
  // At least one frame, or the loop below would never advance. At 22050 Hz a 20 ms window is 441
  // frames.
  const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(clip.rate * windowMs / 1000.0));
  const std::size_t frames = clip.frames();
  const auto channels = static_cast<std::size_t>(clip.channels);
  std::vector<double> levels;
  for (std::size_t start = 0; start < frames; start += window) {
    const std::size_t end = std::min(frames, start + window);
    double sum = 0;
    for (std::size_t i = start * channels; i < end * channels; ++i) sum += clip.samples[i] * clip.samples[i];
    // Divides by the samples really in the window, so a short last one is not measured too low.
    levels.push_back(decibels(std::sqrt(sum / static_cast<double>((end - start) * channels))));
  }
  return levels;
}

void writeRaw(const Clip& clip, const fs::path& file) {
  makeParent(file);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(clip.samples.data()),
            static_cast<std::streamsize>(clip.samples.size() * sizeof(float)));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<float> readRaw(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Whole samples only: a file of 10 bytes yields two floats and the last two bytes are dropped.
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
  return samples;
}

// sox reading or writing raw 32-bit float samples. -R keeps dither and stream serials repeatable.
std::vector<std::string> rawFormat(const Clip& clip) {
  // The raw files have no header, so sox has to be told sample type, rate and channels wherever
  // one is named.
  return {"-t", "f32", "-r", std::to_string(clip.rate), "-c", std::to_string(clip.channels)};
}

}  // namespace

double decibels(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : kSilentDb; }
double amplitudeOf(double db) { return std::pow(10.0, db / 20.0); }

double soundingRmsDb(const Clip& clip) {
  const auto levels = envelopeDb(clip, 20.0);
  if (levels.empty()) return kSilentDb;
  const double loudest = *std::max_element(levels.begin(), levels.end());
  double power = 0;
  int counted = 0;
  for (double level : levels) {
    // The loudest window always passes its own test, so pauses are left out but something is
    // counted.
    if (level < loudest - 40.0) continue;
    // Averages power rather than dB: windows at -10 and -20 dB give (0.1 + 0.01) / 2 = 0.055,
    // which is -12.6 dB and not -15.
    power += std::pow(amplitudeOf(level), 2);
    ++counted;
  }
  return counted ? decibels(std::sqrt(power / counted)) : kSilentDb;
}

double peakDb(const Clip& clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
  return decibels(peak);
}

Clip trimSilence(const Clip& clip, double thresholdDb, double padMs) {
  return trimEdges(clip, thresholdDb, thresholdDb, padMs);
}

Clip trimEdges(const Clip& clip, double startThresholdDb, double endThresholdDb, double padMs) {
  const double windowMs = 2.0;
  const auto levels = envelopeDb(clip, windowMs);
  const double peak = peakDb(clip);
  // Thresholds are negative and relative to the highest single sample: with a peak of -6 and a
  // threshold of -40, a window counts as sound above -46 dB.
  auto first = std::find_if(levels.begin(), levels.end(), [&](double l) { return l > peak + startThresholdDb; });
  if (first == levels.end()) return Clip{clip.rate, clip.channels, {}};
  auto last = std::find_if(levels.rbegin(), levels.rend(), [&](double l) { return l > peak + endThresholdDb; });
  // Must match the window length inside envelopeDb, since level indices are turned back into
  // frames with it.
  const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(clip.rate * windowMs / 1000.0));
  const auto pad = static_cast<std::size_t>(clip.rate * padMs / 1000.0);
  const std::size_t firstFrame = static_cast<std::size_t>(first - levels.begin()) * window;
  // `last` counts the quiet windows at the tail, so 100 levels with 10 quiet ones end at window
  // 90, or frame 3960 with 44 frames each.
  const std::size_t endFrame = (levels.size() - static_cast<std::size_t>(last - levels.rbegin())) * window;
  // The subtraction is unsigned and would wrap round when the sound starts within the padding.
  const std::size_t from = firstFrame > pad ? firstFrame - pad : 0;
  const std::size_t to = std::min(clip.frames(), endFrame + pad);
  const auto channels = static_cast<std::size_t>(clip.channels);
  Clip out{clip.rate, clip.channels, {}};
  out.samples.assign(clip.samples.begin() + static_cast<std::ptrdiff_t>(from * channels),
                     clip.samples.begin() + static_cast<std::ptrdiff_t>(to * channels));
  return out;
}

std::size_t audibleOnset(const Clip& clip, std::size_t from, std::size_t to, double thresholdDb) {
  to = std::min(to, clip.frames());
  if (from >= to) return from;
  // Levels every millisecond over a 5 ms window centred on the frame: short enough to place an
  // onset to a few milliseconds, long enough to span a pitch period of the voice.
  const auto channels = static_cast<std::size_t>(clip.channels);
  const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(clip.rate / 1000));
  const std::size_t half = std::max<std::size_t>(1, static_cast<std::size_t>(clip.rate * 0.0025));
  // With running sums, the energy of any window is one subtraction, however much the windows
  // overlap. The extra leading zero lets a window start at `from` itself.
  std::vector<double> power(to - from + 1, 0.0);  // running sum of squares from `from`
  for (std::size_t f = from; f < to; ++f) {
    double sum = 0;
    for (std::size_t c = 0; c < channels; ++c) {
      const double s = clip.samples[f * channels + c];
      sum += s * s;
    }
    power[f - from + 1] = power[f - from] + sum;
  }
  std::vector<double> levels;
  for (std::size_t centre = from; centre < to; centre += hop) {
    // Windows are cut off at both ends of the range, so sound outside [from, to) never counts, and
    // the mean is taken over what remains.
    const std::size_t lo = centre - std::min(centre - from, half);
    const std::size_t hi = std::min(to, centre + half);
    const double mean = (power[hi - from] - power[lo - from]) / static_cast<double>((hi - lo) * channels);
    levels.push_back(decibels(std::sqrt(mean)));
  }
  const auto loudest = std::max_element(levels.begin(), levels.end());
  if (*loudest <= kSilentDb) return from;
  const double limit = *loudest + thresholdDb;
  // Walking back from the loudest moment, a dip shorter than kOnsetBridgeMs does not end the
  // run: the hiss of an "s" fades before the vowel's voice starts, and both are the word.
  const auto bridge = static_cast<std::ptrdiff_t>(kOnsetBridgeMs);
  auto first = loudest;
  // Each pass walks back through audible levels, then looks up to 40 levels, about 40 ms, further
  // for another one. With the run starting at level 100 and quiet from 90 to 99, it finds 89 and
  // carries on from there; a dip of 40 levels or more ends the search.
  for (;;) {
    while (first != levels.begin() && *(first - 1) >= limit) --first;
    // Keeps the look back inside the list; at the very start it becomes 0, nothing is found and
    // the loop ends.
    const std::ptrdiff_t reach = std::min(bridge, first - levels.begin());
    const auto before = std::find_if(std::make_reverse_iterator(first), std::make_reverse_iterator(first - reach),
                                     [&](double level) { return level >= limit; });
    if (before == std::make_reverse_iterator(first - reach)) break;
    // base() points one past the element found, so one step back lands on it.
    first = before.base() - 1;
  }
  return from + static_cast<std::size_t>(first - levels.begin()) * hop;
}

double loudestDb(const Clip& clip) {
  const auto levels = envelopeDb(clip, 5.0);
  return levels.empty() ? kSilentDb : *std::max_element(levels.begin(), levels.end());
}

std::size_t lastFrameAbove(const Clip& clip, double levelDb) {
  const auto levels = envelopeDb(clip, 5.0);
  const auto last = std::find_if(levels.rbegin(), levels.rend(), [&](double level) { return level >= levelDb; });
  const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(clip.rate * 5.0 / 1000.0));
  // `rend - last` counts the windows up to and including the match, so the result is an end
  // position: a match at index 16 gives 17 windows. With no match it is 0.
  return std::min(clip.frames(), static_cast<std::size_t>(levels.rend() - last) * window);
}

void scale(Clip& clip, double gain) {
  for (float& s : clip.samples) s = static_cast<float>(s * gain);
}

void normaliseLoudness(Clip& clip, double levelDb, double ceilingDb) {
  const double rms = soundingRmsDb(clip);
  if (rms <= kSilentDb) return;
  double gainDb = levelDb - rms;
  // One gain serves the whole clip, so the peak can hold it back. At RMS -30 and peak -8, reaching
  // -18 would take 12 dB, but a ceiling of -1 allows 7, and the clip ends at -23.
  gainDb = std::min(gainDb, ceilingDb - peakDb(clip));
  scale(clip, amplitudeOf(gainDb));
}

void fadeEdges(Clip& clip, double inMs, double outMs) {
  const std::size_t frames = clip.frames();
  const auto channels = static_cast<std::size_t>(clip.channels);
  auto ramp = [&](std::size_t length, auto frameOf) {
    // A fade longer than the clip is shortened to fit. If both fades overlap, their gains
    // multiply.
    length = std::min(length, frames);
    for (std::size_t i = 0; i < length; ++i) {
      const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(length);
      const auto g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
      for (std::size_t c = 0; c < channels; ++c) clip.samples[frameOf(i) * channels + c] *= g;
    }
  };
  ramp(static_cast<std::size_t>(clip.rate * inMs / 1000.0), [](std::size_t i) { return i; });
  // Runs the same ramp backwards from the last frame, so the quietest step falls on the very end.
  ramp(static_cast<std::size_t>(clip.rate * outMs / 1000.0), [&](std::size_t i) { return frames - 1 - i; });
}

void truncate(Clip& clip, double seconds, double fadeMs) {
  const auto keep = static_cast<std::size_t>(seconds * clip.rate);
  // Cuts whole frames, which keeps the channels in step. The fade after it applies even when the
  // clip was already short enough.
  if (keep < clip.frames()) clip.samples.resize(keep * static_cast<std::size_t>(clip.channels));
  fadeEdges(clip, 0.0, fadeMs);
}

void mixInto(Clip& target, const Clip& source, double atSeconds, double gain) {
  if (source.rate != target.rate || source.channels != target.channels)
    throw std::runtime_error("mixInto: clips of different formats");
  // Rounds to a frame before multiplying by the channels, so left never lands on right; a negative
  // time counts as 0. At 22050 Hz, 0.08 s is frame 1764.
  const auto offset = static_cast<std::size_t>(std::lround(std::max(0.0, atSeconds) * target.rate)) *
                      static_cast<std::size_t>(target.channels);
  // Grows the target with silence. Sums are not limited, so overlapping loud clips can pass full
  // scale until they are scaled down.
  if (target.samples.size() < offset + source.samples.size()) target.samples.resize(offset + source.samples.size(), 0.0f);
  for (std::size_t i = 0; i < source.samples.size(); ++i)
    target.samples[offset + i] += static_cast<float>(source.samples[i] * gain);
}

Clip readAudio(const fs::path& file, int rate, int channels, const fs::path& scratch) {
  Clip clip{rate, channels, {}};
  std::vector<std::string> argv{"sox", "-R", "-V1", file.string()};
  // The format stands just before the output name, where sox applies it to the output: the source
  // is converted to the requested rate and channels.
  for (auto& arg : rawFormat(clip)) argv.push_back(arg);
  argv.push_back(scratch.string());
  makeParent(scratch);
  run(argv);
  clip.samples = readRaw(scratch);
  fs::remove(scratch);
  return clip;
}

Clip takeRawFile(const fs::path& file, int rate, int channels) {
  Clip clip{rate, channels, readRaw(file)};
  fs::remove(file);
  return clip;
}

Clip soxEffects(const Clip& clip, const std::vector<std::string>& effects, const fs::path& scratch) {
  const fs::path in = scratch.string() + ".in";
  const fs::path out = scratch.string() + ".out";
  writeRaw(clip, in);
  std::vector<std::string> argv{"sox", "-R", "-V1"};
  for (auto& arg : rawFormat(clip)) argv.push_back(arg);
  argv.push_back(in.string());
  // Giving the output the input's format lets the result be labelled with the clip's own rate and
  // channels.
  for (auto& arg : rawFormat(clip)) argv.push_back(arg);
  argv.push_back(out.string());
  // sox expects effects after the output file name.
  argv.insert(argv.end(), effects.begin(), effects.end());
  run(argv);
  Clip result{clip.rate, clip.channels, readRaw(out)};
  fs::remove(in);
  fs::remove(out);
  return result;
}

// Tempo is the inverse of duration: a factor of 1.25 asks sox for tempo 0.8. The factor must be
// above zero.
Clip stretch(const Clip& clip, double factor, const fs::path& scratch) {
  // sox's tempo takes the speed-up; -s tunes its splicing for speech.
  return soxEffects(clip, {"tempo", "-s", std::to_string(1.0 / factor)}, scratch);
}

void writeOgg(const Clip& clip, const fs::path& out, const fs::path& scratch, int quality) {
  if (clip.samples.empty()) throw std::runtime_error("refusing to write an empty sound " + out.string());
  const fs::path in = scratch.string() + ".enc";
  writeRaw(clip, in);
  // Encoded under the partial name and renamed when whole, like every other output: a run stopped
  // mid-encoding leaves no cut-off sound that looks newer than its inputs.
  const fs::path partial = partialFor(out);
  std::vector<std::string> argv{"sox", "-R", "-V1"};
  for (auto& arg : rawFormat(clip)) argv.push_back(arg);
  argv.push_back(in.string());
  // The format is named outright, so it does not hang on the extension of the partial name.
  argv.insert(argv.end(), {"-C", std::to_string(quality), "-t", "ogg", partial.string()});
  run(argv);
  fs::rename(partial, out);
  fs::remove(in);
}

fs::path scratchFor(const Pack& pack, const std::string& name, const std::string& extension) {
  std::string flat;
  // Flattens the name into one file name: "Sounds/effects/wiggle" becomes "Sounds_effects_wiggle".
  // Names that differ only in these characters would share a scratch file.
  for (char c : name) flat += (c == '/' || c == '\\' || c == ' ') ? '_' : c;
  return pack.work / "sounds" / (flat + extension);
}

}  // namespace bookmaker
