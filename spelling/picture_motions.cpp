// The spelling picture's two jumps, in the frame tick, each in two legs: into the activity, from
// the object's place on the page up to a point above its final place while growing, then settling
// (at most a quarter and half a second); and back, the same way from the activity onto the page,
// where the object is drawn from its entry's rectangle columns, which the jump rewrites. Each leg
// ends when it has reached its target.
#include <cmath>

#include "spelling/spelling_words.hpp"

namespace lumora {

namespace {

// How far a leg from `from` to `to` has come, as a fraction of it: its length is the distance over
// x, y and width, its speed `pace` times the distance over all four components, so the first legs
// (pace 4) take at most a quarter of a second and the second legs (pace 2) half a second.
float legFraction(UI& ui, const Vec4& from, const Vec4& to, float pace) {
  ui.spelling.journeyLength = spelling::distance3(from, to);
  const float speed = pace * spelling::distance4(from, to);
  const float elapsed = lumora::now(ui) - ui.spelling.startTime;
  return ui.spelling.journeyLength > 0 ? elapsed * speed / ui.spelling.journeyLength : 1;
}

// The second legs keep their speed in the motion registers.
float secondLegFraction(UI& ui) {
  ui.spelling.tweenSpeed = 2 * spelling::distance4(ui.spelling.middleMarker, ui.spelling.endMarker);
  return legFraction(ui, ui.spelling.middleMarker, ui.spelling.endMarker, 2);
}

// The object on the page stands where the jump has brought it, in whole units.
void writeEntryRect(UI& ui, const Vec4& at) {
  ui.book.placeEntry(ui.shell.currentGameNo, ui.spelling.gamescene_activity_no,
                     {std::to_string(static_cast<int>(at.x)), std::to_string(static_cast<int>(at.y)),
                      std::to_string(static_cast<int>(at.z)), std::to_string(static_cast<int>(at.w))});
}

}  // namespace

// From the middle rectangle to the final one.
void UI::advanceJumpInMid() {
  const float f = secondLegFraction(*this);
  const Vec4 at = spelling::lerpMarker(spelling.middleMarker, spelling.endMarker, f);
  spelling.spelling_pos = spelling::asRect(at);
  if (f >= 1) spelling.jumpIn = spelling.jumpInMid = false;
}

// From the object's place on the page to the middle rectangle.
void UI::advanceJumpIn() {
  if (!spelling.gamescene_activity || spelling.jumpInMid) return;
  const float f = legFraction(*this, spelling.startMarker, spelling.middleMarker, 4);
  spelling.spelling_pos = spelling::asRect(spelling::lerpMarker(spelling.startMarker, spelling.middleMarker, f));
  if (f < 1) return;
  spelling.jumpInMid = true;
  spelling.jumpIn = false;
  spelling.startTime = lumora::now(*this);
}

// From the middle rectangle onto the page; the last word of a scene starts the colour reveal.
void UI::advanceJumpBackMid() {
  const float f = secondLegFraction(*this);
  const Vec4 at = spelling::lerpMarker(spelling.middleMarker, spelling.endMarker, f);
  spelling.spelling_pos = spelling::asRect(at);
  writeEntryRect(*this, at);
  if (f < 1) return;
  spelling.jumpBack = spelling.jumpBackMid = false;
  if (reading.AllThreeFound == book.wordinscene_count[static_cast<std::size_t>(shell.currentGameNo)]) colorReveal();
  spelling.startTime = lumora::now(*this);
  spelling.letter_timer = 0;
  spelling.grow = false;
  spelling.Letter_elapsedTimer = 0;
}

// From the activity's picture up to the middle rectangle.
void UI::advanceJumpBack() {
  if (spelling.gamescene_activity || spelling.jumpBackMid) return;
  const float f = legFraction(*this, spelling.startMarker, spelling.middleMarker, 4);
  const Vec4 at = spelling::lerpMarker(spelling.startMarker, spelling.middleMarker, f);
  writeEntryRect(*this, at);
  if (f < 1) return;
  // The page clock counts from the middle of the jump.
  restartPageClock();
  spelling.jumpBack = false;
  spelling.jumpBackMid = true;
  spelling.startTime = lumora::now(*this);
}

}  // namespace lumora
