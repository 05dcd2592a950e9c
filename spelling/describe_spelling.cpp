// The spelling activity's rows of the registry: activity, tiles, word reading, picture motions.
#include "app/ui.hpp"

namespace lumora {

// Lists the spelling state's fields and the UI operations that work on them in the given registry,
// some fields with the limits of their values. The rows roughly follow an activity: a word is
// opened and its tiles dealt, tiles are dragged or fly to the wells, the word is read, and the
// picture jumps in and out. The limits mirror index and tile bounds used by the activity's code,
// so the two must change together.
void describeSpelling(UiRegistry& r) {
  // Activity set-up
  LUMORA_FIELD(r, spelling, gamescene_activity);
  LUMORA_FIELD(r, spelling, gamescene_activity_no).range(0, 5);
  LUMORA_FIELD(r, spelling, spellingTexture);
  LUMORA_FIELD(r, spelling, spelling_pos);
  LUMORA_FIELD(r, spelling, textSpellingPos);
  // Set when a text strip opens; the next layout measures the text, deals the tiles again around
  // it and clears this.
  LUMORA_FIELD(r, spelling, TextLRect);
  LUMORA_FIELD(r, spelling, ObjectHolderText);
  LUMORA_FIELD(r, spelling, blueboxString);
  // Level 4 adds three distractors, so a four-letter word already fills all seven.
  LUMORA_FIELD(r, spelling, blueboxText).maxLength(7);  // one tile a letter; seven tile places
  LUMORA_FIELD(r, spelling, TILES);
  LUMORA_FIELD(r, spelling, bluebox_array);
  LUMORA_FIELD(r, spelling, dummybox_array);
  LUMORA_FIELD(r, spelling, answerbox_array);
  LUMORA_FIELD(r, spelling, answerbox_letter);
  // A tile whose y equals this exactly counts as resting in a well and cannot be picked up.
  LUMORA_FIELD(r, spelling, greyBoxYaxis);
  // Tiles
  LUMORA_FIELD(r, spelling, draggable_obj).range(-1, 6);
  LUMORA_FIELD(r, spelling, box_draggable);
  // Pointer minus tile corner at the press; a drag that finds 0 here measures both offsets again.
  LUMORA_FIELD(r, spelling, offsetx);
  LUMORA_FIELD(r, spelling, offsety);
  LUMORA_FIELD(r, spelling, tween);
  LUMORA_FIELD(r, spelling, tileFlightStart);
  LUMORA_FIELD(r, spelling, tileFlightEnd);
  LUMORA_FIELD(r, spelling, tileFlight_startTimer);
  LUMORA_FIELD(r, spelling, tweenStart).range(0, 6);
  LUMORA_FIELD(r, spelling, drawLayout);
  // Word reading and picture motions
  LUMORA_FIELD(r, spelling, startwordReading);
  LUMORA_FIELD(r, spelling, Letter_startTimer);
  LUMORA_FIELD(r, spelling, Letter_elapsedTimer);
  // For a three-letter word, 0 to 2 grow one tile each and 3 grows all three.
  LUMORA_FIELD(r, spelling, letter_timer).range(0, 5);
  LUMORA_FIELD(r, spelling, letterReadingtmp);
  LUMORA_FIELD(r, spelling, pulseStartMarker);
  LUMORA_FIELD(r, spelling, pulseEndMarker);
  LUMORA_FIELD(r, spelling, pulse_startTimer);
  LUMORA_FIELD(r, spelling, shareOffset);
  LUMORA_FIELD(r, spelling, grow);
  LUMORA_FIELD(r, spelling, fadeIn);
  LUMORA_FIELD(r, spelling, LetterstartMarker);
  LUMORA_FIELD(r, spelling, LetterendMarker);
  LUMORA_FIELD(r, spelling, LetterDistance);
  LUMORA_FIELD(r, spelling, LetterstartTime);
  LUMORA_FIELD(r, spelling, jumpInMid);
  LUMORA_FIELD(r, spelling, jumpIn);
  LUMORA_FIELD(r, spelling, jumpBackMid);
  LUMORA_FIELD(r, spelling, jumpBack);
  // Both jumps share these markers: the first leg runs start to middle, the second middle to end.
  LUMORA_FIELD(r, spelling, startMarker);
  LUMORA_FIELD(r, spelling, middleMarker);
  LUMORA_FIELD(r, spelling, endMarker);
  LUMORA_FIELD(r, spelling, startTime);
  LUMORA_FIELD(r, spelling, journeyLength);
  LUMORA_FIELD(r, spelling, tweenSpeed);

  LUMORA_OPERATION(r, delayObjectSelect);
  LUMORA_OPERATION(r, selectActivityObject);
  LUMORA_OPERATION(r, random3Text);
  LUMORA_OPERATION(r, bluebox);
  LUMORA_OPERATION(r, ReleaseBlueBox);
  LUMORA_OPERATION(r, leaveSpellingActivity);
  LUMORA_OPERATION(r, advanceLetterPulse);
  LUMORA_OPERATION(r, advanceReadingClock);
  LUMORA_OPERATION(r, advanceJumpInMid);
  LUMORA_OPERATION(r, advanceJumpIn);
  LUMORA_OPERATION(r, advanceJumpBackMid);
  LUMORA_OPERATION(r, advanceJumpBack);
  LUMORA_OPERATION(r, advanceFadeIn);
  LUMORA_OPERATION(r, advanceTileFlight);
}

}  // namespace lumora
