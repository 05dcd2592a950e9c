/*
 * Replays a pass's draw commands in order while keeping its own stack of clips, and works out each
 * item's box on the canvas, on the screen and after clipping. Buttons follow from their own
 * records, which bring their clip with them. The lookups search the finished view from the last
 * item back, and the pointers they return hold only while that view is alive and unchanged.
 */
#include "drawn.hpp"

#include <algorithm>

#include "gui_impl.hpp"

namespace lumora::gui {

namespace {

bool isEmpty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

struct Boxes {
  Rect canvas, screen, visible;
};

class Measure {
 public:
  explicit Measure(Vec2 screen) : m_toCanvas(canvasToScreen(screen).inverse()) {}
  Boxes of(const Matrix& transform, const Rect& rect, const Rect& clip) const {
    const Rect screen = screenBounds(transform, rect);
    // The right-hand matrix applies first: GUI units go to screen pixels, then back to canvas
    // units.
    return {screenBounds(m_toCanvas * transform, rect), screen, intersect(screen, clip)};
  }

 private:
  Matrix m_toCanvas;
};

template <class Item, class Match>
const Item* topMostShowing(const std::vector<Item>& items, Match match) {
  // Later items lie over earlier ones, so the backward walk meets the top one first; a match that
  // is clipped away is passed over for one beneath it.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (match(*it) && !isEmpty(it->visible)) return &*it;
  return nullptr;
}

}  // namespace

DrawnView describeDrawList(const DrawList& list, Vec2 screenPixels) {
  const Measure measure(screenPixels);
  DrawnView view;
  // The screen is the bottom entry and is never popped, so clips.back() always exists.
  std::vector<Rect> clips{{0, 0, screenPixels.x, screenPixels.y}};
  for (const DrawCommand& command : list.commands) {
    if (const auto* quad = std::get_if<QuadCommand>(&command)) {
      const Boxes b = measure.of(quad->transform, quad->rect, clips.back());
      view.pictures.push_back(
          {quad->texture ? quad->texture->path() : std::string(), b.canvas, b.screen, b.visible, quad->tint.a});
    } else if (const auto* text = std::get_if<TextCommand>(&command)) {
      const Boxes b = measure.of(text->transform, text->rect, clips.back());
      view.texts.push_back({text->text, b.canvas, b.screen, b.visible});
    } else if (const auto* push = std::get_if<ClipPush>(&command)) {
      clips.push_back(intersect(clips.back(), push->rect));
    } else if (clips.size() > 1) {
      clips.pop_back();
    }
  }
  for (const ButtonRecord& button : list.buttons) {
    const Boxes b = measure.of(button.transform, button.rect, button.clip);
    view.buttons.push_back({button.style, button.caption, button.image ? button.image->path() : std::string(),
                            b.canvas, b.screen, b.visible, button.enabled});
  }
  return view;
}

const DrawnPicture* DrawnView::picture(const std::string& path) const {
  return topMostShowing(pictures, [&](const DrawnPicture& p) { return p.path == path; });
}

const DrawnText* DrawnView::text(const std::string& wanted) const {
  return topMostShowing(texts, [&](const DrawnText& t) { return t.text == wanted; });
}

const DrawnButton* DrawnView::buttonWithCaption(const std::string& caption) const {
  return topMostShowing(buttons, [&](const DrawnButton& b) { return b.caption == caption; });
}

const DrawnButton* DrawnView::buttonWithStyle(const std::string& style) const {
  return topMostShowing(buttons, [&](const DrawnButton& b) { return b.style == style; });
}

}  // namespace lumora::gui
