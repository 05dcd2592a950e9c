// The GUI's per-pass machinery shared by its implementation files: the id scopes, the stack of
// groups and scroll views with their clips, scroll state kept between passes, and the layout.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gui.hpp"
#include "layout.hpp"

namespace lumora::gui {

struct Gui::Impl {
  struct Group {
    Vec2 origin;           // where the group's (0, 0) lies, in the GUI units of the pass
    Rect clip;             // screen pixels
    bool pushedClip = false;
    bool scrollView = false;
    int id = 0;
    Rect position;         // the scroll view's rectangle in its parent
    Vec2 scroll, maxScroll;
  };
  struct ScrollState {
    Vec2 pending;          // set by the wheel, handed to the app by the next beginScrollView
    bool apply = false;
  };

  // The seed of each open group's ids, the screen's first: a group's seed mixes its own id into
  // its parent's, so a key names a different control in each group. Both stacks hold the screen's
  // entry from the start, so a call made before the first pass finds them as a pass leaves them.
  std::vector<std::uint32_t> scopes{0u};
  std::vector<Group> groups{Group{}};  // groups[0] is the whole screen
  std::unordered_map<int, ScrollState> scrolls;
  Layout layout;
  Layout rowPlan;             // the rows laid out ahead of the passes, kept for its storage
  Vec2 lastPointer;           // layout and repaint passes see the last known pointer
  EventType passType = EventType::Layout;
  // The matrix after the open groups' offsets, worked out when first asked for after a change.
  Matrix transform;
  bool transformKnown = false;
  // The fonts of recent text commands, so a command shares its font's name instead of copying it.
  std::vector<FontName> fonts;

  FontName fontName(const std::string& font) {
    for (const FontName& known : fonts)
      if (known.path() == font) return known;
    if (fonts.size() >= kFontNamesKept) fonts.clear();
    return fonts.emplace_back(font);
  }
  static constexpr std::size_t kFontNamesKept = 16;

  // The last style background looked up in this pass, and its picture: a row of keys or buttons
  // shares one, so only the first of them asks the resources. Forgotten when a pass begins.
  std::string lastBackground;
  const Texture* lastBackgroundPicture = nullptr;

  const Texture* backgroundPicture(Resources& resources, const std::string& path) {
    if (path != lastBackground) {
      lastBackground = path;
      lastBackgroundPicture = resources.texture(path);
    }
    return lastBackgroundPicture;
  }

  const Group& top() const { return groups.back(); }
  void pushScope(int id);
  void popScope();
};

// The screen-pixel box that `r`, drawn through `m`, covers.
inline Rect screenBounds(const Matrix& m, const Rect& r) {
  const Vec2 corners[] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.x, r.yMax()}),
                          m.apply({r.xMax(), r.yMax()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace lumora::gui
