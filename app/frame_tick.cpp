// The frame tick: film surface, memory, music, the animations in their fixed order, touch tracking
// with drag detection and scroll inertia, scroll positions and the back key.
#include <algorithm>

#include "app/ui.hpp"

namespace lumora {

namespace {

// Screen pixels (y upward) to canvas units. x is stretched over the whole screen width and ignores
// the side margins; only y is ever read.
Vec2 toCanvas(Vec2 p, Vec2 screen) {
  return {p.x * 2048.0f / screen.x, 1536.0f - p.y * 1536.0f / screen.y};
}

float towards(float value, float target, float fraction) { return value + (target - value) * fraction; }

}  // namespace

void UI::frameTick() {
  // 0. The canvas's scale and side margins on this frame's screen, which every pass draws with.
  AutoResize(shell.AppWidth, shell.AppHeight);
  // 1. The film surface shows once a scene film has something to show; it is never switched off.
  if (shell.currentScreenName == kScreenGame && shell.scrMedia) {
    const bool playing = shell.scrMedia->film && shell.scrMedia->film->isPlaying();
    if (shell.frameReady1 || playing || shell.ends) shell.scrMedia->rendererEnabled = true;
  }
  // 2. Memory.
  if (platform.clock.frameCount() % 30 == 0) platform.device.collectMemory();
  // 3. Music, never on the scene screen.
  bg_music_loop(shell.currentScreenName != kScreenGame && grownup.bgMusiconoff);
  // 4. Scene-screen animations, each only while its flag is set.
  if (spelling.grow) advanceLetterPulse();
  if (spelling.startwordReading) advanceReadingClock();
  if (reading.dropDownArrow) advanceArrowDrop();
  if (spelling.jumpInMid) advanceJumpInMid();
  if (spelling.jumpIn) advanceJumpIn();
  if (spelling.jumpBackMid) advanceJumpBackMid();
  if (spelling.jumpBack) advanceJumpBack();
  if (reading.fadeOut) advanceFadeOut();
  if (spelling.fadeIn) advanceFadeIn();
  // The page's clocks, hints and completion move with time, and the sentence, the text strip and
  // the wells are laid out once a frame, so they run here rather than in drawing, which runs
  // several times a frame.
  if (shell.currentScreenName == kScreenGame && !spelling.gamescene_activity) advanceScenePage();
  if (shell.currentScreenName == kScreenGame && spelling.gamescene_activity) {
    layOutSpellingActivity();
    keepScenePageLoaded();
  }
  // 5. The other animations; an open parent gate first, as it holds the banner still.
  if (parentGateOpen()) advanceParentGate();
  if (grownup.bannerSlide) advanceBannerSlide();
  if (spelling.tween) advanceTileFlight();
  if (progress.scene_menu_slidedown) advanceSceneMenuSlideDown();
  if (progress.scene_menu_slideup) advanceSceneMenuSlideUp();
  if (shell.currentScreenName == kScreenProgressView) keepProgressFigures();
  // 6.
  trackTouches();
  // 7. theTouch keeps the last touch read, so this repeats until the next touch begins.
  if (shell.theTouch && shell.theTouch->phase == TouchPhase::Ended) {
    shell.dragging = false;
    if (spelling.box_draggable) ReleaseBlueBox();
  }
  // 8.
  applyScroll();
  // 9.
  handleBackKey();
}

void UI::trackTouches() {
  const Input& input = platform.input;
  const Vec2 screen = platform.device.screenSize();
  const int count = input.touchCount();
  const float frameTime = static_cast<float>(platform.clock.frameTime());

  if (count > 0) {
    shell.theTouch = input.touch(0);
    shell.mousePos = toCanvas(shell.theTouch->position, screen);
    switch (shell.theTouch->phase) {
      case TouchPhase::Began:
        shell.touchstartPos = shell.theTouch->position;
        break;
      case TouchPhase::Moved: {
        const float dx = shell.theTouch->position.x - shell.touchstartPos.x;
        shell.dragging = dx > kDragDistance || dx < -kDragDistance;
        break;
      }
      case TouchPhase::Ended:
        shell.dragging = false;
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled:
        break;
    }
  }

  bool decay = true;
  if (count == 1) {
    const Vec2 m = input.touch(0).deltaPosition;
    if (shell.theTouch->phase == TouchPhase::Moved)
      shell.speed = {-m.x, m.y, 0};
    else
      shell.dragging = false;
    if (shell.dragging) {
      shell.speed = {-m.x, m.y, 0};
      const float t = std::clamp(frameTime * 10.0f, 0.0f, 1.0f);
      shell.avgSpeed = {towards(shell.avgSpeed.x, shell.speed.x, t), towards(shell.avgSpeed.y, shell.speed.y, t), towards(shell.avgSpeed.z, 0, t)};
      shell.mousePos = toCanvas(shell.theTouch->position, screen);
      decay = false;
    }
  } else if (shell.dragging) {
    // A second finger (or none) ends the drag; the smoothed velocity carries the scroll on.
    shell.speed = shell.avgSpeed;
    shell.dragging = false;
  }

  if (decay) {
    const float t = std::clamp(frameTime * shell.lerpSpeed, 0.0f, 1.0f);
    shell.speed = {towards(shell.speed.x, 0, t), towards(shell.speed.y, 0, t), towards(shell.speed.z, 0, t)};
  }

  if (count == 1) {
    shell.mousePos = toCanvas(input.touch(0).position, screen);
    // A touch below the open scene menu's bar closes it.
    if (shell.mousePos.y > 396) dropdownReset();
  }
}

void UI::applyScroll() {
  if (shell.currentScreenName == kScreenAbout && !grownup.keyboard_enable) scrollAbout(shell.speed.y * shell.rotationSpeed);
  if (progress.scene_menu && shell.mousePos.y < progress.sceneMenyYpos) scrollSceneMenu(shell.speed.x * shell.rotationSpeed);
}

// The first matching row applies.
void UI::handleBackKey() {
  if (!platform.input.backKeyReleased()) return;

  if (grownup.playmore) {
    closePlayMorePage();
  } else if (grownup.parentgate_no == 1 || grownup.parentgate_no == 2 || grownup.parentgate_no >= kResetGate) {
    closeParentGate();
  } else if (shell.currentScreenName == kScreenHome && grownup.parentgate_no == 0) {
    platform.device.quit();
  } else if (shell.currentScreenName == kScreenChildChooser && grownup.parentgate_no == 0) {
    hitHome();
  } else if (shell.currentScreenName == kScreenChildren && grownup.parentgate_no == 0) {
    leaveChildrenList();
  } else if (shell.currentScreenName == kScreenGame && spelling.gamescene_activity) {
    leaveSpellingActivity();
  } else if (shell.currentScreenName == kScreenGame) {
    leavePage();  // a pick on its way to the activity must not lock the next page
    platform.resources.releaseUnused();
    shell.currentScreenName = kScreenLevelScrollChooser;
    nextPage_sound();
    shell.dragging = false;
  } else if (shell.currentScreenName == kScreenLevelScrollChooser) {
    leavePage();
    nextPage_sound();
    if (grownup.Dtext == 0) {
      shell.currentScreenName = kScreenLevelSelect;
      return;
    }
    hitHome();
    closeGrownupPopups();
  } else if ((shell.currentScreenName == kScreenLevelSelect || shell.currentScreenName == kScreenOptions || shell.currentScreenName == kScreenAbout) &&
             grownup.parentgate_no == 0) {
    hitHome();
    pushAnalyticsEvent("Home_Screen");
    nextPage_sound();
    closeGrownupPopups();
  } else if (shell.currentScreenName == kScreenProgressView && grownup.parentgate_no == 0) {
    closeProgressView();
  }
}

}  // namespace lumora
