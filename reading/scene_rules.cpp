#include "reading/scene_rules.hpp"

#include <array>
#include <charconv>

#include "content/book.hpp"

namespace lumora::reading {

namespace {
std::size_t sceneIndex(const UI& ui) { return static_cast<std::size_t>(std::clamp(ui.shell.currentGameNo, 0, 11)); }
std::size_t entryIndex(int entry) { return static_cast<std::size_t>(std::clamp(entry, 0, content::kEntryRows - 1)); }

int parseInt(const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() ? value : 0;
}
}  // namespace

std::string sceneKey(const UI& ui) { return ui.book.thumbnail_array[sceneIndex(ui)]; }
std::string sceneFolder(const UI& ui) { return "UI/scenes/" + sceneKey(ui) + "/"; }
std::string statusKey(int level) { return "Level" + std::to_string(level) + "_status"; }
std::string managerKey(int level) { return "Level" + std::to_string(level) + "_scene_complete"; }

int& sceneStatus(UI& ui, int level, int scene) {
  return ui.progress.scene_completion[statusKey(level)][static_cast<std::size_t>(std::clamp(scene, 0, 11))];
}

bool sceneFinished(const UI& ui, int level, int scene) {
  auto it = ui.progress.scene_completion.find(statusKey(level));
  return it != ui.progress.scene_completion.end() && scene >= 0 && scene < 12 && it->second[static_cast<std::size_t>(scene)] == 1;
}

std::string strippedWord(std::string_view word) {
  std::string out;
  for (char c : word)
    if (c != '\'' && c != ',' && c != ' ' && c != '.') out += c;
  return out;
}

const std::string& entryWord(const UI& ui, int entry) { return ui.book.gamescene_points[sceneIndex(ui)][entryIndex(entry)][0]; }

const std::string& foundKey(int entry) {
  // Made once for the entries a sentence has; drawing asks for them many times a frame.
  static const std::array<std::string, content::kWordColumns> kKeys = [] {
    std::array<std::string, content::kWordColumns> keys;
    for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = "Answer_found_blue_" + std::to_string(k);
    return keys;
  }();
  if (entry >= 0 && entry < content::kWordColumns) return kKeys[static_cast<std::size_t>(entry)];
  thread_local std::string other;
  other = "Answer_found_blue_" + std::to_string(entry);
  return other;
}

int foundCount(const UI& ui, int entry) {
  auto it = ui.reading.dictionary.find(foundKey(entry));
  return it == ui.reading.dictionary.end() ? 0 : it->second;
}

bool entryComplete(const UI& ui, int entry) {
  return foundCount(ui, entry) == static_cast<int>(entryWord(ui, entry).size());
}

bool allFound(const UI& ui) { return ui.reading.AllThreeFound == ui.book.wordinscene_count[sceneIndex(ui)]; }

bool menuClosed(const UI& ui) {
  return !ui.progress.level_selection_popup && ui.progress.scene_menu_slidedown_y < 1 - ui.progress.sceneMenyYpos;
}

// Whole units: the text is read back by an integer parse.
std::string phraseYText(const UI& ui) { return std::to_string(std::lround(ui.reading.phraseYpos)); }

bool isSentenceWordEntry(const UI& ui, int entry) {
  return ui.book.gamescene_points[sceneIndex(ui)][entryIndex(entry)][2] == phraseYText(ui);
}

bool hasPicture(const UI& ui, int entry) {
  return content::kGamescenePoints[sceneIndex(ui)][entryIndex(entry)][1] != "0";
}

Rect entryRect(const UI& ui, int entry) {
  const auto& row = ui.book.gamescene_points[sceneIndex(ui)][entryIndex(entry)];
  return {static_cast<float>(parseInt(row[1])), static_cast<float>(parseInt(row[2])), static_cast<float>(parseInt(row[3])),
          static_cast<float>(parseInt(row[4]))};
}

float phraseTime(const UI& ui) { return ui.shell.Phrase_source ? static_cast<float>(ui.shell.Phrase_source->time()) : 0.0f; }

float now(const UI& ui) { return static_cast<float>(ui.platform.clock.now()); }

// The counts name the entries of the page now open: a pick made before they were cleared belongs
// to a page that is gone. One count per word position of the sentence, so every entry has one.
void clearFoundCounts(UI& ui) {
  for (int k = 0; k < content::kWordColumns; ++k) ui.reading.dictionary[foundKey(k)] = 0;
  ++ui.reading.pageVisit;
}

void restartIdleClock(UI& ui) {
  ui.reading.idle_elapsedTimer = 0;
  ui.reading.idle_startTimer = now(ui);
}

}  // namespace lumora::reading
