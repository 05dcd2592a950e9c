// A finished scene: once its film has ended and its sentence has been read, the completion is
// recorded and two arrows drop onto the page, one to play the scene again and one to go on to the
// next unfinished scene of the level, or to the level end.
#include "content/scene_art.hpp"
#include "reading/scene_rules.hpp"

#include <cmath>

namespace lumora {

using namespace reading;

namespace {

constexpr float kArrowDropY = 1257;
constexpr float kArrowDropYLow = 1102;  // 4:3 screens, where the sentence of most scenes reaches the corners

// Only exactly 4:3 screens have no side margin; there the arrows stop higher in the scenes whose
// sentence reaches the corners.
float arrowDropY(const UI& ui) {
  return ui.shell.BGStretchRatio == 0 && !content::shortSentence(ui.shell.currentGameNo) ? kArrowDropYLow : kArrowDropY;
}

void onRightArrow(UI& ui) {
  ui.reading.dropDownArrowY = 0;
  ui.platform.resources.releaseUnused();
  if (ui.shell.currentGameNo != ui.book.totalScenes - 1) {
    ui.checkInbetweenCompletedScene();
    return;
  }
  ui.checkforAll4Completed();
  if (ui.progress.levelCompletion["All4Completed"]) {
    ui.reading.roadBlockscreen = true;
    ui.Sound_Effects("playful_reveal_sweep_01");
    ui.nextPage_sound();
  } else {
    ui.checkforInCompletedCurrentScene(ui.shell.level_selection);
  }
}

}  // namespace

namespace reading {

// Runs in every frame of the page once the scene is spelled and its page has faded.
void checkSceneCompletion(UI& ui) {
  if (ui.reading.fadeOut || !ui.shell.ends) return;
  // The sentence is over (a film that could not be played never starts it: nothing plays).
  const std::size_t scene = static_cast<std::size_t>(std::clamp(ui.shell.currentGameNo, 0, 11));
  const float t = phraseTime(ui);
  if (!(t >= ui.book.gamescene_text_audio[scene][7] || t == 0)) return;
  // The first scene finished after play waits two seconds more; one wait at a time.
  if (!ui.reading.pauseFORfewseconds) {
    if (!ui.platform.routines.running(ui.reading.animationWaitRoutine))
      ui.reading.animationWaitRoutine = ui.platform.routines.start(ui.animationWait());
    return;
  }
  ui.reading.startPhraseReading = false;
  if (!ui.reading.sceneCompleted) {
    ui.Sound_Effects("enterNextScene");
    ui.platform.resources.releaseUnused();
    ui.reading.dropDownArrowEndY = arrowDropY(ui);
    ui.reading.dropDownArrow_startTimer = now(ui);
    ui.reading.dropDownArrowY = 0;
    ui.reading.dropDownArrow = true;
    ui.pushAnalyticsEvent("Level_" + std::to_string(ui.shell.level_selection) + "_" + sceneKey(ui) + "_Completed");
    ui.markSceneStatus(ui.shell.level_selection, ui.shell.currentGameNo, true);
    ui.noteSceneFinished();
  }
  ui.reading.sceneCompleted = true;
}

void showLevelEndScreen(UI& ui) {
  ui.shell.goTo(kScreenRoadBlock);
  ui.reading.button_lock = false;
  ui.pushAnalyticsEvent("RoadBlock_Screen");
  ui.reading.elapsedTimer = 0;
  ui.reading.AllThreeFound = 0;
  ui.reading.sceneCompleted = false;
}

void drawCompletionArrows(UI& ui) {
  if (!ui.reading.sceneCompleted || ui.reading.roadBlockscreen) return;
  gui::Gui& g = ui.platform.gui;
  const float r = ui.shell.BGStretchRatio;
  // Keyed by name: they fall while a finger may already be on them.
  if (g.button(gui::Key("replayArrow"), {6 - r, ui.reading.dropDownArrowY, 297, 247}, "",
               ui.shell.skin.style(content::scenePage::kReplayArrowStyle))) {
    ui.sceneRefresh();
    return;
  }
  if (g.button(gui::Key("nextArrow"), {r + static_cast<float>(ui.shell.AppWidth) - 312, ui.reading.dropDownArrowY, 297, 247}, "",
               ui.shell.skin.style(content::scenePage::kNextArrowStyle)))
    onRightArrow(ui);
}

}  // namespace reading

Routine UI::animationWait() {
  co_await wait(2);
  reading.animationWaitRoutine = 0;
  reading.pauseFORfewseconds = true;
  dropdownReset();
}

// The arrows fall from the top edge in half a second.
void UI::advanceArrowDrop() {
  reading.dropDownArrowY = lerp(0, reading.dropDownArrowEndY, (now(*this) - reading.dropDownArrow_startTimer) * 2);
  if (reading.dropDownArrowY == reading.dropDownArrowEndY) reading.dropDownArrow = false;
}

void UI::checkforAll4Completed() {
  bool all = true;
  for (int level = 1; level <= 4 && all; ++level)
    for (int scene = 0; scene < book.totalScenes && all; ++scene) all = sceneFinished(*this, level, scene);
  markBookFinished(all);
}

// The next unfinished scene after this one, else the first unfinished one before it, else the
// level end.
void UI::checkInbetweenCompletedScene() {
  for (int i = shell.currentGameNo; i < book.totalScenes; ++i)
    if (!sceneFinished(*this, shell.level_selection, i)) return nextArrow(i);
  for (int j = 0; j <= shell.currentGameNo && j < book.totalScenes; ++j)
    if (!sceneFinished(*this, shell.level_selection, j)) return nextArrow(j);
  checkforAll4Completed();
  if (progress.levelCompletion["All4Completed"]) {
    reading.roadBlockscreen = true;
    Sound_Effects("playful_reveal_sweep_01");
  } else {
    showLevelEndScreen(*this);
  }
  nextPage_sound();
}

}  // namespace lumora
