/*
 * Lays out, scrolls, hit-tests and draws the canvas strips. Rectangles are not stored: they are
 * computed from the nodes and the scroll bar values each time, so a changed bar moves both the
 * picture and its tap area. Pointer events are converted from pixels to canvas units, matched to a
 * button and a scroll view at the press, and then become either a drag that writes the bar or a
 * tap that calls onButton. Drawing follows the same child order as the hit tests, which is why the
 * last match is the one on top.
 */
#include "canvas_tree.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lumora::setup {

namespace {

using gui::kCanvasHeight;
using gui::kCanvasWidth;
constexpr float kBannerHeight = 952, kBooksHeight = 425;

// With a parent at x 0 and 2048 wide, anchor 0.5, position 0, pivot 0.5 and width 400, the anchor
// point is 1024 and the left edge 824.
Rect anchored(const CanvasNode& node, const Rect& parent) {
  const float px = parent.x + node.anchor.x * parent.width + node.anchoredPosition.x;
  const float py = parent.y + node.anchor.y * parent.height + node.anchoredPosition.y;
  return {px - node.pivot.x * node.sizeDelta.x, py - node.pivot.y * node.sizeDelta.y, node.sizeDelta.x,
          node.sizeDelta.y};
}

// The content is recognised by its address as the first child; further children of a scroll view
// are laid out by their anchors and do not scroll.
bool isContentOf(const CanvasNode& child, const CanvasNode& parent) {
  return parent.horizontalScroll && !parent.children.empty() && parent.children.front().get() == &child;
}

bool isContent(const CanvasNode& node) { return node.parent && isContentOf(node, *node.parent); }

// Inactive children take no room, so content whose children are all inactive has width 0; its own
// size counts only when it has no children.
float contentWidth(const CanvasNode& content) {
  if (content.children.empty()) return content.sizeDelta.x;
  float width = 0;
  for (const auto& child : content.children)
    if (child->active) width += child->sizeDelta.x;
  return width;
}

// Visits a node before its children and, unlike walk, includes inactive ones, so hidden nodes can
// still be found and fitted.
void forEachInTree(CanvasNode& node, const std::function<void(CanvasNode&)>& visit) {
  visit(node);
  for (auto& child : node.children) forEachInTree(*child, visit);
}

// Walks the active nodes in drawing order with their rectangles and the clip of the scroll
// views around them (canvas units).
template <class Visit>
void walk(const CanvasTree& tree, const CanvasNode& node, const Rect& rect, const Rect& clip, Visit& visit) {
  if (!node.active) return;
  visit(node, rect, clip);
  // The narrower clip applies to the children only; the view itself was visited with the clip from
  // outside.
  const Rect inner = node.horizontalScroll ? intersect(clip, rect) : clip;
  for (const auto& child : node.children) {
    if (!child->active) continue;
    walk(tree, *child, tree.childRect(node, rect, *child), inner, visit);
  }
}

}  // namespace

ScrollBar* CanvasTree::bar(const std::string& name) {
  for (auto& b : m_bars)
    if (b->name == name) return b.get();
  return nullptr;
}

// Asking for an existing name returns the same bar. Bars sit behind unique_ptr, so references
// handed out stay valid when the vector grows.
ScrollBar& CanvasTree::addBar(const std::string& name) {
  if (ScrollBar* existing = bar(name)) return *existing;
  m_bars.push_back(std::make_unique<ScrollBar>());
  m_bars.back()->name = name;
  return *m_bars.back();
}

// m_roots owns the nodes while m_holder lists them for the app and sets what is drawn and hit.
CanvasNode& CanvasTree::addHolder(std::unique_ptr<CanvasNode> node) {
  m_roots.push_back(std::move(node));
  m_holder.push_back(m_roots.back().get());
  return *m_roots.back();
}

void CanvasTree::setClickMask(std::unique_ptr<CanvasNode> node) { m_clickMask = std::move(node); }

// Zero or negative sizes keep the previous one, so margin never divides by a zero scale.
void CanvasTree::setScreenSize(Vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) m_screen = pixels;
}

// At 1920 x 1080 the scale is 0.703125 and the canvas fills 1440 pixels, leaving 240 a side, or
// about 341.3 canvas units. A screen narrower than 4:3 gives a negative margin.
float CanvasTree::margin() const {
  const float s = m_screen.y / kCanvasHeight;
  return (m_screen.x - s * kCanvasWidth) * 0.5f / s;
}

Rect CanvasTree::visibleCanvas() const {
  const float m = margin();
  return {-m, 0, kCanvasWidth + 2 * m, kCanvasHeight};
}

gui::Matrix CanvasTree::canvasToScreen() const { return gui::canvasToScreen(m_screen); }

Vec2 CanvasTree::toCanvas(Vec2 screenPixels) const { return canvasToScreen().inverse().apply(screenPixels); }

// The first match in depth-first order wins, with the holder's trees searched before the click
// mask; null when no node has the name.
CanvasNode* CanvasTree::find(const std::string& name) const {
  CanvasNode* found = nullptr;
  const auto look = [&](CanvasNode& n) {
    if (!found && n.name == name) found = &n;
  };
  for (const auto& root : m_roots) forEachInTree(*root, look);
  if (!found && m_clickMask) forEachInTree(*m_clickMask, look);
  return found;
}

float CanvasTree::scrollValue(const CanvasNode& view) const {
  for (const auto& b : m_bars)
    if (b->name == view.scrollBar) return clamp01(b->value);
  return 0;
}

// A view 1000 wide at x 0 with content 1800 wide and a bar at 0.5 puts the content at x -400.
// Content narrower than the view stays at its left edge. In both special cases only the horizontal
// placement is replaced; y still comes from the anchor.
Rect CanvasTree::childRect(const CanvasNode& parent, const Rect& parentRect, const CanvasNode& child) const {
  Rect rect = anchored(child, parentRect);
  if (isContentOf(child, parent)) {
    rect.width = contentWidth(child);
    rect.x = parentRect.x - std::max(0.0f, rect.width - parentRect.width) * scrollValue(parent);
  } else if (isContent(parent)) {
    rect.x = parentRect.x;  // side by side, in order
    for (const auto& sibling : parent.children) {
      if (sibling.get() == &child) break;
      if (sibling->active) rect.x += sibling->sizeDelta.x;
    }
  }
  return rect;
}

Rect CanvasTree::rectOf(const CanvasNode& node) const {
  if (!node.parent) return anchored(node, visibleCanvas());
  return childRect(*node.parent, rectOf(*node.parent), node);
}

// Reads the parent's current width, so parents must be fitted before their children. A node
// without a known component is left alone.
void CanvasTree::scaleCanvas(CanvasNode& node) {
  const float parentWidth = node.parent ? rectOf(*node.parent).width : visibleCanvas().width;
  if (node.component == "adjustBannerScrollView") {
    node.sizeDelta = {parentWidth, kBannerHeight};
    forEachInTree(node, [&](CanvasNode& n) {
      if (n.name.find("maskG") != std::string::npos) n.sizeDelta = {parentWidth, kBannerHeight};
      else if (n.name.find("bannerContent") != std::string::npos) n.anchoredPosition = {parentWidth * 0.5f, 0};
    });
  } else if (node.component == "adjustBooksAndAppsScrollView") {
    node.sizeDelta = {parentWidth, kBooksHeight};
  }
}

// A button scrolled out of its view is rejected by the clip even though its rectangle contains the
// point.
const CanvasNode* CanvasTree::buttonAt(Vec2 canvas) const {
  const CanvasNode* hit = nullptr;
  auto visit = [&](const CanvasNode& node, const Rect& rect, const Rect& clip) {
    if (!node.call.empty() && rect.contains(canvas) && clip.contains(canvas)) hit = &node;  // the last drawn wins
  };
  for (const CanvasNode* root : m_holder) walk(*this, *root, rectOf(*root), visibleCanvas(), visit);
  return hit;
}

// Parents are visited before children, so of nested views the inner one is chosen.
const CanvasNode* CanvasTree::scrollViewAt(Vec2 canvas) const {
  const CanvasNode* hit = nullptr;
  auto visit = [&](const CanvasNode& node, const Rect& rect, const Rect& clip) {
    if (node.horizontalScroll && rect.contains(canvas) && clip.contains(canvas)) hit = &node;
  };
  for (const CanvasNode* root : m_holder) walk(*this, *root, rectOf(*root), visibleCanvas(), visit);
  return hit;
}

bool CanvasTree::handlePointer(const gui::Event& event, Vec2 screenSize) {
  setScreenSize(screenSize);
  const Vec2 p = toCanvas(event.screenPosition);
  const bool masked = m_clickMask && m_clickMask->active;
  switch (event.type) {
    case gui::EventType::MouseDown: {
      // A press under the active mask is taken but never starts, so its later moves and release do
      // nothing even if the mask goes away meanwhile.
      m_down = !masked;
      m_dragging = false;
      m_pressAt = p;
      m_pressedButton = masked ? nullptr : buttonAt(p);
      m_dragView = masked ? nullptr : scrollViewAt(p);
      m_valueAtPress = m_dragView ? scrollValue(*m_dragView) : 0;
      return masked || m_pressedButton || m_dragView;
    }
    case gui::EventType::MouseDrag:
    case gui::EventType::MouseMove: {
      if (!m_down) return masked;
      // Vertical movement does not count. Once set, the flag lasts until the next press, so
      // returning to the start does not make it a tap again.
      if (std::fabs(p.x - m_pressAt.x) > kDragThreshold) m_dragging = true;
      if (!m_dragging || !m_dragView) return m_pressedButton || m_dragView;
      m_pressedButton = nullptr;  // a drag along the strip taps nothing
      // The value is computed from the press, not from the last move. With content 1800 and view
      // 1000, travel is 800, and dragging 200 left from value 0 gives 0.25. front() needs a view
      // with a child, which the scene loader enforces.
      const float travel = contentWidth(*m_dragView->children.front()) - rectOf(*m_dragView).width;
      if (ScrollBar* b = bar(m_dragView->scrollBar); b && travel > 0)
        b->value = clamp01(m_valueAtPress - (p.x - m_pressAt.x) / travel);
      return true;
    }
    case gui::EventType::MouseUp: {
      if (!m_down) return masked;
      // The press is copied and cleared before onButton runs, so the callback finds no press in
      // progress. A mask that became active since the press also cancels the tap.
      const CanvasNode* pressed = m_pressedButton;
      const bool tookPress = m_pressedButton || m_dragView;
      m_down = false;
      m_pressedButton = nullptr;
      m_dragView = nullptr;
      if (pressed && !m_dragging && !masked && buttonAt(p) == pressed && onButton) onButton(pressed->call, pressed->callArg);
      return tookPress || masked;
    }
    default:
      return false;
  }
}

void CanvasTree::draw(gui::DrawList& list, Resources& resources, Vec2 screenSize) {
  setScreenSize(screenSize);
  const gui::Matrix toScreen = canvasToScreen();
  const auto screenRect = [&](const Rect& r) {
    const Vec2 a = toScreen.apply({r.x, r.y}), b = toScreen.apply({r.xMax(), r.yMax()});
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
  };
  // Recursion by hand so each scroll view's clip is pushed around its children.
  std::function<void(const CanvasNode&, const Rect&, const Rect&)> drawNode = [&](const CanvasNode& node,
                                                                                 const Rect& rect, const Rect& clip) {
    if (!node.active) return;
    // A picture without a texture draws nothing, but the node's children are still drawn.
    if (!node.picture.empty())
      if (const Texture* texture = resources.texture(node.picture))
        list.commands.emplace_back(gui::QuadCommand{texture, rect, {0, 0, 1, 1}, toScreen, {}});
    if (node.children.empty()) return;
    Rect inner = clip;
    if (node.horizontalScroll) {
      inner = intersect(clip, screenRect(rect));
      list.commands.emplace_back(gui::ClipPush{inner});
    }
    for (const auto& child : node.children) drawNode(*child, childRect(node, rect, *child), inner);
    if (node.horizontalScroll) list.commands.emplace_back(gui::ClipPop{});
  };
  const Rect screen{0, 0, m_screen.x, m_screen.y};
  for (const CanvasNode* root : m_holder) drawNode(*root, rectOf(*root), screen);
  // The mask comes last and so covers the strips; when inactive it adds nothing.
  if (m_clickMask) drawNode(*m_clickMask, rectOf(*m_clickMask), screen);
}

}  // namespace lumora::setup
