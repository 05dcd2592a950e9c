/*
 * Answers questions about one entry of the open scene by picking its row from the book's table,
 * after the scene and entry numbers have gone through the index helpers. Nothing is cached, so an
 * answer changes as soon as the scene number or the table does.
 */
#include "app/current_scene.hpp"

#include "content/book_rules.hpp"

namespace lumora {

namespace {
const std::array<std::string, 5>& entryRow(const UI& ui, int entry) {
  return ui.book.gamescene_points[content::sceneIndex(ui.shell.currentGameNo)][content::entryIndex(entry)];
}
}  // namespace

const std::string& entryWord(const UI& ui, int entry) { return entryRow(ui, entry)[0]; }

Rect entryRect(const UI& ui, int entry) {
  const auto& row = entryRow(ui, entry);
  return {static_cast<float>(content::cellNumber(row[1])), static_cast<float>(content::cellNumber(row[2])),
          static_cast<float>(content::cellNumber(row[3])), static_cast<float>(content::cellNumber(row[4]))};
}

bool isSentenceWordEntry(const UI& ui, int entry) {
  return content::isSentenceWordRow(entryRow(ui, entry)[2], ui.reading.phraseYpos);
}

// An entry without a key counts as 0, and asking does not insert the key.
int foundCount(const UI& ui, int entry) {
  auto it = ui.reading.dictionary.find(content::foundKey(entry));
  return it == ui.reading.dictionary.end() ? 0 : it->second;
}


float now(const UI& ui) { return static_cast<float>(ui.platform.clock.now()); }

}  // namespace lumora
