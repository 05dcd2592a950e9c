/*
 * Plays the book by finding what was drawn, tapping there and running frames until the UI state
 * shows the result. walk() starts through home(), then goes by the current screen: a page is
 * handed to playScene(), which spells one word through spellInActivity() and follows the next
 * arrow, while a level-end screen is left by its button or ends the walk. Waiting is done by
 * running frames against the app clock. A step that misses its time limit fills `problem` through
 * fail(), and false passes up to the caller.
 */
#include "book_walk.hpp"

#include <algorithm>
#include <cmath>

#include "content/interface_catalogue.hpp"

namespace lumora::bench {

namespace {

bool shows(const Rect& r) { return r.width > 0 && r.height > 0; }

std::string sceneFolder(const UI& ui) {
  return "UI/scenes/" + ui.book.thumbnail_array[static_cast<std::size_t>(std::clamp(ui.shell.currentGameNo, 0, 11))] + "/";
}

// Only the scene number is clamped here; `entry` has to be valid already, which callers ensure by
// staying below requiredEntries(), so at most 5.
const std::string& entryWord(const UI& ui, int entry) {
  return ui.book.gamescene_points[static_cast<std::size_t>(std::clamp(ui.shell.currentGameNo, 0, 11))]
                            [static_cast<std::size_t>(entry)][0];
}

int requiredEntries(const UI& ui) {
  return std::clamp(ui.book.wordinscene_count[static_cast<std::size_t>(std::clamp(ui.shell.currentGameNo, 0, 11))], 0, 6);
}

bool filmPlaying(const UI& ui) { return ui.shell.scrMedia && ui.shell.scrMedia->film && ui.shell.scrMedia->film->isPlaying(); }

}  // namespace

// The walk runs its frames only through here, so the watch is told of each one.
void BookWalk::frame() { m_watch.afterFrame(m_desktop.ui(), m_desktop.frame()); }

// `done` is tested before the clock, so a condition that already holds costs no frame, and one
// that came true in the last frame still counts when that frame ran past the limit.
bool BookWalk::waitUntil(const std::function<bool()>& done, double seconds) {
  const double until = m_desktop.platform().clock().now() + seconds;
  while (!done()) {
    if (m_desktop.platform().clock().now() > until) return false;
    frame();
  }
  return true;
}

// The condition never holds, so the time limit itself is the wait and the false result means
// nothing.
void BookWalk::wait(double seconds) {
  waitUntil([] { return false; }, seconds);
}

// Press and release each get a frame of their own, so the UI handles them one after the other.
void BookWalk::tap(Vec2 at) {
  m_desktop.press(at);
  frame();
  m_desktop.release(at);
  frame();
}

// The press already stands at `from`, so the moves start at 1: with 8 of them the pointer goes
// 1/8, 2/8 and so on of the way, and the last lands exactly on `to`.
void BookWalk::drag(Vec2 from, Vec2 to, int moves) {
  m_desktop.press(from);
  frame();
  for (int i = 1; i <= moves; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(moves);
    m_desktop.move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    frame();
  }
  m_desktop.release(to);
  frame();
}

std::optional<Vec2> BookWalk::button(const std::string& style) {
  const gui::DrawnView view = m_desktop.drawn();
  for (auto it = view.buttons.rbegin(); it != view.buttons.rend(); ++it)
    if (it->style == style && it->enabled && shows(it->visible)) return gui::middleOf(it->visible);
  return std::nullopt;
}

// `n` goes down only on a matching style, since && stops before it otherwise; n = 2 thus skips two
// matches and returns the third. The box is the whole one, even where part of it is hidden.
std::optional<Rect> BookWalk::nthButton(const std::string& style, int n) {
  for (const gui::DrawnButton& b : m_desktop.drawn().buttons)
    if (b.style == style && n-- == 0) return b.screen;
  return std::nullopt;
}

std::optional<Rect> BookWalk::nthPicture(const std::string& path, int n) {
  for (const gui::DrawnPicture& p : m_desktop.drawn().pictures)
    if (p.path == path && n-- == 0) return p.screen;
  return std::nullopt;
}

std::optional<Vec2> BookWalk::opaquePoint(const std::string& path) {
  const gui::DrawnView view = m_desktop.drawn();
  const gui::DrawnPicture* drawn = view.picture(path);
  const Texture* texture = m_desktop.platform().resources().texture(path);
  if (!drawn || !texture || !shows(drawn->visible)) return std::nullopt;
  // Rings of growing size round the middle, the first point whose pixel is opaque.
  const Rect& r = drawn->screen;
  // Steps of 0.045 over 10 rings reach 0.45 either side of the middle, so the search covers 5% to
  // 95% of the width and height.
  for (int ring = 0; ring <= 10; ++ring)
    for (int i = -ring; i <= ring; ++i)
      for (int j = -ring; j <= ring; ++j) {
        // Keeps just the border of the square, as its inner points were tried in smaller rings.
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        const float fx = 0.5f + 0.045f * static_cast<float>(i), fy = 0.5f + 0.045f * static_cast<float>(j);
        // The same fraction gives the texture pixel and the screen point: with fx = 0.545, a
        // texture 100 wide is read at column 54, and a picture drawn 300 wide from x = 10 is
        // tapped at 173.5.
        const int u = std::clamp(static_cast<int>(fx * static_cast<float>(texture->width())), 0, texture->width() - 1);
        const int v = std::clamp(static_cast<int>(fy * static_cast<float>(texture->height())), 0, texture->height() - 1);
        const Vec2 at{r.x + fx * r.width, r.y + fy * r.height};
        if (texture->alphaAt(u, v) > 0.9f && drawn->visible.contains(at)) return at;
      }
  return std::nullopt;
}

// The result is false in every case, so that callers can report and leave in one statement.
bool BookWalk::fail(std::string& problem, const std::string& what) {
  const UI& ui = m_desktop.ui();
  problem = what + " (screen " + ui.shell.currentScreenName + ", level " + std::to_string(ui.shell.level_selection) +
            ", scene " + std::to_string(ui.shell.currentGameNo + 1) + ", frame " + std::to_string(m_watch.frames()) + ")";
  return false;
}

// The home film plays out; the play button takes the child into the book.
bool BookWalk::home(std::string& problem) {
  UI& ui = m_desktop.ui();
  std::optional<Vec2> play;
  // The assignment inside the condition keeps the place that ended the wait, so the tap needs no
  // second search.
  if (!waitUntil([&] { return (play = button(content::home::kPlayStyle)).has_value(); }, 15))
    return fail(problem, "the play button never showed");
  tap(*play);
  if (!waitUntil([&] { return ui.shell.currentScreenName == kScreenGame; }, 5)) return fail(problem, "play opened no scene");
  return true;
}

// The tiles of the word are the first ones drawn, in the word's order, and the wells are drawn in
// the same order: each tile goes into its well.
bool BookWalk::spellInActivity(int entry, std::string& problem) {
  UI& ui = m_desktop.ui();
  if (!waitUntil([&] { return ui.spelling.gamescene_activity && ui.spelling.drawLayout && !ui.spelling.jumpIn && !ui.spelling.jumpInMid; }, 5))
    return fail(problem, "the spelling activity did not open");
  wait(0.3);
  const int letters = static_cast<int>(entryWord(ui, entry).size());
  for (int n = 0; n < letters; ++n) {
    // Boxes are looked up again for each letter, as the drag before may have changed them. Index n
    // fits only while tiles already placed are still drawn in their old order.
    const auto tile = nthButton(content::spelling::kTileStyle, n);
    const auto well = nthPicture(content::spelling::kLetterWell.path, n);
    if (!tile || !well) return fail(problem, "tile or well " + std::to_string(n) + " not drawn");
    drag(gui::middleOf(*tile), gui::middleOf(*well), 8);
    wait(0.6);  // the tile flies home into its well
  }
  return true;
}

bool BookWalk::playScene(std::string& problem) {
  UI& ui = m_desktop.ui();
  // Kept from before the scene is played, to tell at the end whether the arrow led anywhere.
  const int level = ui.shell.level_selection, scene = ui.shell.currentGameNo;
  wait(1);  // past the opening's window
  // One word with a picture is spelled by hand; the others count as found, as their readings
  // would have left them.
  const std::string folder = sceneFolder(ui);
  int byHand = -1;
  std::optional<Vec2> at;
  // Takes the first word with a tappable picture, trying its spelling picture before its scene
  // one; once `at` is set, the other suffix is not tried.
  for (int k = 0; k < requiredEntries(ui) && byHand < 0; ++k)
    for (const char* suffix : {"-bw-spelling", "-bw-scene"})
      if (!at && (at = opaquePoint(folder + entryWord(ui, k) + suffix))) byHand = k;
  if (byHand < 0) return fail(problem, "no object to tap on the page");
  // Done before the tap, so the word spelled by hand is the only one left to find. A four-letter
  // word at entry 2 sets "Answer_found_blue_2" to 4.
  for (int k = 0; k < requiredEntries(ui); ++k)
    if (k != byHand) ui.reading.dictionary["Answer_found_blue_" + std::to_string(k)] = static_cast<int>(entryWord(ui, k).size());
  wait(0.6);
  // Frames have run since the first search, so the point is found anew in case the picture moved.
  if (!(at = opaquePoint(folder + entryWord(ui, byHand) + "-bw-spelling")) &&
      !(at = opaquePoint(folder + entryWord(ui, byHand) + "-bw-scene")))
    return fail(problem, "the object moved away");
  tap(*at);
  if (!spellInActivity(byHand, problem)) return false;

  if (!waitUntil([&] { return ui.reading.fadeOut; }, 15)) return fail(problem, "no colour reveal");
  if (!waitUntil([&] { return filmPlaying(ui); }, 10)) return fail(problem, "the scene's film did not start");
  if (!waitUntil([&] { return ui.reading.sceneCompleted && !ui.reading.dropDownArrow; }, 30)) return fail(problem, "no arrows");
  std::optional<Vec2> next;
  if (!waitUntil([&] { return (next = button(content::scenePage::kNextArrowStyle)).has_value(); }, 2))
    return fail(problem, "no next arrow");
  tap(*next);
  // A change of scene, level or screen counts as moving on, and so does the overlay, which can
  // appear with the other three unchanged.
  if (!waitUntil([&] { return ui.shell.currentGameNo != scene || ui.shell.level_selection != level ||
                              ui.shell.currentScreenName != kScreenGame || ui.reading.roadBlockscreen; }, 5))
    return fail(problem, "the next arrow led nowhere");
  return true;
}

bool BookWalk::walk(int lastLevel, std::string& problem) {
  UI& ui = m_desktop.ui();
  if (!home(problem)) return false;
  while (true) {
    // Tested before the screen name: the overlay lies over a page, which would otherwise be played
    // again.
    if (ui.reading.roadBlockscreen) {  // the book is finished: the overlay over the last page
      wait(1);
      return true;
    }
    if (ui.shell.currentScreenName == kScreenRoadBlock) {
      wait(1);
      // With `lastLevel` 2, level 1 goes on through the button and level 2 ends the walk here.
      if (ui.shell.level_selection >= lastLevel) return true;
      std::optional<Vec2> next;
      if (!waitUntil([&] { return (next = button(content::levelEnd::kPlayNextStyle)).has_value(); }, 3))
        return fail(problem, "no playnext on the level-end screen");
      tap(*next);
      if (!waitUntil([&] { return ui.shell.currentScreenName == kScreenGame; }, 5)) return fail(problem, "playnext led nowhere");
      continue;
    }
    if (ui.shell.currentScreenName != kScreenGame) return fail(problem, "off the book");
    if (!playScene(problem)) return false;
  }
}

}  // namespace lumora::bench
