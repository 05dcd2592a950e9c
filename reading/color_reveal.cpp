// The colour reveal of a finished scene: the page's line art fades out over the scene's colour
// still, its film follows, and the scene is saved as finished once the page has gone. Also the
// short cue that starts a level.
#include "reading/scene_rules.hpp"

namespace lumora {

using namespace reading;

namespace {
constexpr float kFadeOutSpeed = 1.5f;  // the page is gone after 2/3 s
}  // namespace

void UI::colorReveal() {
  Sound_Effects("colorScene");
  platform.resources.releaseUnused();
  reading.alphaValue = 1;
  reading.fadeOut_startTimer = now(*this);
  reading.fadeOut = true;
  // The still is the film's first frame, so the film takes over without a jump.
  if (SceneObject* still = platform.scene.find("homeTemp"))
    still->mainTexture = platform.resources.texture("Zent1_1st Frames/" + sceneKey(*this));
  playSceneFilmSoon();
}

void UI::advanceFadeOut() {
  // The page takes up the fade a second after the last word began its flight home (its page
  // clock); until then the fade waits at its start, so the line art fades from full opacity by one
  // frame's share at a time instead of jumping to where the fade would have got by then.
  if (reading.elapsedTimer <= 1 && allFound(*this) && shell.currentScreenName == kScreenGame) {
    reading.fadeOut_startTimer = now(*this);
    reading.alphaValue = 1;
    return;
  }
  reading.alphaValue = lerp(1, 0, (now(*this) - reading.fadeOut_startTimer) * kFadeOutSpeed);
  if (reading.alphaValue != 0) return;
  // Saved as soon as the colour shows, so leaving during the film keeps the scene finished.
  if (!spelling.gamescene_activity && allFound(*this)) {
    markSceneSaved(shell.level_selection, shell.currentGameNo, true);
    updateDatabase();
    pushAnalyticsEvent("Level_" + std::to_string(shell.level_selection) + "_Played");
  }
  reading.fadeOut = false;
}

void UI::init_SlideLeft() { platform.routines.start(waitAndSlide()); }

Routine UI::waitAndSlide() {
  co_await wait(0.5);
  Sound_Effects("slide_whistle_up_02");
}

}  // namespace lumora
