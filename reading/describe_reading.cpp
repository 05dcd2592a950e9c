// The reading scene's rows of the registry: scene page, objects and hints, completion, colour reveal.
#include "app/ui.hpp"

namespace lumora {

// Fills the registry with the reading state, a few values exposed through a getter alone, and the
// operations. AlphaButton is the one operation registered by hand, because its JSON arguments have
// to be checked and its path turned into a texture first.
void describeReading(UiRegistry& r) {
  LUMORA_FIELD(r, reading, button_lock);
  LUMORA_FIELD(r, reading, sentenceFontsize).range(1, 1000);  // canvas units; the page is 1536 high
  LUMORA_FIELD(r, reading, phraseYpos);
  LUMORA_FIELD(r, reading, centerAllign);
  LUMORA_FIELD(r, reading, startPhraseReading);
  LUMORA_FIELD(r, reading, spellingTextcoord).range(0, 6);
  // While this is 1 or less on the game screen with allFound true, advanceFadeOut keeps restarting
  // the fade at full opacity.
  LUMORA_FIELD(r, reading, elapsedTimer);
  LUMORA_FIELD(r, reading, startTimer);
  LUMORA_FIELD(r, reading, dictionary);
  LUMORA_FIELD(r, reading, AllThreeFound).range(0, 6);
  LUMORA_FIELD(r, reading, topGraphic).range(0, 5);
  LUMORA_FIELD(r, reading, alphaPixel);
  LUMORA_FIELD(r, reading, wiggle);
  LUMORA_FIELD(r, reading, wiggleObject).range(0, 10);
  LUMORA_FIELD(r, reading, wiggleRotation);
  LUMORA_FIELD(r, reading, wiggle_shakeAmount);
  LUMORA_FIELD(r, reading, wiggle_startTimer);
  LUMORA_FIELD(r, reading, wiggle_elapsedTimer);
  LUMORA_FIELD(r, reading, wiggleArrayNum).range(0, 6);
  LUMORA_FIELD(r, reading, idle_startTimer);
  LUMORA_FIELD(r, reading, idle_elapsedTimer);
  LUMORA_FIELD(r, reading, sceneCompleted);
  LUMORA_FIELD(r, reading, pauseFORfewseconds);
  LUMORA_FIELD(r, reading, dropDownArrow);
  LUMORA_FIELD(r, reading, dropDownArrowY);
  LUMORA_FIELD(r, reading, dropDownArrowEndY);
  LUMORA_FIELD(r, reading, dropDownArrow_startTimer);
  LUMORA_FIELD(r, reading, roadBlockscreen);
  // advanceFadeOut works this out anew from fadeOut_startTimer, so a value set here lasts only
  // until its next call. Half a second into the fade it is 1 - 0.5 * 1.5 = 0.25; on reaching 0
  // fadeOut is cleared.
  LUMORA_FIELD(r, reading, alphaValue);
  LUMORA_FIELD(r, reading, fadeOut);
  LUMORA_FIELD(r, reading, fadeOut_startTimer);
  LUMORA_FIELD(r, reading, levelOrder).range(1, 4);
  LUMORA_FIELD(r, reading, wordRectarray);
  r.readOnly("animationWaitRoutine", [](const UI& ui) { return nlohmann::json(ui.reading.animationWaitRoutine); });
  // Bookkeeping of the page's visits, counted only by the app: a script setting it could only
  // make it overflow.
  r.readOnly("pageVisit", [](const UI& ui) { return nlohmann::json(ui.reading.pageVisit); });

  LUMORA_OPERATION(r, resetWordArray);
  LUMORA_OPERATION(r, init_AnswerFound);
  LUMORA_OPERATION(r, init_Wiggle);
  // The picture by its path and the object's rectangle; the pointer is where the last pass saw it.
  r.addOperation("AlphaButton", [](UI& ui, const std::vector<nlohmann::json>& args, std::string& error) {
    // The comma expression stores the message and then yields false, so a refused call leaves
    // before anything is drawn or looked up.
    if (args.size() != 5 || !args[0].is_string()) return error = "expected a picture path and x, y, width, height", false;
    float rect[4];
    for (std::size_t i = 0; i < 4; ++i) {
      // Argument 0 is the path, hence i + 1. A JSON 12 passes, but 12.0 is refused although the
      // rectangle is held in floats.
      if (!args[i + 1].is_number_integer()) return error = "expected integer x, y, width, height", false;
      rect[i] = static_cast<float>(args[i + 1].get<int>());
    }
    ui.AlphaButton(ui.platform.resources.texture(args[0].get<std::string>()), {rect[0], rect[1], rect[2], rect[3]});
    // True says that the arguments were accepted and the call made, not that the object was hit.
    return true;
  });
  LUMORA_OPERATION(r, delayTopObjectSelect);
  LUMORA_OPERATION(r, checkforAll4Completed);
  LUMORA_OPERATION(r, nextArrow);
  LUMORA_OPERATION(r, checkInbetweenCompletedScene);
  LUMORA_OPERATION(r, checkforInCompletedCurrentScene);
  LUMORA_OPERATION(r, checkforInCompletedScene);
  LUMORA_OPERATION(r, sceneRefresh);
  LUMORA_OPERATION(r, selectScene);
  LUMORA_OPERATION(r, replayLevel);
  LUMORA_OPERATION(r, playNextLevel);
  LUMORA_OPERATION(r, animationWait);
  // Only starts the reveal: it sets the fade going and asks for the film, while advanceFadeOut
  // later saves the scene.
  LUMORA_OPERATION(r, colorReveal);
  // Starts waitAndSlide as a routine, so the cue sounds half a second after this returns.
  LUMORA_OPERATION(r, init_SlideLeft);
  LUMORA_OPERATION(r, waitAndSlide);
}

}  // namespace lumora
