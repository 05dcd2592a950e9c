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
  ui.startMarker = {from, 0, 0, 0};
  ui.endMarker = {to, 0, 0, 0};
  ui.startTime = spelling::now(ui);
}

void sayLetter(UI& ui, int k) { ui.Phonemes(std::string(1, spelling::activityWord(ui)[static_cast<std::size_t>(k)])); }

// The tiles stand exactly in their wells, the colour layer starts to fade in (a sentence word has
// none) and the first letter grows with its sound.
void startReading(UI& ui) {
  const int n = spelling::activityLength(ui);
  for (int k = 0; k < n; ++k) {
    const auto& well = ui.answerbox_array[static_cast<std::size_t>(k)];
    ui.dummybox_array[static_cast<std::size_t>(k)] = {well[0], well[1]};
  }
  if (!ui.fadeIn && !spelling::isSentenceWordEntry(ui, ui.gamescene_activity_no)) {
    ui.LetterstartMarker = {0, 0, 0, 0};
    ui.LetterendMarker = {100, 0, 0, 0};
    ui.LetterDistance = 100;
    ui.LetterstartTime = spelling::now(ui);
    ui.fadeIn = true;
  }
  ui.alphaValue = 0;
  ui.letter_timer = 0;
  ui.shareOffset = 0;
  ui.journeyLength = kPulse;
  ui.letterReadingtmp = {};
  startPhase(ui, 0, kPulse);
  ui.grow = true;
  // Sounded while the pulse runs, so a letter name takes its rising tone like the letters after it.
  sayLetter(ui, 0);
}

// A phase has reached its target: a grown tile shrinks; a shrunk one hands over to the next
// letter, then to the whole word, then to the closing pause, after which the reading ends.
void nextPhase(UI& ui) {
  const int n = spelling::activityLength(ui);
  if (ui.letter_timer > n) ui.grow = false;
  if (ui.endMarker.x == kPulse) {
    startPhase(ui, kPulse, 0);
  } else {
    ++ui.letter_timer;
    if (ui.letter_timer < n) sayLetter(ui, ui.letter_timer);
    else if (ui.letter_timer == n) ui.words(spelling::activityWord(ui));
    startPhase(ui, 0, kPulse);
  }
  if (!ui.grow && ui.letter_timer > n) spelling::endWordReading(ui);
}

}  // namespace

void UI::advanceLetterPulse() {
  const float elapsed = spelling::now(*this) - startTime;
  letterReadingtmp = spelling::lerpMarker(startMarker, endMarker, elapsed * (2 * journeyLength) / journeyLength);
}

// The clock counts from the moment the last letter settled. The reading starts on the first frame
// after it passes 0.1 s, however long that frame was.
void UI::advanceReadingClock() {
  if (tween) return;
  Letter_elapsedTimer = spelling::now(*this) - startTimer;
  if (!grow) {
    if (Letter_elapsedTimer > kReadingDelay) startReading(*this);
    return;
  }
  shareOffset = letterReadingtmp.x;
  if (letterReadingtmp.x == endMarker.x) nextPhase(*this);
}

void UI::advanceFadeIn() {
  const float elapsed = spelling::now(*this) - LetterstartTime;
  const float f = LetterDistance > 0 ? elapsed * 0.5f / LetterDistance : 1;
  alphaValue = lerp(LetterstartMarker.x, LetterendMarker.x, f);
  if (alphaValue > 1) fadeIn = false;
}

namespace spelling {

void endWordReading(UI& ui) {
  const float now = spelling::now(ui);
  const int scene = ui.currentGameNo;
  const int j = ui.gamescene_activity_no;
  ui.fadeIn = false;
  ui.Sound_Effects("jumpFromSpelling");
  ui.jumpBack = true;
  ui.jumpBackMid = false;
  ui.startTime = now;
  ui.elapsedTimer = 0;

  Rect from = ui.spelling_pos, to = entryRect(ui, j);
  if (isSentenceWordEntry(ui, j)) {
    from = {static_cast<float>(ui.AppWidth / 2 - 750), 300, 1500, 200};
    to = sentenceWordRect(ui);
  }
  ui.spelling_pos = from;
  ui.startMarker = asMarker(from);
  ui.endMarker = asMarker(to);
  ui.middleMarker = {(to.x + from.x) / 2, from.y - from.width / 3, to.width + 100, to.height + 100};

  ui.AllThreeFound = 0;
  ui.idle_elapsedTimer = 0;
  ui.idle_startTimer = now;
  const int required = ui.wordinscene_count[static_cast<std::size_t>(scene)];
  for (int k = 0; k < required; ++k)
    if (foundCount(ui, k) == static_cast<int>(entryWord(ui, k).size())) ++ui.AllThreeFound;
  if (ui.AllThreeFound == required) {
    ui.startTimer = now;
    ui.elapsedTimer = 0;
  }
  ui.startwordReading = false;
  ui.gamescene_activity = false;
  ui.button_lock = false;
}

}  // namespace spelling

}  // namespace lumora
