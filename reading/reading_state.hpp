// The reading scene's state: scene page, objects and hints, completion, colour reveal. Its
// registry rows are in describe_reading.cpp.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/routines.hpp"

namespace lumora {

struct ReadingState {
  bool button_lock = false;                // a page tap is turning into a spelling activity
  int sentenceFontsize = 120;              // base size of sentence words and text objects
  float phraseYpos = 1320;                 // top of the sentence strip
  float centerAllign = 1640;               // scene picture width beyond the canvas (820 a side)
  bool startPhraseReading = false;         // the sentence recording plays and lights its words
  int spellingTextcoord = 0;               // column of the last tapped sentence word
  float elapsedTimer = 0;                  // seconds since startTimer while all objects are complete
  float startTimer = 0;                    // time mark of the page clock
  std::map<std::string, int> dictionary;   // "Answer_found_blue_" + entry -> letters placed
  int AllThreeFound = 0;                   // complete required entries of the scene
  int topGraphic = 0;                      // entry of the last picture object tapped
  int pageVisit = 0;                       // fresh starts of the page (found counts cleared); a delayed pick keeps its own
  float alphaPixel = 0;                    // opacity under the last object tap
  bool wiggle = false;                     // the hinted object wiggles
  int wiggleObject = 10;                   // hinted entry; 10 is none
  float wiggleRotation = 0;                // wiggle angle, degrees
  float wiggle_shakeAmount = 5;            // largest wiggle angle
  float wiggle_startTimer = 0;             // when the wiggle began
  float wiggle_elapsedTimer = 0;           // age of the wiggle
  int wiggleArrayNum = 0;                  // position in the round of hint candidates
  float idle_startTimer = 0;               // last counted interaction
  float idle_elapsedTimer = 0;             // seconds since idle_startTimer
  bool sceneCompleted = false;             // completion recorded; arrows shown
  bool pauseFORfewseconds = false;         // the pause before the first completion since play has passed
  bool dropDownArrow = false;              // the arrows are dropping in
  float dropDownArrowY = 0;                // top of the arrows
  float dropDownArrowEndY = 0;             // where they stop
  float dropDownArrow_startTimer = 0;      // when they began to drop
  bool roadBlockscreen = false;            // the level-end overlay is up
  float alphaValue = 0;                    // opacity of the page picture once the reveal begins; 1 from the first scene entry
  bool fadeOut = false;                    // the page picture fades out
  float fadeOut_startTimer = 0;            // when it began to
  RoutineHandle animationWaitRoutine = 0;  // the pending pause before the first completion since play; 0 none
  std::array<int, 4> levelOrder{1, 2, 3, 4};  // the order the search for an unfinished scene walks the levels

  // The sentence strip as laid out by the last pass that drew it
  std::array<std::array<float, 4>, 7> wordRectarray{};                      // laid-out sentence word rectangles
};

}  // namespace lumora
