#include "sound_effects.hpp"

#include "sound_tones.hpp"

namespace bookmaker {
namespace {

// Notes used by the effects (MIDI numbers).
constexpr int kC5 = 72, kE5 = 76, kG5 = 79, kA5 = 81, kC6 = 84, kD6 = 86, kE6 = 88, kG6 = 91, kA6 = 93, kC7 = 96;
constexpr int kG4 = 67, kE4 = 64, kD5 = 74;

std::string secs(double s) { return std::to_string(s); }

Clip silence(double seconds) {
  Clip clip{kEffectRate, 1, {}};
  clip.samples.assign(static_cast<std::size_t>(seconds * kEffectRate), 0.0f);
  return clip;
}

// A page turning: a breathy swish of filtered noise that swells and dies, with a soft paper flap.
Clip pageTurn(const fs::path& scratch) {
  Clip out = tone(scratch, 0.42, {"pinknoise"},
                  {"highpass", "900", "lowpass", "6000", "tremolo", "9", "35", "fade", "q", "0.12", "0.42", "0.26"});
  scale(out, 0.8);
  mixInto(out, tone(scratch, 0.09, {"brownnoise"}, {"lowpass", "900", "fade", "q", "0.01", "0.09", "0.07"}), 0.30, 0.6);
  return out;
}

// A button press: a tiny rounded pop, a sine that drops in pitch in a few hundredths of a second.
Clip buttonClick(const fs::path& scratch) {
  Clip out = tone(scratch, 0.09, {"sine", "1400/380"}, {"fade", "q", "0.002", "0.09", "0.075"});
  mixInto(out, tone(scratch, 0.012, {"whitenoise"}, {"highpass", "3000", "fade", "q", "0.001", "0.012", "0.01"}), 0, 0.15);
  return out;
}

// Opening the spelling activity: a springy upward whoop.
Clip jumpToSpelling(const fs::path& scratch) {
  Clip out = tone(scratch, 0.32, {"sine", "330/990"}, {"fade", "q", "0.02", "0.32", "0.12"});
  mixInto(out, tone(scratch, 0.32, {"sine", "660/1980"}, {"fade", "q", "0.02", "0.32", "0.12"}), 0, 0.18);
  mixInto(out, bell(scratch, noteHz(kG6), 0.35), 0.24, 0.35);
  return out;
}

// A tile lands in its well: a bright two-note chime, up a major third.
Clip tileMatch(const fs::path& scratch) {
  Clip out = bell(scratch, noteHz(kC6), 0.5);
  mixInto(out, bell(scratch, noteHz(kE6), 0.55), 0.08);
  return out;
}

// A tile dropped in the open: a soft low "bloop".
Clip tileDropped(const fs::path& scratch) {
  Clip out = tone(scratch, 0.16, {"sine", "300/150"}, {"fade", "q", "0.005", "0.16", "0.12"});
  mixInto(out, tone(scratch, 0.16, {"sine", "600/300"}, {"fade", "q", "0.005", "0.16", "0.12"}), 0, 0.12);
  return out;
}

// A tile over the wrong well: a gentle "uh-oh", two soft falling notes.
Clip tileMismatch(const fs::path& scratch) {
  auto soft = [&](int midi, double seconds) {
    return tone(scratch, seconds, {"triangle", hzText(noteHz(midi))},
                {"lowpass", "1800", "fade", "q", "0.02", secs(seconds), secs(seconds * 0.6)});
  };
  Clip out = soft(kG4, 0.16);
  mixInto(out, soft(kE4, 0.26), 0.17);
  return out;
}

// The spelled picture flies back to the page: a falling "wheee".
Clip jumpFromSpelling(const fs::path& scratch) {
  Clip out = tone(scratch, 0.45, {"sine", "1200/380"}, {"fade", "q", "0.03", "0.45", "0.2"});
  mixInto(out, tone(scratch, 0.45, {"pinknoise"}, {"bandpass", "2500", "2.0q", "fade", "q", "0.1", "0.45", "0.3"}), 0, 0.25);
  return out;
}

// The scene turns to colour: a sparkling run of bells up the major chord.
Clip colorScene(const fs::path& scratch) {
  Clip out = silence(0.1);
  const int notes[] = {kC6, kE6, kG6, kC7, kE6, kG6, kC7};
  for (int i = 0; i < 7; ++i) mixInto(out, bell(scratch, noteHz(notes[i]), 0.8), i * 0.07, i < 4 ? 0.7 : 0.35);
  return out;
}

// An idle hint: a quick wobble, up-down-up-down like a shaking toy.
Clip wiggle(const fs::path& scratch) {
  Clip out = silence(0.05);
  for (int i = 0; i < 4; ++i) {
    const char* sweep = i % 2 == 0 ? "520/760" : "760/520";
    mixInto(out, tone(scratch, 0.11, {"sine", sweep}, {"fade", "q", "0.015", "0.11", "0.03"}), i * 0.1);
  }
  return out;
}

// A level starts: a slide whistle gliding up, flute-like, with a little breath and vibrato.
Clip slideWhistleUp(const fs::path& scratch) {
  Clip out = tone(scratch, 0.75, {"sine", "420/1500"}, {"tremolo", "7", "25", "fade", "q", "0.06", "0.75", "0.15"});
  mixInto(out, tone(scratch, 0.75, {"pinknoise"}, {"bandpass", "1800", "1.0q", "fade", "q", "0.06", "0.75", "0.2"}), 0, 0.06);
  return out;
}

// The scene's completion begins: a cheerful plucked "ta-da" of three rising notes.
Clip enterNextScene(const fs::path& scratch) {
  Clip out = pluck(scratch, noteHz(kC5), 0.6);
  mixInto(out, pluck(scratch, noteHz(kE5), 0.6), 0.11);
  mixInto(out, pluck(scratch, noteHz(kG5), 0.9), 0.22);
  mixInto(out, bell(scratch, noteHz(kC6), 0.9), 0.22, 0.45);
  return out;
}

// The level-end screen opens: a playful harp sweep up a pentatonic scale over a soft whoosh.
Clip playfulRevealSweep(const fs::path& scratch) {
  Clip out = tone(scratch, 1.1, {"pinknoise"}, {"highpass", "1500", "lowpass", "7000", "fade", "q", "0.5", "1.1", "0.5"});
  scale(out, 0.12);
  const int run[] = {kC5, kD5, kE5, kG5, kA5, kC6, kD6, kE6, kG6, kA6, kC7};
  for (int i = 0; i < 11; ++i) mixInto(out, pluck(scratch, noteHz(run[i]), 0.7), 0.05 + i * 0.055, 0.55);
  mixInto(out, bell(scratch, noteHz(kC7), 1.0), 0.05 + 11 * 0.055, 0.4);
  return out;
}

}  // namespace

const std::vector<EffectSound>& effectSounds() {
  static const std::vector<EffectSound> sounds{
      {"Sounds/Effects/advanceGame", pageTurn},
      {"Sounds/Effects/buttonClick", buttonClick},
      {"Sounds/effects/jumpToSpelling", jumpToSpelling},
      {"Sounds/effects/tileMatch", tileMatch},
      {"Sounds/effects/tileDropped", tileDropped},
      {"Sounds/effects/tileMismatch", tileMismatch},
      {"Sounds/effects/jumpFromSpelling", jumpFromSpelling},
      {"Sounds/effects/colorScene", colorScene},
      {"Sounds/effects/wiggle", wiggle},
      {"Sounds/effects/slide_whistle_up_02", slideWhistleUp},
      {"Sounds/effects/enterNextScene", enterNextScene},
      {"Sounds/effects/playful_reveal_sweep_01", playfulRevealSweep},
  };
  return sounds;
}

}  // namespace bookmaker
