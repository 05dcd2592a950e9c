// The spelling activity's rows of the registry: activity, tiles, word reading, picture motions.
#include "app/ui.hpp"

namespace lumora {

// Each row's second argument names a UI member, so the row for the member r stands beside the
// registry parameter r.
void describeSpelling(UiRegistry& r) {
  // Activity set-up
  LUMORA_FIELD(r, gamescene_activity);
  // An entry index: the sentence code caps a scene at six required words, so 5 is the last.
  LUMORA_FIELD(r, gamescene_activity_no).range(0, 5);
  LUMORA_FIELD(r, spellingTexture);
  LUMORA_FIELD(r, spelling_pos);
  LUMORA_FIELD(r, textSpellingPos);
  LUMORA_FIELD(r, TextLRect);
  LUMORA_FIELD(r, ObjectHolderText);
  LUMORA_FIELD(r, blueboxString);
  // At level 4 three distractor letters follow the word, so a four-letter word already fills all
  // seven.
  LUMORA_FIELD(r, blueboxText).maxLength(7);  // one tile a letter; seven tile places
  LUMORA_FIELD(r, TILES);
  LUMORA_FIELD(r, bluebox_array);
  LUMORA_FIELD(r, dummybox_array);
  LUMORA_FIELD(r, answerbox_array);
  LUMORA_FIELD(r, answerbox_letter);
  LUMORA_FIELD(r, greyBoxYaxis);
  // Tiles
  LUMORA_FIELD(r, draggable_obj).range(-1, 6);
  LUMORA_FIELD(r, box_draggable);
  LUMORA_FIELD(r, r);
  LUMORA_FIELD(r, offsetx);
  LUMORA_FIELD(r, offsety);
  LUMORA_FIELD(r, greyBoxnum).range(0, 3);
  LUMORA_FIELD(r, tween);
  LUMORA_FIELD(r, tweenStart).range(0, 6);
  LUMORA_FIELD(r, drawLayout);
  // Word reading and picture motions
  LUMORA_FIELD(r, startwordReading);
  LUMORA_FIELD(r, Letter_elapsedTimer);
  // Below the word's length this is the letter being sounded; equal to the length, the whole word
  // pulses. A four-letter word therefore uses 0 to 3 and then 4.
  LUMORA_FIELD(r, letter_timer).range(0, 5);
  LUMORA_FIELD(r, letterReadingtmp);
  LUMORA_FIELD(r, shareOffset);
  LUMORA_FIELD(r, grow);
  LUMORA_FIELD(r, fadeIn);
  LUMORA_FIELD(r, LetterstartMarker);
  LUMORA_FIELD(r, LetterendMarker);
  LUMORA_FIELD(r, LetterDistance);
  LUMORA_FIELD(r, LetterstartTime);
  // The first leg runs under jumpIn; its end sets this flag and clears jumpIn, and the second
  // leg's end clears both.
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

  // The delayed start ends in selectActivityObject, which draws the distractors before bluebox,
  // because the deal needs the final number of tiles.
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
