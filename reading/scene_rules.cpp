#include "reading/scene_rules.hpp"

#include "content/book.hpp"

namespace lumora::reading {

namespace {
std::size_t sceneIndex(const UI& ui) { return content::sceneIndex(ui.shell.currentGameNo); }
}  // namespace

std::string sceneKey(const UI& ui) { return ui.book.thumbnail_array[sceneIndex(ui)]; }
std::string sceneFolder(const UI& ui) { return "UI/scenes/" + sceneKey(ui) + "/"; }

bool sceneFinished(const UI& ui, int level, int scene) {
  auto it = ui.progress.scene_completion.find(statusKey(level));
  return it != ui.progress.scene_completion.end() && scene >= 0 && scene < 12 && it->second[static_cast<std::size_t>(scene)] == 1;
}

bool entryComplete(const UI& ui, int entry) {
  // The size counts every character, punctuation included: "cat" is complete at exactly 3.
  return foundCount(ui, entry) == static_cast<int>(entryWord(ui, entry).size());
}

bool allFound(const UI& ui) { return ui.reading.AllThreeFound == ui.book.wordinscene_count[sceneIndex(ui)]; }

bool menuClosed(const UI& ui) {
  return !ui.progress.level_selection_popup && ui.progress.scene_menu_slidedown_y < 1 - ui.progress.sceneMenyYpos;
}

bool hasPicture(const UI& ui, int entry) {
  return content::kGamescenePoints[sceneIndex(ui)][content::entryIndex(entry)][1] != "0";
}

float phraseTime(const UI& ui) { return ui.shell.Phrase_source ? static_cast<float>(ui.shell.Phrase_source->time()) : 0.0f; }

// The counts name the entries of the page now open: a pick made before they were cleared belongs
// to a page that is gone. One count per word position of the sentence, so every entry has one.
void clearFoundCounts(UI& ui) {
  for (int k = 0; k < content::kWordColumns; ++k) ui.clearFoundLetters(k);
  ++ui.reading.pageVisit;
}

void restartIdleClock(UI& ui) {
  ui.reading.idle_elapsedTimer = 0;
  ui.reading.idle_startTimer = now(ui);
}

}  // namespace lumora::reading
