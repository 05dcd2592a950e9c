// Everything under Sounds/: the music, the effects, a clip for every word the app can say, the
// phonics sound and both spoken names of every letter it can sound, and each scene's sentence.
// The word and letter lists come from the book's tables, exactly as the app builds the paths:
// a tapped sentence word is the cell with "'", ",", " " and "." removed; a found object is the
// entry's word; a letter is one character of an entry's word, or any small letter a distractor
// tile can show. Resource look-up ignores letter case, so "The" and "the", or "S" and "s", share
// one file.
#include <algorithm>
#include <cctype>
#include <map>

#include "common.hpp"
#include "content/book.hpp"
#include "sound_effects.hpp"
#include "sound_phrases.hpp"
#include "sound_speech.hpp"
#include "content/book_rules.hpp"

namespace bookmaker {
namespace {

namespace book = lumora::content;

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

using lumora::content::strippedWord;

// Every string the app passes to `words`, one per letter-case-insensitive name; the small-letter
// spelling is kept where the book has one ("the" rather than "The").
std::vector<std::string> bookWords() {
  std::map<std::string, std::string> byKey;
  auto add = [&](const std::string& word) {
    if (word.empty()) return;
    auto [it, added] = byKey.emplace(lowerCase(word), word);
    if (!added && word == lowerCase(word)) it->second = word;
  };
  for (const auto& sentence : book::kGamesceneText)
    for (auto cell : sentence) add(strippedWord(cell));
  for (const auto& scene : book::kGamescenePoints)
    for (const auto& entry : scene) add(std::string(entry[0]));
  std::vector<std::string> words;
  for (auto& [key, word] : byKey) words.push_back(word);
  return words;
}

// Every letter the app passes to `Phonemes`, as small letters: a distractor can be any of a..z,
// and each character of an entry word (the book spells with letters only) folds onto one of them.
std::vector<char> bookLetters() {
  std::vector<char> letters;
  for (char c = 'a'; c <= 'z'; ++c) letters.push_back(c);
  return letters;
}

// The speaker of one job: the bookmaker itself as the speaking child, and the job's own scratch.
Speaker speakerFor(const Pack& pack, const std::string& path) { return {pack.self, scratchFor(pack, path, "")}; }

void speechJob(const Pack& pack, Jobs& jobs, const std::string& path, double levelDb,
               std::function<Clip(const Speaker&)> speak) {
  jobs.add(path, [&pack, path, levelDb, speak = std::move(speak)] {
    const fs::path out = pack.sound(path);
    if (upToDate(pack, {out})) return;
    Clip clip = speak(speakerFor(pack, path));
    normaliseLoudness(clip, levelDb);
    fadeEdges(clip, 2.0, 10.0);
    writeOgg(clip, out, scratchFor(pack, path, ""));
  });
}

void addWords(const Pack& pack, Jobs& jobs) {
  for (const std::string& word : bookWords())
    speechJob(pack, jobs, "Sounds/words/" + word, kSpeechLevelDb, [word](const Speaker& s) { return speakWord(s, word); });
}

void addLetters(const Pack& pack, Jobs& jobs) {
  for (char letter : bookLetters()) {
    const std::string name(1, letter);
    speechJob(pack, jobs, "Sounds/phonemes/" + name, phonicsLevelDb(letter), [letter](const Speaker& s) { return phonicsSound(s, letter); });
    speechJob(pack, jobs, "Sounds/Letters/" + name + "-other", kSpeechLevelDb, [letter](const Speaker& s) { return letterName(s, letter, false); });
    speechJob(pack, jobs, "Sounds/Letters/" + name + "-final", kSpeechLevelDb, [letter](const Speaker& s) { return letterName(s, letter, true); });
  }
}

void addPhrases(const Pack& pack, Jobs& jobs) {
  for (int scene = 0; scene < book::kSceneCount; ++scene) {
    const std::string path = "Sounds/phrases/" + std::string(book::kThumbnailArray[static_cast<std::size_t>(scene)]);
    jobs.add(path, [&pack, path, scene] {
      const fs::path out = pack.sound(path);
      if (upToDate(pack, {out})) return;
      const auto& cells = book::kGamesceneText[static_cast<std::size_t>(scene)];
      const auto& times = book::kGamesceneTextAudio[static_cast<std::size_t>(scene)];
      std::vector<std::string> words;
      std::vector<double> onsets;
      for (std::size_t k = 0; k < cells.size() && !cells[k].empty(); ++k) {
        words.emplace_back(cells[k]);
        onsets.push_back(times[k]);
      }
      const Clip phrase = buildPhrase(speakerFor(pack, path), words, onsets, times[words.size()]);
      writeOgg(phrase, out, scratchFor(pack, path, ""));
    });
  }
}

void addMusic(const Pack& pack, Jobs& jobs) {
  jobs.add(kMusicPath, [&pack] {
    const fs::path out = pack.sound(kMusicPath);
    if (upToDate(pack, {out})) return;
    const fs::path scratch = scratchFor(pack, kMusicPath, "");
    Clip music = makeBackgroundMusic(scratch);
    normaliseLoudness(music, kMusicLevelDb);
    writeOgg(music, out, scratch, 3);
  });
}

void addEffects(const Pack& pack, Jobs& jobs) {
  for (const EffectSound& effect : effectSounds()) {
    jobs.add(effect.path, [&pack, effect] {
      const fs::path out = pack.sound(effect.path);
      if (upToDate(pack, {out})) return;
      const fs::path scratch = scratchFor(pack, effect.path, "");
      Clip clip = trimSilence(effect.make(scratch), -60.0, 2.0);
      normaliseLoudness(clip, kEffectLevelDb);
      fadeEdges(clip, 1.0, 6.0);
      writeOgg(clip, out, scratch);
    });
  }
}

}  // namespace

void addSounds(const Pack& pack, Jobs& jobs) {
  // The music is the longest job: queue it first so it overlaps with the many short ones.
  addMusic(pack, jobs);
  addEffects(pack, jobs);
  addPhrases(pack, jobs);
  addWords(pack, jobs);
  addLetters(pack, jobs);
}

}  // namespace bookmaker
