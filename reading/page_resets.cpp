// The reading state's operations that the other folders call, so that they never write it
// themselves: the page clock, the found counts and the count of spelled words, the page lock and
// the hints, each started over at the moments the shell, the spelling activity and the progress
// store name; the letters found, the colour layer's opacity, the sentence reading and the
// level-end overlay.
#include "reading/scene_rules.hpp"

namespace lumora {

using namespace reading;

void UI::restartPageClock() {
  reading.startTimer = now(*this);
  reading.elapsedTimer = 0;
}

void UI::resetReading() {
  restartPageClock();
  reading.AllThreeFound = 0;
  reading.sceneCompleted = false;
  clearFoundCounts(*this);
}

void UI::leavePage() {
  reading.elapsedTimer = 0;
  reading.AllThreeFound = 0;
  reading.alphaValue = 1;
  unlockPage();
}

void UI::unlockPage() { reading.button_lock = false; }

// Once every required word is spelled the page clock counts from now, towards the completion.
void UI::backOnPage() {
  reading.elapsedTimer = 0;
  restartIdleClock(*this);
  const int required = book.wordinscene_count[static_cast<std::size_t>(std::clamp(shell.currentGameNo, 0, 11))];
  reading.AllThreeFound = 0;
  for (int k = 0; k < required; ++k)
    if (foundCount(*this, k) == static_cast<int>(entryWord(*this, k).size())) ++reading.AllThreeFound;
  if (reading.AllThreeFound == required) restartPageClock();
  unlockPage();
}

int UI::addFoundLetter(int entry) { return ++reading.dictionary[content::foundKey(entry)]; }

void UI::clearFoundLetters(int entry) { reading.dictionary[content::foundKey(entry)] = 0; }

void UI::setColourOpacity(float alpha) { reading.alphaValue = alpha; }

void UI::startSentenceReading() { reading.startPhraseReading = true; }

void UI::closeLevelEndOverlay() { reading.roadBlockscreen = false; }

int UI::takePickedEntry() {
  const int entry = reading.topGraphic;
  reading.topGraphic = 0;
  return entry;
}

void UI::stopHints() {
  reading.wiggleObject = kNoWiggle;
  restartIdleClock(*this);
}

void UI::openPageForPlay() {
  reading.pauseFORfewseconds = false;
  resetWordArray();
  reading.dropDownArrowY = 0;
  init_AnswerFound();
  init_Wiggle();
  init_SlideLeft();
  reading.sceneCompleted = false;
  reading.alphaValue = 1;
  unlockPage();
}

}  // namespace lumora
