#include "book_walk.hpp"

#include "content/interface_catalogue.hpp"

namespace lumora::bench {

namespace {

bool shows(const Rect& r) { return r.width > 0 && r.height > 0; }

}  // namespace

void BookWalk::frame() { m_watch.afterFrame(m_desktop.ui(), m_desktop.frame()); }

bool BookWalk::waitUntil(const std::function<bool()>& done, double seconds) {
  const double until = m_desktop.platform().clock().now() + seconds;
  while (!done()) {
    if (m_desktop.platform().clock().now() > until) return false;
    frame();
  }
  return true;
}

void BookWalk::wait(double seconds) {
  waitUntil([] { return false; }, seconds);
}

void BookWalk::tap(Vec2 at) {
  m_desktop.press(at);
  frame();
  m_desktop.release(at);
  frame();
}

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

std::optional<Vec2> BookWalk::picture(const std::string& path) {
  const gui::DrawnView view = m_desktop.drawn();
  const gui::DrawnPicture* found = view.picture(path);
  if (!found) return std::nullopt;
  return gui::middleOf(found->visible);
}

bool BookWalk::fail(std::string& problem, const std::string& what) {
  const UI& ui = m_desktop.ui();
  problem = what + " (screen " + ui.currentScreenName + ", level " + std::to_string(ui.level_selection) +
            ", scene " + std::to_string(ui.currentGameNo + 1) + ", frame " + std::to_string(m_watch.frames()) + ")";
  return false;
}

// The home film plays out; the play button takes the child into the book.
bool BookWalk::home(std::string& problem) {
  UI& ui = m_desktop.ui();
  std::optional<Vec2> play;
  if (!waitUntil([&] { return (play = button(content::home::kPlayStyle)).has_value(); }, 15))
    return fail(problem, "the play button never showed");
  tap(*play);
  if (!waitUntil([&] { return ui.currentScreenName == kScreenGame; }, 5)) return fail(problem, "play opened no scene");
  return true;
}

bool BookWalk::walk(int lastLevel, std::string& problem) {
  if (!home(problem)) return false;
  (void)lastLevel;
  wait(2);
  return true;
}

}  // namespace lumora::bench
