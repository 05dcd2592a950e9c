// The pack's sounds as the app reaches them: every path the app can build from the book's tables
// loads through the app's own resource loader and decodes to sound, and each sentence recording
// starts its words where the page's timing table lights them.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/book.hpp"
#include "platform/media/media_resources.hpp"
#include "platform/media/mixer.hpp"
#include "content/book_rules.hpp"

namespace {

namespace book = lumora::content;
using lumora::media::MediaResources;
using lumora::media::MixClip;

constexpr double kOnsetTolerance = 0.030;

// ---- the paths the app builds ----------------------------------------------------------------

using lumora::content::strippedWord;

// `words` is called with a tapped sentence word (stripped) and with an entry's word.
std::set<std::string> wordPaths() {
  std::set<std::string> paths;
  for (const auto& sentence : book::kGamesceneText)
    for (auto cell : sentence)
      if (!cell.empty()) paths.insert("Sounds/words/" + strippedWord(cell));
  for (const auto& scene : book::kGamescenePoints)
    for (const auto& entry : scene)
      if (!entry[0].empty()) paths.insert("Sounds/words/" + std::string(entry[0]));
  return paths;
}

// `Phonemes` gets one character of an entry's word as stored, or a distractor: any small letter.
std::set<std::string> letters() {
  std::set<std::string> all;
  for (char c = 'a'; c <= 'z'; ++c) all.insert(std::string(1, c));
  for (const auto& scene : book::kGamescenePoints)
    for (const auto& entry : scene)
      for (char c : entry[0]) all.insert(std::string(1, c));
  return all;
}

std::set<std::string> letterPaths() {
  std::set<std::string> paths;
  for (const auto& letter : letters()) {
    paths.insert("Sounds/phonemes/" + letter);
    paths.insert("Sounds/Letters/" + letter + "-other");
    paths.insert("Sounds/Letters/" + letter + "-final");
  }
  return paths;
}

std::set<std::string> otherPaths() {
  std::set<std::string> paths{"Sounds/background_music", "Sounds/Effects/advanceGame", "Sounds/Effects/buttonClick"};
  for (const char* effect : {"jumpToSpelling", "tileMatch", "tileDropped", "tileMismatch", "jumpFromSpelling",
                             "colorScene", "wiggle", "slide_whistle_up_02", "enterNextScene",
                             "playful_reveal_sweep_01"})
    paths.insert(std::string("Sounds/effects/") + effect);
  for (auto key : book::kThumbnailArray) paths.insert("Sounds/phrases/" + std::string(key));
  return paths;
}

// ---- decoded sound -----------------------------------------------------------------------------

struct Samples {
  int rate = 0;
  std::vector<float> mono;
  double seconds() const { return static_cast<double>(mono.size()) / rate; }
};

Samples decode(const MixClip& clip) {
  const auto format = lumora::media::mixerFormat();
  Samples out;
  if (!format) return out;
  out.rate = format->frequency;
  const Mix_Chunk* chunk = clip.chunk();
  const int channels = format->channels;
  auto sampleAt = [&](std::size_t i) -> float {
    if (format->format == AUDIO_F32SYS) {
      float v;
      std::memcpy(&v, chunk->abuf + i * 4, 4);
      return v;
    }
    std::int16_t v;
    std::memcpy(&v, chunk->abuf + i * 2, 2);
    return static_cast<float>(v) / 32768.0f;
  };
  const std::size_t bytesPerSample = format->format == AUDIO_F32SYS ? 4 : 2;
  const std::size_t frames = chunk->alen / (bytesPerSample * static_cast<std::size_t>(channels));
  out.mono.resize(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += sampleAt(f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c));
    out.mono[f] = sum / static_cast<float>(channels);
  }
  return out;
}

double toDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -120; }

// Short-time level in dB, one value per `frameSeconds`.
std::vector<double> envelope(const Samples& s, double frameSeconds) {
  const auto frame = static_cast<std::size_t>(s.rate * frameSeconds);
  std::vector<double> levels;
  for (std::size_t start = 0; start + frame <= s.mono.size(); start += frame) {
    double sum = 0;
    for (std::size_t i = start; i < start + frame; ++i) sum += s.mono[i] * s.mono[i];
    levels.push_back(toDb(std::sqrt(sum / static_cast<double>(frame))));
  }
  return levels;
}

double peakDb(const Samples& s) {
  float peak = 0;
  for (float v : s.mono) peak = std::max(peak, std::fabs(v));
  return toDb(peak);
}

// RMS over the frames within 40 dB of the loudest: how loud the clip sounds, pauses left out.
double soundingDb(const Samples& s) {
  const auto levels = envelope(s, 0.02);
  if (levels.empty()) return -120;
  const double loudest = *std::max_element(levels.begin(), levels.end());
  double power = 0;
  int n = 0;
  for (double l : levels)
    if (l >= loudest - 40) {
      power += std::pow(10.0, l / 10);
      ++n;
    }
  return 10 * std::log10(power / n);
}

constexpr double kFrame = 0.005;

// Onsets: the first 5 ms frame above the threshold (35 dB under the loudest frame) after at
// least 30 ms below it. The start of the recording counts as quiet.
std::vector<double> onsets(const Samples& s) {
  const auto levels = envelope(s, kFrame);
  const double threshold = *std::max_element(levels.begin(), levels.end()) - 35;
  std::vector<double> found;
  int quietFrames = 1000;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i] < threshold) {
      ++quietFrames;
      continue;
    }
    if (quietFrames * kFrame >= 0.030) found.push_back(static_cast<double>(i) * kFrame);
    quietFrames = 0;
  }
  return found;
}

// End of the last frame above the onset threshold.
double soundEnd(const Samples& s) {
  const auto levels = envelope(s, kFrame);
  const double threshold = *std::max_element(levels.begin(), levels.end()) - 35;
  for (std::size_t i = levels.size(); i-- > 0;)
    if (levels[i] >= threshold) return static_cast<double>(i + 1) * kFrame;
  return 0;
}

// Share of the 1000..3200 Hz power that lies in 1800..3200 Hz over [from, to) of the clip (as
// fractions of its length): where a vowel's second formant sits, with the first formant's band
// left out so a voice with a strong first formant does not drown it. Closing on the "ee" glide
// the name "ay" has far more of it than the schwa "uh".
double upperFormantShare(const Samples& s, double from, double to) {
  const auto first = static_cast<std::size_t>(from * static_cast<double>(s.mono.size()));
  const auto last = static_cast<std::size_t>(to * static_cast<double>(s.mono.size()));
  const double pi = std::acos(-1.0);
  double upper = 0, all = 0;
  for (double hz = 1000; hz < 3200; hz += 25) {
    double re = 0, im = 0;
    for (std::size_t i = first; i < last; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2 * pi * static_cast<double>(i - first) / static_cast<double>(last - first));
      const double phase = 2 * pi * hz * static_cast<double>(i) / s.rate;
      re += s.mono[i] * window * std::cos(phase);
      im += s.mono[i] * window * std::sin(phase);
    }
    const double power = re * re + im * im;
    all += power;
    if (hz >= 1800) upper += power;
  }
  return all > 0 ? upper / all : 0;
}

// ---- the fixture -------------------------------------------------------------------------------

class SoundPackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(lumora::media::openMixer(true));
  }

  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(LUMORA_ASSETS_DIR) / "Sounds"))
      GTEST_SKIP() << "no content pack built at " << LUMORA_ASSETS_DIR;
  }

  Samples load(const std::string& path) {
    const auto* clip = dynamic_cast<const MixClip*>(resources.clip(path));
    if (!clip) return {};
    return decode(*clip);
  }

  MediaResources resources{LUMORA_ASSETS_DIR};
};

TEST_F(SoundPackTest, EveryPathTheAppBuildsLoadsAndSounds) {
  std::set<std::string> all = wordPaths();
  all.merge(letterPaths());
  all.merge(otherPaths());
  for (const auto& path : all) {
    const Samples s = load(path);
    ASSERT_GT(s.rate, 0) << path << " is missing or does not decode";
    EXPECT_GT(s.seconds(), 0.05) << path;
    EXPECT_GT(peakDb(s), -20.0) << path << " is (nearly) silent";
    EXPECT_LT(peakDb(s), -0.1) << path << " clips";
  }
  EXPECT_TRUE(resources.missing().empty());
}

// The app streams the music: opened that way it lasts exactly as long as decoded whole.
TEST_F(SoundPackTest, TheMusicStreamsForAsLongAsItPlaysWhole) {
  const lumora::AudioClip* streamed = resources.music("Sounds/background_music");
  ASSERT_NE(dynamic_cast<const lumora::media::StreamedClip*>(streamed), nullptr);
  const Samples whole = load("Sounds/background_music");
  ASSERT_GT(whole.rate, 0);
  EXPECT_GT(whole.seconds(), 20.0);
  EXPECT_NEAR(streamed->length(), whole.seconds(), 0.01);
}

TEST_F(SoundPackTest, SpeechIsEvenlyLoudAndShort) {
  std::set<std::string> speech = wordPaths();
  speech.merge(letterPaths());
  for (const auto& path : speech) {
    const Samples s = load(path);
    ASSERT_GT(s.rate, 0) << path;
    // Normalised to one level (hisses like "s" a few dB under it), or as near as the peak
    // ceiling lets a short burst ("c", "t") come; the synthesiser's own levels differ by 40 dB.
    if (peakDb(s) < -1.5)
      EXPECT_NEAR(soundingDb(s), -18.0, 5.0) << path;
    else
      EXPECT_LT(soundingDb(s), -15.0) << path;
    EXPECT_LT(s.seconds(), 1.6) << path;
    // Trimmed: the sound starts at once.
    ASSERT_FALSE(onsets(s).empty()) << path;
    EXPECT_LT(onsets(s).front(), 0.03) << path;
  }
}

TEST_F(SoundPackTest, LetterSoundsAreSoundsNotNames) {
  // The phonics "b" is a clipped /b/, far shorter than the name "bee"; "m" is a held hum.
  for (const char* letter : {"b", "c", "d", "g", "k", "p", "t"}) {
    const Samples sound = load(std::string("Sounds/phonemes/") + letter);
    const Samples name = load(std::string("Sounds/Letters/") + letter + "-final");
    ASSERT_GT(sound.rate, 0);
    ASSERT_GT(name.rate, 0);
    EXPECT_LT(sound.seconds(), 0.6 * name.seconds()) << letter;
  }
}

TEST_F(SoundPackTest, TheArticleIsSaidAsInASentenceNotAsTheLetterName) {
  // "A pup and a hen hid.": the tapped word "a" is the schwa "uh", not the letter's name "ay".
  const Samples word = load("Sounds/words/a");
  const Samples name = load("Sounds/Letters/a-final");
  ASSERT_GT(word.rate, 0);
  ASSERT_GT(name.rate, 0);
  EXPECT_LT(upperFormantShare(word, 0.5, 0.8), 0.6 * upperFormantShare(name, 0.5, 0.8));
}

TEST_F(SoundPackTest, MusicIsAQuietLoopThatJoinsEndToStart) {
  const Samples music = load("Sounds/background_music");
  ASSERT_GT(music.rate, 0);
  EXPECT_GE(music.seconds(), 30.0);
  EXPECT_LE(music.seconds(), 60.0);
  const Samples word = load("Sounds/words/cat");
  ASSERT_GT(word.rate, 0);
  EXPECT_LT(soundingDb(music), soundingDb(word) - 8.0) << "the music must stay under speech";
  // No fade-out or fade-in at the seam, and the wave runs on across it without a jump.
  const auto levels = envelope(music, 0.25);
  ASSERT_GE(levels.size(), 2u);
  EXPECT_GT(levels.front(), soundingDb(music) - 10.0);
  EXPECT_GT(levels.back(), soundingDb(music) - 10.0);
  float largestStep = 0;
  for (std::size_t i = 1; i < music.mono.size(); ++i)
    largestStep = std::max(largestStep, std::fabs(music.mono[i] - music.mono[i - 1]));
  EXPECT_LE(std::fabs(music.mono.front() - music.mono.back()), largestStep);
}

TEST_F(SoundPackTest, EffectsAreShort) {
  for (const auto& path : otherPaths()) {
    if (path.find("ffects/") == std::string::npos) continue;
    const Samples s = load(path);
    ASSERT_GT(s.rate, 0) << path;
    EXPECT_LT(s.seconds(), 2.0) << path;
  }
  const Samples click = load("Sounds/Effects/buttonClick");
  EXPECT_LT(click.seconds(), 0.2);
}

TEST_F(SoundPackTest, PhraseWordsStartAtTheTimingTable) {
  for (std::size_t scene = 0; scene < book::kThumbnailArray.size(); ++scene) {
    const std::string path = "Sounds/phrases/" + std::string(book::kThumbnailArray[scene]);
    SCOPED_TRACE(path);
    const Samples s = load(path);
    ASSERT_GT(s.rate, 0);
    const auto& cells = book::kGamesceneText[scene];
    const auto& times = book::kGamesceneTextAudio[scene];
    std::size_t words = 0;
    while (words < cells.size() && !cells[words].empty()) ++words;
    const double end = times[words];

    const std::vector<double> found = onsets(s);
    ASSERT_FALSE(found.empty());
    EXPECT_NEAR(found.front(), times[0], kOnsetTolerance) << "nothing may sound before the first word";
    for (std::size_t k = 0; k < words; ++k) {
      const auto nearest = std::min_element(found.begin(), found.end(), [&](double a, double b) {
        return std::fabs(a - times[k]) < std::fabs(b - times[k]);
      });
      EXPECT_NEAR(*nearest, times[k], kOnsetTolerance) << "word " << k << " \"" << cells[k] << "\"";
    }
    // The reading ends at the table's end, and the clip plays on past it so the page sees it end.
    EXPECT_NEAR(soundEnd(s), end, 0.06);
    EXPECT_GT(s.seconds(), end + 0.1);
    EXPECT_NEAR(soundingDb(s), -18.0, 3.0);
  }
}

}  // namespace
