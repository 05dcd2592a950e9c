// The moments of play that go into the child's learning log, told by the folders where they
// happen: the spelling activity (a word opened, a drop refused, the word spelled or left), the
// scene page (a hint shown, a scene finished) and the shell (the book opened and closed).
#include <algorithm>

#include "learning/child_lookup.hpp"

namespace lumora {

namespace {

using learning::EventKind;
using learning::LearningEvent;

// A level without a row of marks is not finished. The scene count is held to at least 1, since
// with 0 the loop would check nothing and report the level as finished.
bool levelFinished(const UI& ui, int level) {
  const auto row = ui.progress.scene_completion.find("Level" + std::to_string(level) + "_status");
  if (row == ui.progress.scene_completion.end()) return false;
  const int scenes = std::clamp(ui.book.totalScenes, 1, learning::kScenes);
  for (int scene = 0; scene < scenes; ++scene)
    if (row->second[static_cast<std::size_t>(scene)] != 1) return false;
  return true;
}

LearningEvent eventOf(EventKind kind, int level = 0, int scene = -1) {
  LearningEvent event;
  event.kind = kind;
  event.level = level;
  event.scene = scene;
  return event;
}

}  // namespace

// Stamps the time and the play time itself, so callers fill in only what is particular to their
// event. The log object is kept between calls and made anew when the current child's folder
// changes, so an event goes to the child who is current when it is appended.
void UI::appendLearningEvent(learning::LearningEvent event) {
  LearningState& s = learning;
  event.timeMs = platform.calendar.unixSeconds() * 1000;
  event.played = s.bookOpen ? platform.clock.now() - s.bookOpenedAt : 0;
  const std::string prefix = learning::folderOf(learning::currentChild(*this));
  if (!s.log || s.logPrefix != prefix) {
    s.log = std::make_unique<learning::LearningLog>(platform.files, prefix);
    s.logPrefix = prefix;
  }
  s.log->append(event);
}

LearningEvent UI::wordEvent(learning::EventKind kind) const {
  const LearningState& s = learning;
  LearningEvent event = eventOf(kind, shell.level_selection, shell.currentGameNo);
  event.word = s.wordBeingSpelled;
  event.seconds = platform.clock.now() - s.wordOpenedAt;
  event.refused = s.refusedDrops;
  const int entry = spelling.gamescene_activity_no;
  // The hint counts belong to one page visit; if they were gathered on another, the event keeps
  // its 0 hints.
  if (s.hintsPageVisit == reading.pageVisit && entry >= 0 && entry < static_cast<int>(s.hintsShown.size()))
    event.hints = s.hintsShown[static_cast<std::size_t>(entry)];
  return event;
}

void UI::noteWordOpened(const std::string& word) {
  LearningState& s = learning;
  s.wordBeingSpelled = word;
  s.wordOpenedAt = platform.clock.now();
  s.refusedDrops.clear();
  // Lets one more event be logged for this word: whichever of noteWordSpelled and noteWordLeft
  // comes first sets the flag again, and the other then does nothing.
  s.wordLogged = false;
}

void UI::noteRefusedDrop(const std::string& tile, const std::string& well) {
  if (!learning.wordLogged) learning.refusedDrops.push_back({tile, well});
}

void UI::noteWordSpelled() {
  if (learning.wordLogged) return;
  appendLearningEvent(wordEvent(EventKind::WordSpelled));
  learning.wordLogged = true;
}

void UI::noteWordLeft() {
  if (learning.wordLogged) return;
  appendLearningEvent(wordEvent(EventKind::WordLeft));
  learning.wordLogged = true;
}

void UI::noteHintShown(int entry) {
  LearningState& s = learning;
  // The first hint of a new page visit clears the counts of the last one.
  if (s.hintsPageVisit != reading.pageVisit) {
    s.hintsShown = {};
    s.hintsPageVisit = reading.pageVisit;
  }
  if (entry >= 0 && entry < static_cast<int>(s.hintsShown.size())) ++s.hintsShown[static_cast<std::size_t>(entry)];
}

void UI::noteSceneFinished() {
  appendLearningEvent(eventOf(EventKind::SceneFinished, shell.level_selection, shell.currentGameNo));
  // Reads the saved marks, so this scene's mark must already be 1 when the hook is called, or
  // finishing the last scene logs no finished level.
  if (levelFinished(*this, shell.level_selection)) appendLearningEvent(eventOf(EventKind::LevelFinished, shell.level_selection));
}

void UI::noteBookOpened() {
  if (learning.bookOpen) return;
  learning.bookOpen = true;
  learning.bookOpenedAt = platform.clock.now();
  appendLearningEvent(eventOf(EventKind::BookOpened));
}

void UI::noteBookClosed() {
  if (!learning.bookOpen) return;
  noteWordLeft();  // a word being spelled when the book closes is left unfinished
  // The book still counts as open for both closing events; clearing the flag earlier would give
  // them a "played" of 0.
  appendLearningEvent(eventOf(EventKind::BookClosed));
  learning.bookOpen = false;
}

}  // namespace lumora
