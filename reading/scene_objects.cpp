// The objects to find on the page: one per required entry, a picture (or, for a sentence-only
// word, the word drawn in place over the sentence), found by tapping its opaque pixels; and the
// hints: after five idle seconds one untouched object wiggles with a sound.
#include "content/scene_art.hpp"
#include "reading/scene_rules.hpp"

#include <cmath>

namespace lumora {

using namespace reading;

namespace {

constexpr float kIdleSecondsBeforeHint = 5;
constexpr float kWiggleSeconds = 0.85f;
constexpr float kWigglePeriod = 0.1f;  // one swing out and back

std::size_t sceneOf(const UI& ui) { return static_cast<std::size_t>(std::clamp(ui.shell.currentGameNo, 0, 11)); }
int requiredCount(const UI& ui) { return std::clamp(ui.book.wordinscene_count[sceneOf(ui)], 0, 6); }

void giveHint(UI& ui) {
  ui.reading.wiggle_elapsedTimer = 0;
  ui.reading.wiggle_startTimer = now(ui);
  restartIdleClock(ui);
  std::vector<int> untouched;
  for (int j = 0; j < requiredCount(ui); ++j)
    if (foundCount(ui, j) == 0) untouched.push_back(j);
  // Every unfinished word may have been left with three or more letters placed: nothing to hint.
  if (untouched.empty()) return;
  const int n = static_cast<int>(untouched.size());
  ui.reading.wiggleArrayNum = ui.reading.wiggleArrayNum >= n - 1 ? 0 : ui.reading.wiggleArrayNum + 1;
  ui.reading.wiggleObject = untouched[static_cast<std::size_t>(ui.reading.wiggleArrayNum)];
  ui.reading.wiggle = true;
  ui.Sound_Effects("wiggle");
  ui.noteHintShown(ui.reading.wiggleObject);
}

// A triangle wave from 0 to the largest angle and back every tenth of a second.
void advanceWiggle(UI& ui) {
  const float t = now(ui) - ui.reading.wiggle_startTimer;
  ui.reading.wiggle_elapsedTimer = t;
  const float m = std::clamp(t - std::floor(t / kWigglePeriod) * kWigglePeriod, 0.0f, kWigglePeriod);
  const float half = kWigglePeriod / 2;
  ui.reading.wiggleRotation = ui.reading.wiggle_shakeAmount * clamp01((half - std::fabs(m - half)) / half);
  if (t > kWiggleSeconds) {
    ui.reading.wiggleObject = kNoWiggle;
    ui.reading.wiggle_elapsedTimer = 0;
    ui.reading.wiggle_startTimer = now(ui);
    ui.reading.wiggleRotation = 0;
    ui.reading.wiggle = false;
  }
}

void tapObject(UI& ui, int entry, const Texture* picture, const Rect& rect) {
  if (!hasPicture(ui, entry)) return;  // a sentence word: the sentence below takes its tap
  ui.AlphaButton(picture, rect);
  if (ui.reading.alphaPixel <= 0 || !menuClosed(ui)) return;
  ui.reading.topGraphic = entry;
  if (!ui.spelling.jumpBack) ui.platform.routines.start(ui.delayTopObjectSelect(entry));
}

}  // namespace

namespace reading {

void drawPageObjects(UI& ui) {
  gui::Gui& g = ui.platform.gui;
  const std::string folder = sceneFolder(ui);
  const int scene = static_cast<int>(sceneOf(ui));
  gui::Style style = ui.shell.skin.style(content::scenePage::kSceneObjectStyle);
  style.fontSize = static_cast<float>(ui.shell.deviceType ? ui.reading.sentenceFontsize : ui.reading.sentenceFontsize - 25);
  const gui::Matrix kept = g.matrix();
  for (int k = 0; k < requiredCount(ui); ++k) {
    const bool complete = entryComplete(ui, k);
    const Texture* picture = nullptr;
    style.normal.background.clear();
    if (hasPicture(ui, k)) {
      style.normal.background = folder + entryWord(ui, k) + std::string(content::pagePictureSuffix(scene, k, complete));
      picture = ui.platform.resources.texture(style.normal.background);
    }
    const Rect rect = entryRect(ui, k);
    if (k == ui.reading.wiggleObject) {
      // About the object's centre on the screen, whatever the screen's margins.
      const Vec2 centre = kept.apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
      g.rotateAroundPivot(ui.reading.wiggleRotation, centre);
    }
    const bool inPlace = isSentenceWordEntry(ui, k);
    style.normal.textColor = complete ? kBlack : kGrey;
    if (ui.goodButton(rect, inPlace ? entryWord(ui, k) : std::string(), style) && !ui.reading.button_lock)
      tapObject(ui, k, picture, rect);
    g.setMatrix(kept);
  }
}

void advanceHints(UI& ui) {
  if (!ui.grownup.onoff) return;
  if (ui.reading.wiggle) advanceWiggle(ui);
  if (ui.reading.idle_elapsedTimer > kIdleSecondsBeforeHint) giveHint(ui);
}

}  // namespace reading

// The opacity of the picture's pixel under the pointer; the picture is stretched over objRect and
// its rows count from the bottom. A tap on the far edge maps to the last column or row.
void UI::AlphaButton(const Texture* ico, const Rect& objRect) {
  reading.alphaPixel = 0;
  if (!ico || objRect.width <= 0 || objRect.height <= 0 || ico->width() <= 0 || ico->height() <= 0) return;
  const Vec2 p = platform.gui.current().mousePosition;
  const int w = ico->width(), h = ico->height();
  const int u = std::clamp(static_cast<int>((p.x - objRect.x) * static_cast<float>(w) / objRect.width), 0, w - 1);
  const int v = std::clamp(static_cast<int>(static_cast<float>(h) - (p.y - objRect.y) * static_cast<float>(h) / objRect.height),
                           0, h - 1);
  reading.alphaPixel = ico->alphaAt(u, h - 1 - v);
}

bool UI::pickStillOnItsPage(int visit) const {
  return shell.currentScreenName == kScreenGame && !spelling.gamescene_activity && reading.pageVisit == visit;
}

// The latest tapped object is the one spoken and opened, whichever tap started this wait.
Routine UI::delayTopObjectSelect(int) {
  const int visit = reading.pageVisit;
  co_await wait(0.4);
  // The child may have left the page meanwhile, or opened the word with a first tap; the pick
  // is then forgotten.
  if (!pickStillOnItsPage(visit)) co_return;
  const int j = reading.topGraphic;
  words(entryWord(*this, j));
  if (entryComplete(*this, j) || !menuClosed(*this)) co_return;
  reading.button_lock = true;
  platform.routines.start(delayObjectSelect());
}

}  // namespace lumora
