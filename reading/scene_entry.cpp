// Entering a scene: the sentence laid out afresh, found counts and hints cleared; moving on to
// the next unfinished scene, restarting the current one, opening one from the scene menu,
// replaying a level and going on to the next; and the search for the first unfinished scene.
#include "reading/scene_rules.hpp"

namespace lumora {

using namespace reading;

namespace {

void restartHintClocks(UI& ui) {
  ui.reading.wiggleObject = kNoWiggle;
  ui.reading.wiggle_elapsedTimer = 0;
  ui.reading.wiggle_startTimer = now(ui);
}

// The scene being left may still be turning to colour: its film must not start, nor its sentence
// light the next scene's words, or the scene now open would be saved as finished.
void forgetRevealOfLeftScene(UI& ui) {
  ui.cancelSceneFilm();
  ui.reading.fadeOut = false;
  ui.reading.startPhraseReading = false;
}

// What every way into a scene clears, in the order the scene page expects.
void freshScene(UI& ui) {
  forgetRevealOfLeftScene(ui);
  ui.reading.elapsedTimer = 0;
  ui.reading.AllThreeFound = 0;
  clearFoundCounts(ui);
  ui.resetWordArray();
  restartHintClocks(ui);
  ui.reading.elapsedTimer = 0;
  restartIdleClock(ui);
  ui.reading.button_lock = false;
  ui.reading.sceneCompleted = false;
  ui.shell.goTo(kScreenGame);
  ui.nextPage_sound();
}

void sendPlayed(UI& ui, const std::string& separator) {
  const std::string level = std::to_string(ui.shell.level_selection);
  ui.pushAnalyticsEvent("Level_" + level + "_Played");
  ui.pushAnalyticsEvent("Level_" + level + separator + sceneKey(ui) + "_Played");
}

// The scene is open again: its mark is cleared until it is finished once more.
void clearMark(UI& ui, int scene) {
  ui.markSceneStatus(ui.shell.level_selection, scene, false);
  ui.markSceneSaved(ui.shell.level_selection, scene, false);
}

}  // namespace

void UI::resetWordArray() {
  shell.setFontSize(content::scenePage::kSentenceWordStyle, static_cast<float>(reading.sentenceFontsize));
  reading.wordRectarray = {};
}

void UI::init_AnswerFound() {
  reading.elapsedTimer = 0;
  reading.AllThreeFound = 0;
  clearFoundCounts(*this);
}

void UI::init_Wiggle() {
  restartHintClocks(*this);
  reading.elapsedTimer = 0;
  restartIdleClock(*this);
}

void UI::nextArrow(int k) {
  shell.openScene(k);
  freshScene(*this);
  clearMark(*this, shell.currentGameNo);
  updateDatabase();
  sendPlayed(*this, "_");
}

// After the last scene of a level: the first unfinished scene of the level, else the level end.
void UI::checkforInCompletedCurrentScene(int levelNo) {
  for (int j = 0; j < book.totalScenes; ++j) {
    if (sceneFinished(*this, levelNo, j)) continue;
    shell.openScene(j);
    freshScene(*this);
    sendPlayed(*this, "-");
    return;
  }
  showLevelEndScreen(*this);
  nextPage_sound();
}

// Searches the levels from levelNo on, wrapping round to level 1; another level number keeps the
// order of the last search.
void UI::checkforInCompletedScene(int levelNo) {
  if (levelNo >= 1 && levelNo <= 4)
    for (int i = 0; i < 4; ++i) reading.levelOrder[static_cast<std::size_t>(i)] = (levelNo - 1 + i) % 4 + 1;
  for (int level : reading.levelOrder)
    for (int scene = 0; scene < book.totalScenes; ++scene)
      if (!sceneFinished(*this, level, scene)) {
        shell.openScene(scene);
        setLevel(level);
        return;
      }
}

void UI::sceneRefresh() {
  forgetRevealOfLeftScene(*this);
  reading.button_lock = false;
  shell.goTo(kScreenGame);
  dropdownReset();
  resetWordArray();
  resetSpelling();
  init_AnswerFound();
  reading.dropDownArrowY = 0;
  init_Wiggle();
  reading.sceneCompleted = false;
  nextPage_sound();
  reading.alphaValue = 1;
  clearFoundCounts(*this);
  restartHintClocks(*this);
  reading.elapsedTimer = 0;
  restartIdleClock(*this);
  clearMark(*this, shell.currentGameNo);
  updateDatabase();
}

void UI::selectScene(int i) {
  shell.openScene(i);
  setLevel(shell.level_selection);
  dropdownReset();
  resetWordArray();
  resetSpelling();
  init_AnswerFound();
  reading.dropDownArrowY = 0;
  platform.resources.releaseUnused();
  init_Wiggle();
  reading.button_lock = false;
  reading.sceneCompleted = false;
  shell.goTo(kScreenGame);
  reading.alphaValue = 1;
  sceneRefresh();
}

// The whole level again from its first scene.
void UI::replayLevel() {
  shell.openScene(0);
  for (int scene = 0; scene < book.totalScenes; ++scene) {
    clearMark(*this, scene);
    updateDatabase();
  }
  sceneRefresh();
}

// After level 4 the search goes on in the order of the last one, from the first level that still
// has an unfinished scene.
void UI::playNextLevel() {
  const int next = shell.level_selection + 1;
  setLevel(next);
  checkforInCompletedScene(next);
  // Every scene of every level finished: the level-end screen offers no next level then, but a
  // level past the last must never stay.
  setLevel(std::min(shell.level_selection, 4));
  checkForWordCount();
  reading.alphaValue = 1;
  nextPage_sound();
  clearFoundCounts(*this);
  reading.wiggle_elapsedTimer = 0;
  reading.wiggle_startTimer = now(*this);
  resetWordArray();
  reading.elapsedTimer = 0;
  restartIdleClock(*this);
  reading.button_lock = false;
  shell.goTo(kScreenGame);
}

}  // namespace lumora
