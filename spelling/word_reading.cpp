// Reading a spelled word back, in the frame tick: each letter tile grows and shrinks while its
// letter sounds, then all of them while the whole word sounds, then a closing pause; meanwhile the
// picture's colour layer fades in. When the reading is over the activity closes and the picture
// jumps back to the page (picture_motions.cpp).
#include "spelling/spelling_words.hpp"

namespace lumora {

namespace {

// Every grow or shrink phase of a pulse lasts half a second, whatever its length.
constexpr float kPulse = 70;
// The reading begins this long after the last tile has settled in its well.
constexpr double kReadingDelay = 0.1;

void startPhase(UI& ui, float from, float to) {
  ui.spelling.pulseStartMarker = {from, 0, 0, 0};
  ui.spelling.pulseEndMarker = {to, 0, 0, 0};
  ui.spelling.pulse_startTimer = lumora::now(ui);
}

void sayLetter(UI& ui, int k) { ui.Phonemes(std::string(1, spelling::activityWord(ui)[static_cast<std::size_t>(k)])); }

// The tiles stand exactly in their wells, the colour layer starts to fade in (a sentence word has
// none) and the first letter grows with its sound.
void startReading(UI& ui) {
  const int n = spelling::activityLength(ui);
  for (int k = 0; k < n; ++k) {
    const auto& well = ui.spelling.answerbox_array[static_cast<std::size_t>(k)];
    ui.spelling.dummybox_array[static_cast<std::size_t>(k)] = {well[0], well[1]};
  }
  if (!ui.spelling.fadeIn && !lumora::isSentenceWordEntry(ui, ui.spelling.gamescene_activity_no)) {
    ui.spelling.LetterstartMarker = {0, 0, 0, 0};
    ui.spelling.LetterendMarker = {100, 0, 0, 0};
    ui.spelling.LetterDistance = 100;
    ui.spelling.LetterstartTime = lumora::now(ui);
    ui.spelling.fadeIn = true;
  }
  ui.setColourOpacity(0);
  ui.spelling.letter_timer = 0;
  ui.spelling.shareOffset = 0;
  ui.spelling.letterReadingtmp = {};
  startPhase(ui, 0, kPulse);
  ui.spelling.grow = true;
  // Sounded while the pulse runs, so a letter name takes its rising tone like the letters after it.
  sayLetter(ui, 0);
}

// A phase has reached its target: a grown tile shrinks; a shrunk one hands over to the next
// letter, then to the whole word, then to the closing pause, after which the reading ends.
void nextPhase(UI& ui) {
  const int n = spelling::activityLength(ui);
  if (ui.spelling.letter_timer > n) ui.spelling.grow = false;
  if (ui.spelling.pulseEndMarker.x == kPulse) {
    startPhase(ui, kPulse, 0);
  } else {
    ++ui.spelling.letter_timer;
    if (ui.spelling.letter_timer < n) sayLetter(ui, ui.spelling.letter_timer);
    else if (ui.spelling.letter_timer == n) ui.words(spelling::activityWord(ui));
    startPhase(ui, 0, kPulse);
  }
  if (!ui.spelling.grow && ui.spelling.letter_timer > n) spelling::endWordReading(ui);
}

}  // namespace

void UI::advanceLetterPulse() {
  // Each phase takes half a second.
  const float elapsed = lumora::now(*this) - spelling.pulse_startTimer;
  spelling.letterReadingtmp = spelling::lerpMarker(spelling.pulseStartMarker, spelling.pulseEndMarker, 2 * elapsed);
}

// The clock counts from the moment the last letter settled. The reading starts on the first frame
// after it passes 0.1 s, however long that frame was.
void UI::advanceReadingClock() {
  if (spelling.tween) return;
  spelling.Letter_elapsedTimer = lumora::now(*this) - spelling.Letter_startTimer;
  if (!spelling.grow) {
    if (spelling.Letter_elapsedTimer > kReadingDelay) startReading(*this);
    return;
  }
  spelling.shareOffset = spelling.letterReadingtmp.x;
  if (spelling.letterReadingtmp.x == spelling.pulseEndMarker.x) nextPhase(*this);
}

void UI::advanceFadeIn() {
  const float elapsed = lumora::now(*this) - spelling.LetterstartTime;
  const float f = spelling.LetterDistance > 0 ? elapsed * 0.5f / spelling.LetterDistance : 1;
  const float alpha = lerp(spelling.LetterstartMarker.x, spelling.LetterendMarker.x, f);
  setColourOpacity(alpha);
  if (alpha > 1) spelling.fadeIn = false;
}

namespace spelling {

void endWordReading(UI& ui) {
  const float now = lumora::now(ui);
  const int j = ui.spelling.gamescene_activity_no;
  ui.spelling.fadeIn = false;
  ui.Sound_Effects("jumpFromSpelling");
  ui.spelling.jumpBack = true;
  ui.spelling.jumpBackMid = false;
  ui.spelling.startTime = now;

  Rect from = ui.spelling.spelling_pos, to = entryRect(ui, j);
  if (isSentenceWordEntry(ui, j)) {
    from = {static_cast<float>(ui.shell.AppWidth / 2 - 750), 300, 1500, 200};
    to = sentenceWordRect(ui);
  }
  ui.spelling.spelling_pos = from;
  ui.spelling.startMarker = asMarker(from);
  ui.spelling.endMarker = asMarker(to);
  ui.spelling.middleMarker = {(to.x + from.x) / 2, from.y - from.width / 3, to.width + 100, to.height + 100};

  ui.spelling.startwordReading = false;
  ui.spelling.gamescene_activity = false;
  ui.backOnPage();
}

}  // namespace spelling

}  // namespace lumora
