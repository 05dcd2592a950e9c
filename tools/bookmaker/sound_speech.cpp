#include "sound_speech.hpp"

#include <espeak-ng/speak_lib.h>

#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

namespace bookmaker {
namespace {

// ---- the speaking child: one utterance per process -------------------------------------------

// The synthesiser reports through a callback that carries no context; the child speaks a single
// utterance, so process-wide collectors are all it needs.
std::vector<short> g_samples;
std::vector<std::pair<std::string, std::size_t>> g_marks;

int collect(short* wav, int count, espeak_EVENT* events) {
  if (wav && count > 0) g_samples.insert(g_samples.end(), wav, wav + count);
  for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e)
    if (e->type == espeakEVENT_MARK && e->id.name)
      g_marks.emplace_back(e->id.name, static_cast<std::size_t>(e->sample));
  return 0;
}

// Speaks `text` with the reading voice into g_samples and g_marks; returns the sample rate.
int speakHere(const std::string& text) {
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) throw std::runtime_error("the speech synthesiser did not start (is espeak-ng-data installed?)");
  if (espeak_SetVoiceByName(kReadingVoice.voice) != EE_OK)
    throw std::runtime_error(std::string("speech voice missing: ") + kReadingVoice.voice);
  espeak_SetParameter(espeakRATE, kReadingVoice.wordsPerMinute, 0);
  espeak_SetParameter(espeakPITCH, kReadingVoice.pitch, 0);
  espeak_SetParameter(espeakRANGE, kReadingVoice.range, 0);
  espeak_SetSynthCallback(collect);
  const unsigned flags = espeakCHARS_UTF8 | espeakSSML | espeakPHONEMES;
  if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, nullptr) != EE_OK ||
      espeak_Synchronize() != EE_OK)
    throw std::runtime_error("speech synthesis failed for: " + text);
  espeak_Terminate();
  return rate;
}

// ---- the parent's side -------------------------------------------------------------------------

struct Utterance {
  Clip clip;
  std::map<std::string, std::size_t> marks;  // SSML mark name -> first sample after it
};

// Speaks `text` in a fresh child bookmaker and takes in what it wrote.
Utterance synthesise(const Speaker& speaker, const std::string& text) {
  const fs::path samples = speaker.scratch.string() + ".voice.f32";
  const fs::path places = speaker.scratch.string() + ".voice.places";
  makeParent(samples);
  run({speaker.program.string(), "--speak", text, samples.string(), places.string()});
  Utterance utterance;
  int rate = 0;
  {
    std::ifstream in(places);
    std::string name;
    std::size_t value = 0;
    while (in >> name >> value) {
      if (name == "rate") rate = static_cast<int>(value);
      else utterance.marks[name] = value;
    }
  }
  fs::remove(places);
  if (rate <= 0) throw std::runtime_error("the speaking child left no sample rate for: " + text);
  utterance.clip = takeRawFile(samples, rate, 1);
  return utterance;
}

// Book text goes into SSML, so the markup characters are escaped.
std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// Words the synthesiser says wrongly on their own. The article "a" alone comes out as the letter
// name "ay"; a beginning reader taps it in a sentence, where it is the schwa "uh".
const char* saidAlone(const std::string& word) {
  if (word == "a" || word == "A") return "[['@]]";
  return nullptr;
}

bool endsClause(const std::string& word) {
  return !word.empty() && (word.back() == '.' || word.back() == '!' || word.back() == '?');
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

// Letter names as the American voice says them.
const char* letterNamePhonemes(char letter) {
  static const char* const names[26] = {
      "'eI", "b'i:", "s'i:", "d'i:", "'i:", "'Ef", "dZ'i:", "'eItS", "'aI", "dZ'eI", "k'eI", "'El", "'Em",
      "'En", "'oU", "p'i:", "kj'u:", "'A@", "'Es", "t'i:", "j'u:", "v'i:", "d'Vb@Lj,u:", "'Eks", "w'aI", "z'i:"};
  const int index = std::tolower(static_cast<unsigned char>(letter)) - 'a';
  if (index < 0 || index >= 26) throw std::runtime_error(std::string("no letter name for '") + letter + "'");
  return names[index];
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
    for (const auto& [name, sample] : g_marks) places << name << " " << sample << "\n";
    out.close();
    places.close();
    if (!out || !places) throw std::runtime_error("cannot write " + args[1] + " or " + args[2]);
  } catch (const std::exception& e) {
    std::cerr << "bookmaker --speak: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

Clip speakWord(const Speaker& speaker, const std::string& text) {
  if (const char* phonemes = saidAlone(text)) return trimSilence(synthesise(speaker, phonemes).clip);
  return trimSilence(synthesise(speaker, "<speak>" + escape(text) + "</speak>").clip);
}

std::vector<Clip> speakSentence(const Speaker& speaker, const std::vector<std::string>& words) {
  // A short break after every word keeps the words apart without turning each into a sentence
  // of its own; the marks tell where each word's stretch of the utterance begins.
  std::string ssml = "<speak>";
  for (std::size_t i = 0; i < words.size(); ++i) {
    ssml += "<mark name=\"w" + std::to_string(i) + "\"/>" + escape(words[i]);
    if (i + 1 == words.size() && !endsClause(words[i])) ssml += ".";
    if (i + 1 < words.size()) ssml += " <break time=\"60ms\"/> ";
  }
  ssml += "</speak>";
  const Utterance spoken = synthesise(speaker, ssml);
  const Clip& utterance = spoken.clip;
  const auto& marks = spoken.marks;

  // Each word is cut from its mark to the next one, starting a little before its audible onset:
  // the stretch after a mark can open with the end of the previous word ringing over the cut
  // or with the voice's faint echo of it, and a word placed by that would sound late.
  const auto lead = static_cast<std::size_t>(kWordLeadInSeconds * utterance.rate);
  std::vector<Clip> clips;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto from = marks.find("w" + std::to_string(i));
    if (from == marks.end()) throw std::runtime_error("the synthesiser lost the place of word " + words[i]);
    const auto to = i + 1 < words.size() ? marks.find("w" + std::to_string(i + 1)) : marks.end();
    const std::size_t end = to == marks.end() ? utterance.frames() : std::min(utterance.frames(), to->second);
    if (from->second >= end) throw std::runtime_error("no sound for word " + words[i]);
    const std::size_t onset = audibleOnset(utterance, from->second, end);
    const std::size_t start = std::max(from->second, onset - std::min(onset, lead));
    Clip word{utterance.rate, 1, {}};
    word.samples.assign(utterance.samples.begin() + static_cast<std::ptrdiff_t>(start),
                        utterance.samples.begin() + static_cast<std::ptrdiff_t>(end));
    clips.push_back(trimSilence(word));
    if (clips.back().samples.empty()) throw std::runtime_error("no sound for word " + words[i]);
  }
  return clips;
}

Clip phonicsSound(const Speaker& speaker, char letter) {
  const PhonicsRecipe recipe = phonicsRecipe(letter);
  Clip clip = trimSilence(synthesise(speaker, recipe.phonemes).clip, -45.0, 4.0);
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

Clip letterName(const Speaker& speaker, char letter, bool final) {
  // A comma gives the leading-on fall-rise of a letter in the middle of spelling; a full stop
  // the falling close.
  const std::string text = std::string("[[") + letterNamePhonemes(letter) + "]]" + (final ? "." : ",");
  return trimSilence(synthesise(speaker, text).clip);
}

}  // namespace bookmaker
