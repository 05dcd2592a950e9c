/*
 * Speaks a text by writing a Scheme script beside the scratch stem, running festival on it in
 * batch mode and reading back what the script saved: a wave and a list of word times. The list is
 * parsed before the wave, because its first line carries the sample rate that readAudio() is
 * given.
 */
#include "sound_voice.hpp"

#include <fstream>
#include <stdexcept>

namespace bookmaker {
namespace {

// Text and paths go into a Scheme string literal, so its two special characters are escaped.
std::string schemeString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // A text of say "hi" becomes say \"hi\", so a quote cannot end the literal early.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

VoiceUtterance speakWithVoice(const std::string& text, const fs::path& scratch, double speed) {
  const fs::path script = scratch.string() + ".voice.scm";
  const fs::path wave = scratch.string() + ".voice.wav";
  const fs::path places = scratch.string() + ".voice.words";
  makeParent(script);
  {
    std::ofstream out(script, std::ios::trunc);
    // Order matters: the voice comes first, then its engine parameters gain the rate, and both
    // must be set before utt.synth runs.
    out << "(" << kReadingVoice.festivalVoice << ")\n"
        << "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" " << speed << "))))\n"
        << "(set! utt (utt.synth (Utterance Text " << schemeString(text) << ")))\n"
        << "(utt.save.wave utt " << schemeString(wave.string()) << " 'riff)\n"
        << "(set! fd (fopen " << schemeString(places.string()) << " \"w\"))\n"
        << "(format fd \"rate %d\\n\" (cadr (assoc 'sample_rate (wave.info (utt.wave utt)))))\n"
        << "(mapcar (lambda (w) (format fd \"%s %f %f\\n\" (item.name w) (item.feat w \"word_start\")"
           " (item.feat w \"word_end\"))) (utt.relation.items utt 'Word))\n"
        << "(fclose fd)\n";
    if (!out) throw std::runtime_error("cannot write " + script.string());
  }
  run({"festival", "--batch", script.string()});

  VoiceUtterance utterance;
  int rate = 0;
  {
    std::ifstream in(places);
    std::string key;
    in >> key >> rate;
    // A missing or empty list also ends here, since the failed read leaves the key empty.
    if (key != "rate" || rate <= 0) throw std::runtime_error("festival reported no sample rate for: " + text);
    // Reused for each line, as push_back stores a copy; reading stops at the first line that does
    // not parse.
    SpokenWord word;
    while (in >> word.name >> word.start >> word.end) utterance.words.push_back(word);
  }
  utterance.clip = readAudio(wave, rate, 1, scratch.string() + ".voice.f32");
  fs::remove(script);
  fs::remove(wave);
  fs::remove(places);
  return utterance;
}

}  // namespace bookmaker
