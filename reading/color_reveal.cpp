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
  LetterstartMarker = {1, 0, 0, 0};
  LetterendMarker = {0, 0, 0, 0};
  alphaValue = 1;
  LetterDistance = 1;
  LetterstartTime = now(*this);
  letter_timer = 0;
  fadeOut = true;
  shareOffset = 0;
  // The still is the film's first frame, so the film takes over without a jump.
  if (SceneObject* still = platform.scene.find("homeTemp"))
    still->mainTexture = platform.resources.texture("Zent1_1st Frames/" + sceneKey(*this));
  if (scrMedia) scrMedia->localPosition = kFilmParked;
  ends = false;
  platform.routines.cancel(delayAnim);
  delayAnim = platform.routines.start(delayPlayAnimation());
}

void UI::advanceFadeOut() {
  const float f = LetterDistance > 0 ? (now(*this) - LetterstartTime) * kFadeOutSpeed / LetterDistance : 1;
  alphaValue = lerp(LetterstartMarker.x, LetterendMarker.x, f);
  if (alphaValue != 0) return;
  // Saved as soon as the colour shows, so leaving during the film keeps the scene finished.
  if (!gamescene_activity && allFound(*this)) {
    levelManager[managerKey(level_selection)][static_cast<std::size_t>(std::clamp(currentGameNo, 0, 11))] = 1;
    updateDatabase();
    pushAnalyticsEvent("Level_" + std::to_string(level_selection) + "_Played");
  }
  fadeOut = false;
}

void UI::init_SlideLeft() { platform.routines.start(waitAndSlide()); }

Routine UI::waitAndSlide() {
  co_await wait(0.5);
  Sound_Effects("slide_whistle_up_02");
}

}  // namespace lumora
