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
  // 1. The film surface shows once a scene film has something to show; it is never switched off.
  if (currentScreenName == kScreenGame && scrMedia) {
    const bool playing = scrMedia->film && scrMedia->film->isPlaying();
    if (frameReady1 || playing || ends) scrMedia->rendererEnabled = true;
  }
  // 2. Memory.
  if (platform.clock.frameCount() % 30 == 0) platform.device.collectMemory();
  // 3. Music, never on the scene screen.
  bg_music_loop(currentScreenName != kScreenGame && bgMusiconoff);
  // 4. Scene-screen animations, each only while its flag is set.
  if (grow) advanceLetterPulse();
  if (startwordReading) advanceReadingClock();
  if (dropDownArrow) advanceArrowDrop();
  if (jumpInMid) advanceJumpInMid();
  if (jumpIn) advanceJumpIn();
  if (jumpBackMid) advanceJumpBackMid();
  if (jumpBack) advanceJumpBack();
  if (fadeOut) advanceFadeOut();
  if (fadeIn) advanceFadeIn();
  // The page's clocks, hints and completion move with time, so they run here rather than in the
  // page's drawing, which runs several times a frame.
  if (currentScreenName == kScreenGame && !gamescene_activity) advanceScenePage();
  // 5. The other animations; an open parent gate first, as it holds the banner still.
  if (parentGateOpen()) advanceParentGate();
  if (bannerSlide) advanceBannerSlide();
  if (tween) advanceTileFlight();
  if (scene_menu_slidedown) advanceSceneMenuSlideDown();
  if (scene_menu_slideup) advanceSceneMenuSlideUp();
  // 6.
  trackTouches();
  // 7. theTouch keeps the last touch read, so this repeats until the next touch begins.
  if (theTouch && theTouch->phase == TouchPhase::Ended) {
    dragging = false;
    if (box_draggable) ReleaseBlueBox();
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
    theTouch = input.touch(0);
    mousePos = toCanvas(theTouch->position, screen);
    switch (theTouch->phase) {
      case TouchPhase::Began:
        touchstartPos = theTouch->position;
        break;
      case TouchPhase::Moved: {
        const float dx = theTouch->position.x - touchstartPos.x;
        dragging = dx > kDragDistance || dx < -kDragDistance;
        break;
      }
      case TouchPhase::Ended:
        dragging = false;
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled:
        break;
    }
  }

  bool decay = true;
  if (count == 1) {
    const Vec2 m = input.touch(0).deltaPosition;
    if (theTouch->phase == TouchPhase::Moved)
      speed = {-m.x, m.y, 0};
    else
      dragging = false;
    if (dragging) {
      speed = {-m.x, m.y, 0};
      const float t = std::clamp(frameTime * 10.0f, 0.0f, 1.0f);
      avgSpeed = {towards(avgSpeed.x, speed.x, t), towards(avgSpeed.y, speed.y, t), towards(avgSpeed.z, 0, t)};
      mousePos = toCanvas(theTouch->position, screen);
      decay = false;
    }
  } else if (dragging) {
    // A second finger (or none) ends the drag; the smoothed velocity carries the scroll on.
    speed = avgSpeed;
    dragging = false;
  }

  if (decay) {
    const float t = std::clamp(frameTime * lerpSpeed, 0.0f, 1.0f);
    speed = {towards(speed.x, 0, t), towards(speed.y, 0, t), towards(speed.z, 0, t)};
  }

  if (count == 1) {
    mousePos = toCanvas(input.touch(0).position, screen);
    // A touch below the open scene menu's bar closes it.
    if (mousePos.y > 396 && scene_menu_slidedown_y == 0) {
      scene_menu_slideup = true;
      sceneMenu_startTime = static_cast<float>(platform.clock.now());
    }
  }
}

void UI::applyScroll() {
  if (currentScreenName == kScreenAbout && !keyboard_enable) AboutscrollPosition.y += speed.y * rotationSpeed;
  if (scene_menu && mousePos.y < sceneMenyYpos) MenuscrollPosition.x += speed.x * rotationSpeed;
}

// The first matching row applies.
void UI::handleBackKey() {
  if (!platform.input.backKeyReleased()) return;

  if (playmore) {
    closePlayMorePage();
  } else if (parentgate_no == 1 || parentgate_no == 2) {
    parentgate_no = 0;
  } else if (currentScreenName == kScreenHome && parentgate_no == 0) {
    platform.device.quit();
  } else if (currentScreenName == kScreenGame && gamescene_activity) {
    leaveSpellingActivity();
  } else if (currentScreenName == kScreenGame) {
    elapsedTimer = 0;
    AllThreeFound = 0;
    platform.resources.releaseUnused();
    currentScreenName = kScreenLevelScrollChooser;
    button_lock = false;  // a pick on its way to the activity must not lock the next page
    nextPage_sound();
    alphaValue = 1;
    dragging = false;
  } else if (currentScreenName == kScreenLevelScrollChooser) {
    elapsedTimer = 0;
    AllThreeFound = 0;
    nextPage_sound();
    if (Dtext == 0) {
      currentScreenName = kScreenLevelSelect;
      button_lock = false;
      return;
    }
    hitHome();
    resetPopup = popupEnable = playmore = false;
  } else if ((currentScreenName == kScreenLevelSelect || currentScreenName == kScreenOptions || currentScreenName == kScreenAbout) &&
             parentgate_no == 0) {
    hitHome();
    pushAnalyticsEvent("Home_Screen");
    nextPage_sound();
    resetPopup = popupEnable = playmore = false;
  } else if (currentScreenName == kScreenProgressView && parentgate_no == 0) {
    closeProgressView();
  }
}

}  // namespace lumora
