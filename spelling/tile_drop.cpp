// Dropping a held tile: the drop judgement's outcome carried out (the tile flies into its well,
// goes home with the mismatch or dropped sound, or rests in the open area), the flight of an
// accepted tile into its well, and leaving the activity before the word is done.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "app/scene_controls.hpp"
#include "spelling/drop_judgement.hpp"
#include "spelling/spelling_words.hpp"

namespace lumora {

namespace {

using spelling::kTileSize;

constexpr float kTileFlightSpeed = 800;  // canvas units per second

bool filled(const UI& ui, int k) { return ui.spelling.answerbox_array[static_cast<std::size_t>(k)][2] == 1; }

// Tile d flies into well w; the entry (and its twin) counts one more letter.
void accept(UI& ui, int d, int w) {
  const float now = lumora::now(ui);
  // The picture may still be settling in: it takes its place at once, beside the tile that lands.
  if (ui.spelling.jumpIn || ui.spelling.jumpInMid) {
    ui.spelling.spelling_pos = spelling::asRect(ui.spelling.endMarker);
    ui.spelling.jumpIn = ui.spelling.jumpInMid = false;
  }
  auto& tile = ui.spelling.dummybox_array[static_cast<std::size_t>(d)];
  auto& well = ui.spelling.answerbox_array[static_cast<std::size_t>(w)];
  ui.spelling.tween = true;
  ui.spelling.tweenStart = d;
  ui.spelling.tileFlightStart = {tile[0], tile[1], 0, 0};
  ui.spelling.tileFlightEnd = {well[0], well[1], 0, 0};
  ui.spelling.tileFlight_startTimer = now;
  well[2] = 1;
  ui.Sound_Effects("tileMatch");

  const int j = ui.spelling.gamescene_activity_no;
  if (const int twin = spelling::twinOf(ui.shell.currentGameNo, j); twin >= 0) ui.addFoundLetter(twin);
  if (ui.addFoundLetter(j) == spelling::activityLength(ui)) {
    ui.noteWordSpelled();
    ui.spelling.Letter_startTimer = now;
    ui.spelling.startwordReading = true;
    ui.setColourOpacity(0);
    ui.platform.resources.releaseUnused();
  }
}

// The open area where a dropped tile may rest: above the wells, inside the canvas and clear of the
// scene screen's buttons, so a tile never lies over a button and a tap on it never presses one.
bool mayRestAt(const UI& ui, const Rect& tile) {
  const float m = ui.shell.BGStretchRatio;
  const auto width = static_cast<float>(ui.shell.AppWidth), height = static_cast<float>(ui.shell.AppHeight);
  if (tile.x <= 0 || tile.x >= width - kTileSize || tile.y <= 0 || tile.y >= height - 531) return false;
  const Rect buttons[] = {sceneControls::homeButton(m), sceneControls::levelButton(m), sceneControls::menuTab(m),
                          sceneControls::backButton(m, height)};
  return std::none_of(std::begin(buttons), std::end(buttons), [&](const Rect& b) { return b.overlaps(tile); });
}

std::vector<spelling::Well> wellsOf(const UI& ui, int n) {
  std::vector<spelling::Well> wells;
  for (int k = 0; k < n; ++k) {
    const auto& well = ui.spelling.answerbox_array[static_cast<std::size_t>(k)];
    wells.push_back({{well[0], well[1], kTileSize, kTileSize}, ui.spelling.answerbox_letter[static_cast<std::size_t>(k)], filled(ui, k)});
  }
  return wells;
}

}  // namespace

void UI::ReleaseBlueBox() {
  // First, so that the frame tick and the GUI pass never both drop the same hold.
  spelling.box_draggable = false;
  const int d = spelling.draggable_obj;
  const int n = spelling::activityLength(*this);
  if (d >= 0 && d < static_cast<int>(spelling.blueboxText.size()) && n > 0) {
    auto& tile = spelling.dummybox_array[static_cast<std::size_t>(d)];
    auto& home = spelling.bluebox_array[static_cast<std::size_t>(d)];
    const Rect dropped{tile[0], tile[1], kTileSize, kTileSize};
    const std::string c(1, spelling.blueboxText[static_cast<std::size_t>(d)]);
    const std::vector<spelling::Well> wells = wellsOf(*this, n);
    spelling::DropJudgement judged = spelling::judgeDrop(dropped, c, wells, shell.level_selection);
    // One tile flies at a time: another one's drop waits for the next try.
    if (judged.outcome == spelling::DropOutcome::Accepted && spelling.tween) judged.outcome = spelling::DropOutcome::OutOfTurn;
    switch (judged.outcome) {
      case spelling::DropOutcome::Accepted:
        accept(*this, d, judged.well);
        break;
      case spelling::DropOutcome::Mismatch:
        noteRefusedDrop(c, wells[static_cast<std::size_t>(judged.well)].letter);
        Sound_Effects("tileMismatch");
        tile = home;
        break;
      case spelling::DropOutcome::OutOfTurn:
        noteRefusedDrop(c, wells[static_cast<std::size_t>(judged.well)].letter);
        Sound_Effects("tileDropped");
        tile = home;
        break;
      case spelling::DropOutcome::Open:
        // In the open area the tile stays where the finger left it; anywhere else it goes home.
        if (mayRestAt(*this, dropped)) home = {tile[0], tile[1]};
        Sound_Effects("tileDropped");
        tile = home;
        break;
    }
  }
  spelling.draggable_obj = -1;
  spelling.offsetx = spelling.offsety = 0;
}

void UI::advanceTileFlight() {
  if (!spelling.gamescene_activity) return;
  const Vec4& from = spelling.tileFlightStart;
  const Vec4& to = spelling.tileFlightEnd;
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  // A tile dropped right on its well has no way to go: it has arrived.
  const float f = length > 0 ? clamp01((lumora::now(*this) - spelling.tileFlight_startTimer) * kTileFlightSpeed / length) : 1;
  const Vec4 at = spelling::lerpMarker(from, to, f);
  spelling.dummybox_array[static_cast<std::size_t>(spelling.tweenStart)] = {at.x, at.y};
  if (f < 1) return;
  // Landed: the reading clock of a finished word counts from now.
  spelling.Letter_startTimer = lumora::now(*this);
  spelling.shareOffset = 0;
  spelling.Letter_elapsedTimer = 0;
  spelling.tween = false;
}

// The back button (while the word is unfinished) and the back key. An unfinished word starts
// over, since coming back deals new tiles into empty wells; a finished one is never lost: its
// reading ends at once and the picture flies home as after any reading.
void UI::leaveSpellingActivity() {
  const int j = spelling.gamescene_activity_no;
  const int n = spelling::activityLength(*this);
  spelling.box_draggable = false;
  spelling.draggable_obj = -1;
  spelling.tween = false;
  spelling.grow = false;
  spelling.shareOffset = 0;
  spelling.Letter_elapsedTimer = 0;
  spelling.letterReadingtmp = {};
  if (n > 0 && lumora::foundCount(*this, j) >= n) {
    spelling::endWordReading(*this);
    return;
  }
  spelling.gamescene_activity = false;
  spelling.startwordReading = false;
  unlockPage();
  restartPageClock();
  clearFoundLetters(j);
  if (const int twin = spelling::twinOf(shell.currentGameNo, j); twin >= 0) clearFoundLetters(twin);
  noteWordLeft();
  nextPage_sound();
}

// Home, another level, a fresh scene or a wiped book: whatever the word was doing stops.
void UI::resetSpelling() {
  spelling.gamescene_activity = false;
  spelling.startwordReading = false;
  spelling.tween = false;
  spelling.grow = false;
  spelling.shareOffset = 0;
  spelling.Letter_elapsedTimer = 0;
  spelling.letterReadingtmp = {};
}

}  // namespace lumora
