// A finished scene: once its film has ended and its sentence has been read, the completion is
// recorded and two arrows drop onto the page, one to play the scene again and one to go on to the
// next unfinished scene of the level, or to the level end.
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
  const int s = ui.currentGameNo;
  const bool shortSentence = s == 0 || s == 1 || s == 2 || s == 8;
  return ui.BGStretchRatio == 0 && !shortSentence ? kArrowDropYLow : kArrowDropY;
}

float distance(const Vec4& a, const Vec4& b, bool withHeight) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = withHeight ? a.w - b.w : 0;
  return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}

void onRightArrow(UI& ui) {
  ui.dropDownArrowY = 0;
  ui.platform.resources.releaseUnused();
  if (ui.currentGameNo != ui.totalScenes - 1) {
    ui.checkInbetweenCompletedScene();
    return;
  }
  ui.checkforAll4Completed();
  if (ui.levelCompletion["All4Completed"]) {
    ui.roadBlockscreen = true;
    ui.Sound_Effects("playful_reveal_sweep_01");
    ui.nextPage_sound();
  } else {
    ui.checkforInCompletedCurrentScene(ui.level_selection);
  }
}

}  // namespace

namespace reading {

// Runs in every frame of the page once the scene is spelled and its page has faded.
void checkSceneCompletion(UI& ui) {
  if (ui.fadeOut || !ui.ends) return;
  // The sentence is over (a film that could not be played never starts it: nothing plays).
  const std::size_t scene = static_cast<std::size_t>(std::clamp(ui.currentGameNo, 0, 11));
  const float t = phraseTime(ui);
  if (!(t >= ui.gamescene_text_audio[scene][7] || t == 0)) return;
  // The first scene finished after play waits two seconds more; one wait at a time.
  if (!ui.pauseFORfewseconds) {
    if (!ui.platform.routines.running(ui.animationWaitRoutine))
      ui.animationWaitRoutine = ui.platform.routines.start(ui.animationWait());
    return;
  }
  ui.startPhraseReading = false;
  if (!ui.sceneCompleted) {
    ui.Sound_Effects("enterNextScene");
    ui.platform.resources.releaseUnused();
    ui.startMarker = {6, 0, 308, 256};
    ui.endMarker = {6, arrowDropY(ui), 308, 256};
    ui.startTime = now(ui);
    ui.dropDownArrowY = 0;
    ui.dropDownArrow = true;
    ui.pushAnalyticsEvent("Level_" + std::to_string(ui.level_selection) + "_" + sceneKey(ui) + "_Completed");
    sceneStatus(ui, ui.level_selection, ui.currentGameNo) = 1;
    ui.noteSceneFinished();
  }
  ui.sceneCompleted = true;
}

void showLevelEndScreen(UI& ui) {
  ui.currentScreenName = kScreenRoadBlock;
  ui.button_lock = false;
  ui.pushAnalyticsEvent("RoadBlock_Screen");
  ui.elapsedTimer = 0;
  ui.AllThreeFound = 0;
  ui.sceneCompleted = false;
}

void drawCompletionArrows(UI& ui) {
  if (!ui.sceneCompleted || ui.roadBlockscreen) return;
  gui::Gui& g = ui.platform.gui;
  const float r = ui.BGStretchRatio;
  // Keyed by name: they fall while a finger may already be on them.
  if (g.button(gui::Key("replayArrow"), {6 - r, ui.dropDownArrowY, 297, 247}, "",
               ui.skin.style(content::scenePage::kReplayArrowStyle))) {
    ui.sceneRefresh();
    return;
  }
  if (g.button(gui::Key("nextArrow"), {r + static_cast<float>(ui.AppWidth) - 312, ui.dropDownArrowY, 297, 247}, "",
               ui.skin.style(content::scenePage::kNextArrowStyle)))
    onRightArrow(ui);
}

}  // namespace reading

Routine UI::animationWait() {
  co_await wait(2);
  animationWaitRoutine = 0;
  pauseFORfewseconds = true;
  dropdownReset();
}

// The arrows fall from the top edge in half a second.
void UI::advanceArrowDrop() {
  tweenSpeed = 2 * distance(startMarker, endMarker, true);
  journeyLength = distance(startMarker, endMarker, false);
  const float f = journeyLength > 0 ? (now(*this) - startTime) * tweenSpeed / journeyLength : 1;
  dropDownArrowY = lerp(startMarker.y, endMarker.y, f);
  if (dropDownArrowY == endMarker.y) dropDownArrow = false;
}

void UI::checkforAll4Completed() {
  bool all = true;
  for (int level = 1; level <= 4 && all; ++level)
    for (int scene = 0; scene < totalScenes && all; ++scene) all = sceneFinished(*this, level, scene);
  levelCompletion["All4Completed"] = all;
}

// The next unfinished scene after this one, else the first unfinished one before it, else the
// level end.
void UI::checkInbetweenCompletedScene() {
  for (int i = currentGameNo; i < totalScenes; ++i)
    if (!sceneFinished(*this, level_selection, i)) return nextArrow(i);
  for (int j = 0; j <= currentGameNo && j < totalScenes; ++j)
    if (!sceneFinished(*this, level_selection, j)) return nextArrow(j);
  checkforAll4Completed();
  if (levelCompletion["All4Completed"]) {
    roadBlockscreen = true;
    Sound_Effects("playful_reveal_sweep_01");
  } else {
    showLevelEndScreen(*this);
  }
  nextPage_sound();
}

}  // namespace lumora
