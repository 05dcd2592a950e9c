// The reading scene's rows of the registry: scene page, objects and hints, completion, colour reveal.
#include "app/ui.hpp"

namespace lumora {

void describeReading(UiRegistry& r) {
  LUMORA_FIELD(r, sentenceFontsize).range(1, 1000);  // canvas units; the page is 1536 high
  LUMORA_FIELD(r, phraseYpos);
  LUMORA_FIELD(r, centerAllign);
  LUMORA_FIELD(r, startPhraseReading);
  LUMORA_FIELD(r, spellingTextcoord).range(0, 6);
  LUMORA_FIELD(r, elapsedTimer);
  LUMORA_FIELD(r, startTimer);
  LUMORA_FIELD(r, dictionary);
  LUMORA_FIELD(r, AllThreeFound).range(0, 6);
  LUMORA_FIELD(r, topGraphic).range(0, 5);
  LUMORA_FIELD(r, alphaPixel);
  LUMORA_FIELD(r, wiggle);
  LUMORA_FIELD(r, wiggleObject).range(0, 10);
  LUMORA_FIELD(r, wiggleRotation);
  LUMORA_FIELD(r, wiggle_shakeAmount);
  LUMORA_FIELD(r, wiggle_startTimer);
  LUMORA_FIELD(r, wiggle_elapsedTimer);
  LUMORA_FIELD(r, wiggleArrayNum).range(0, 6);
  LUMORA_FIELD(r, idle_startTimer);
  LUMORA_FIELD(r, idle_elapsedTimer);
  LUMORA_FIELD(r, sceneCompleted);
  LUMORA_FIELD(r, pauseFORfewseconds);
  LUMORA_FIELD(r, dropDownArrow);
  LUMORA_FIELD(r, dropDownArrowY);
  LUMORA_FIELD(r, roadBlockscreen);
  LUMORA_FIELD(r, alphaValue);
  LUMORA_FIELD(r, fadeOut);

  LUMORA_OPERATION(r, resetWordArray);
  LUMORA_OPERATION(r, init_AnswerFound);
  LUMORA_OPERATION(r, init_Wiggle);
  LUMORA_OPERATION(r, checkforAll4Completed);
  LUMORA_OPERATION(r, checkforInCompletedScene);
  LUMORA_OPERATION(r, waitAndSlide);
}

}  // namespace lumora
