#include "sound_phonics.hpp"

#include <espeak-ng/speak_lib.h>

#include <cctype>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace bookmaker {
namespace {

// ---- the speaking child: one utterance per process -------------------------------------------

// The synthesiser reports through a callback that carries no context; the child speaks a single
// utterance, so a process-wide collector is all it needs.
std::vector<short> g_samples;

int collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0) g_samples.insert(g_samples.end(), wav, wav + count);
  return 0;
}

// Speaks `text` with the letter-sound voice into g_samples; returns the sample rate.
int speakHere(const std::string& text) {
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) throw std::runtime_error("the speech synthesiser did not start (is espeak-ng-data installed?)");
  if (espeak_SetVoiceByName(kLetterSoundVoice.voice) != EE_OK)
    throw std::runtime_error(std::string("speech voice missing: ") + kLetterSoundVoice.voice);
  espeak_SetParameter(espeakRATE, kLetterSoundVoice.wordsPerMinute, 0);
  espeak_SetParameter(espeakPITCH, kLetterSoundVoice.pitch, 0);
  espeak_SetParameter(espeakRANGE, kLetterSoundVoice.range, 0);
  espeak_SetSynthCallback(collect);
  const unsigned flags = espeakCHARS_UTF8 | espeakPHONEMES;
  if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, nullptr) != EE_OK ||
      espeak_Synchronize() != EE_OK)
    throw std::runtime_error("speech synthesis failed for: " + text);
  espeak_Terminate();
  return rate;
}

// ---- the parent's side -------------------------------------------------------------------------

// Speaks `text` in a fresh child bookmaker and takes in what it wrote.
Clip synthesise(const Speaker& speaker, const std::string& text) {
  const fs::path samples = speaker.scratch.string() + ".voice.f32";
  const fs::path places = speaker.scratch.string() + ".voice.places";
  makeParent(samples);
  run({speaker.program.string(), "--speak", text, samples.string(), places.string()});
  int rate = 0;
  {
    std::ifstream in(places);
    std::string name;
    in >> name >> rate;
    if (name != "rate") rate = 0;
  }
  fs::remove(places);
  if (rate <= 0) throw std::runtime_error("the speaking child left no sample rate for: " + text);
  return takeRawFile(samples, rate, 1);
}

// How each letter is sounded for phonics. Held consonants repeat the phoneme so the synthesiser
// sustains it, and are drawn out to kHeldSeconds where it still stops short; voiced stops and
// glides need a vowel to sound at all, so they get a reduced vowel cut short (`keep` seconds from
// the onset, the last kVowelFadeMs of it fading), which leaves a quiet trace of a schwa.
struct PhonicsRecipe {
  const char* phonemes;
  double keep = 0;    // 0: the whole sound
  bool held = false;  // a continuant: lasts at least kHeldSeconds
};

constexpr double kHeldSeconds = 0.36;
constexpr double kVowelFadeMs = 40.0;

PhonicsRecipe phonicsRecipe(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'a': return {"[['a]]", 0};       // cat
    case 'b': return {"[[b@]]", 0.085};
    case 'c': return {"[[k]]", 0};
    case 'd': return {"[[d@]]", 0.085};
    case 'e': return {"[['E]]", 0};       // bed
    case 'f': return {"[[ffff]]", 0, true};
    case 'g': return {"[[g@]]", 0.095};
    case 'h': return {"[[hh]]", 0};
    case 'i': return {"[['I]]", 0};       // pig
    case 'j': return {"[[dZ@]]", 0.19};
    case 'k': return {"[[k]]", 0};
    case 'l': return {"[[llll]]", 0, true};
    case 'm': return {"[[mmmm]]", 0, true};
    case 'n': return {"[[nnnnnnnn]]", 0, true};
    case 'o': return {"[['0]]", 0};       // hot
    case 'p': return {"[[p]]", 0};
    case 'q': return {"[[kw@]]", 0.21};
    case 'r': return {"[[3:]]", 0.38, true};
    case 's': return {"[[sss]]", 0, true};
    case 't': return {"[[t]]", 0};
    case 'u': return {"[['V]]", 0};       // cup
    case 'v': return {"[[vvvv]]", 0, true};
    case 'w': return {"[[w@]]", 0.17};
    case 'x': return {"[[ks]]", 0};
    case 'y': return {"[[j@]]", 0.17};
    case 'z': return {"[[zzzz]]", 0, true};
    default: throw std::runtime_error(std::string("no phonics sound for '") + letter + "'");
  }
}

}  // namespace

int speakCommand(const std::vector<std::string>& args) {
  if (args.size() != 3) {
    std::cerr << "usage: bookmaker --speak TEXT SAMPLES PLACES\n";
    return 2;
  }
  try {
    const int rate = speakHere(args[0]);
    std::vector<float> samples;
    samples.reserve(g_samples.size());
    for (short s : g_samples) samples.push_back(static_cast<float>(s) / 32768.0f);
    std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    std::ofstream places(args[2], std::ios::trunc);
    places << "rate " << rate << "\n";
    out.close();
    places.close();
    if (!out || !places) throw std::runtime_error("cannot write " + args[1] + " or " + args[2]);
  } catch (const std::exception& e) {
    std::cerr << "bookmaker --speak: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

Clip phonicsSound(const Speaker& speaker, char letter) {
  const PhonicsRecipe recipe = phonicsRecipe(letter);
  Clip clip = trimSilence(synthesise(speaker, recipe.phonemes), -45.0, 4.0);
  if (recipe.keep > 0) truncate(clip, recipe.keep, kVowelFadeMs);
  if (recipe.held && clip.seconds() < kHeldSeconds)
    clip = stretch(clip, kHeldSeconds / clip.seconds(), speaker.scratch.string() + ".held");
  fadeEdges(clip, 3.0, 15.0);
  return clip;
}

double phonicsLevelDb(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'f': case 's': case 'h': case 'x': return kSpeechLevelDb - 4.0;
    case 'v': case 'z': return kSpeechLevelDb - 2.0;
    default: return kSpeechLevelDb;
  }
}

}  // namespace bookmaker
