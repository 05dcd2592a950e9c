// The spelling activity's rows of the registry: activity, tiles, word reading, picture motions.
#include "app/ui.hpp"

namespace lumora {

void describeSpelling(UiRegistry& r) {
  LUMORA_FIELD(r, gamescene_activity);
  LUMORA_FIELD(r, gamescene_activity_no).range(0, 5);
  LUMORA_FIELD(r, box_draggable);
  LUMORA_FIELD(r, tween);
  LUMORA_FIELD(r, startwordReading);
  LUMORA_FIELD(r, Letter_elapsedTimer);
  LUMORA_FIELD(r, letterReadingtmp);
  LUMORA_FIELD(r, shareOffset);
  LUMORA_FIELD(r, grow);
  LUMORA_FIELD(r, fadeIn);
  LUMORA_FIELD(r, letter_timer).range(0, 8);
  LUMORA_FIELD(r, LetterstartMarker);
  LUMORA_FIELD(r, LetterendMarker);
  LUMORA_FIELD(r, LetterDistance);
  LUMORA_FIELD(r, LetterstartTime);
  LUMORA_FIELD(r, jumpInMid);
  LUMORA_FIELD(r, jumpIn);
  LUMORA_FIELD(r, jumpBackMid);
  LUMORA_FIELD(r, jumpBack);
  LUMORA_FIELD(r, startMarker);
  LUMORA_FIELD(r, middleMarker);
  LUMORA_FIELD(r, endMarker);
  LUMORA_FIELD(r, startTime);
  LUMORA_FIELD(r, journeyLength);
  LUMORA_FIELD(r, tweenSpeed);
}

}  // namespace lumora
