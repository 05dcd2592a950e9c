// Dropping a held tile: the test that accepts it into a well under the level's rules or sends it
// back, the flight of an accepted tile into its well, and leaving the activity before the word is
// done.
#include <algorithm>
#include <cmath>

#include "spelling/spelling_words.hpp"

namespace lumora {

namespace {

using spelling::kTileSize;

constexpr float kTileFlightSpeed = 800;  // canvas units per second

// The well's hit rectangle: from level 3 on only its central 125-unit square counts.
Rect wellTarget(const UI& ui, int k) {
  const auto& well = ui.spelling.answerbox_array[static_cast<std::size_t>(k)];
  if (ui.shell.level_selection >= 3) return {well[0] + 62, well[1] + 62, 125, 125};
  return {well[0], well[1], kTileSize, kTileSize};
}

Rect wholeWell(const UI& ui, int k) {
  const auto& well = ui.spelling.answerbox_array[static_cast<std::size_t>(k)];
  return {well[0], well[1], kTileSize, kTileSize};
}

bool filled(const UI& ui, int k) { return ui.spelling.answerbox_array[static_cast<std::size_t>(k)][2] == 1; }

// Tile d flies into well w; the entry (and its twin) counts one more letter.
void accept(UI& ui, int d, int w) {
  const float now = spelling::now(ui);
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
  if (const int twin = spelling::twinOf(ui.shell.currentGameNo, j); twin >= 0) ++spelling::foundCount(ui, twin);
  if (++spelling::foundCount(ui, j) == spelling::activityLength(ui)) {
    ui.noteWordSpelled();
    ui.spelling.Letter_startTimer = now;
    ui.spelling.startwordReading = true;
    ui.reading.alphaValue = 0;
    ui.platform.resources.releaseUnused();
  }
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
    const Rect T{tile[0], tile[1], kTileSize, kTileSize};
    const std::string c(1, spelling.blueboxText[static_cast<std::size_t>(d)]);
    auto letter = [&](int k) -> const std::string& { return spelling.answerbox_letter[static_cast<std::size_t>(k)]; };
    // A distractor's own well is the last one, whole, at every level.
    const Rect own = d < n ? wellTarget(*this, d) : wholeWell(*this, n - 1);

    // The first free well under the tile, else the first well.
    int g = 0;
    for (int k = 0; k < n; ++k)
      if (wellTarget(*this, k).overlaps(T) && !filled(*this, k)) {
        g = k;
        break;
      }

    for (int i = 0; i < n; ++i) {
      // From level 2 the wells fill left to right; a repeated letter's tiles stand in for each other.
      bool blocked = false;
      if (shell.level_selection >= 2) {
        if (d >= 1 && d < n) blocked = !filled(*this, d - 1);
        if (letter(i) == c && d >= 1 && i != d && wellTarget(*this, i).overlaps(T) && !filled(*this, i)) {
          if (g >= 1) blocked = !filled(*this, g - 1);
          else if (!filled(*this, 0)) blocked = false;
        }
        if (i != 0 && d == 0 && !filled(*this, i - 1)) blocked = true;
      }

      if (!blocked && !spelling.tween && own.overlaps(T) && letter(std::min(d, n - 1)) == c && !filled(*this, g) && letter(g) == c) {
        accept(*this, d, g);
        break;
      }
      if (!blocked && !spelling.tween && wellTarget(*this, i).overlaps(T) && !filled(*this, i) && (i == d || letter(i) == c)) {
        accept(*this, d, i);
        break;
      }
      if (wellTarget(*this, i).overlaps(T) && i != d) {
        noteRefusedDrop(c, letter(i));
        Sound_Effects("tileMismatch");
        tile = home;
        break;
      }
      if (i == n - 1) {
        // Over a well, the drop was refused (the wells fill left to right from level 2).
        for (int k = 0; k < n; ++k)
          if (wellTarget(*this, k).overlaps(T)) {
            noteRefusedDrop(c, letter(k));
            break;
          }
        // Dropped in the open upper area away from the wells, the tile stays where the finger
        // left it; anywhere else it goes home.
        const float px = tile[0], py = tile[1];
        if (!wellTarget(*this, n - 1).overlaps(T) && px > 0 && px < static_cast<float>(shell.AppWidth) - kTileSize &&
            py > 0 && py < static_cast<float>(shell.AppHeight) - 531)
          home = {px, py};
        Sound_Effects("tileDropped");
        tile = home;
      }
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
  const float f = length > 0 ? clamp01((spelling::now(*this) - spelling.tileFlight_startTimer) * kTileFlightSpeed / length) : 1;
  const Vec4 at = spelling::lerpMarker(from, to, f);
  spelling.dummybox_array[static_cast<std::size_t>(spelling.tweenStart)] = {at.x, at.y};
  if (f < 1) return;
  // Landed: the reading clock of a finished word counts from now.
  spelling.Letter_startTimer = spelling::now(*this);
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
  if (n > 0 && spelling::foundCount(*this, j) >= n) {
    spelling::endWordReading(*this);
    return;
  }
  spelling.gamescene_activity = false;
  spelling.startwordReading = false;
  unlockPage();
  restartPageClock();
  spelling::foundCount(*this, j) = 0;
  if (const int twin = spelling::twinOf(shell.currentGameNo, j); twin >= 0) spelling::foundCount(*this, twin) = 0;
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
