// The canvas strips of the scene setup: a small retained tree of rectangles in canvas units,
// laid out against the visible canvas (2048 + 2 x margin wide, 1536 high, x from -margin), with
// horizontal scroll views bound to named scroll bars, picture buttons bound to app operations,
// and a click mask that blocks them. The host feeds it the same screen-pixel pointer events it
// feeds the GUI and plays its draw list back under the GUI's.
//
// Layout rules:
// - a node's rectangle: its pivot sits at the parent's anchor point plus its position;
// - the content of a scroll view (its first child) lays its active children side by side from
//   its left edge, in order, and is as wide as they are together (as wide as its own size when it
//   has no children); the bar's value v moves it to x = view.x - (contentWidth - viewWidth) x v;
// - a scroll view clips what it holds, for drawing and for taps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/gui/gui.hpp"
#include "platform/resources.hpp"

namespace lumora::setup {

class CanvasTree final : public Canvases {
 public:
  // --- Canvases ---
  std::vector<CanvasNode*>& holder() override { return m_holder; }
  CanvasNode* clickMask() override { return m_clickMask.get(); }
  ScrollBar* bar(const std::string& name) override;
  // Fits "adjustBannerScrollView" and "adjustBooksAndAppsScrollView" nodes to the parent width.
  void scaleCanvas(CanvasNode& node) override;

  // --- host side ---
  void setScreenSize(Vec2 pixels);
  // A pointer event in screen pixels (MouseDown, MouseDrag or MouseMove, MouseUp): drags scroll
  // the strip under the press, a tap (press and release on the same button, no drag) calls
  // onButton. True when the canvases took the event (a strip or the active click mask was hit).
  bool handlePointer(const gui::Event& event, Vec2 screenSize);
  // Appends the active canvases, in drawing order, as quads and clips in screen pixels.
  void draw(gui::DrawList& list, Resources& resources, Vec2 screenSize);

  // --- layout, also for tests and the state dump ---
  float margin() const;            // side margin in canvas units
  Rect visibleCanvas() const;      // (-margin, 0, 2048 + 2 x margin, 1536)
  Rect rectOf(const CanvasNode& node) const;  // canvas units, scrolling applied
  // A child's rectangle from its parent's, without walking up to the root again.
  Rect childRect(const CanvasNode& parent, const Rect& parentRect, const CanvasNode& child) const;
  CanvasNode* find(const std::string& name) const;
  // The scroll bars in the order the scene setup declares them.
  const std::vector<std::unique_ptr<ScrollBar>>& bars() const { return m_bars; }
  Vec2 toCanvas(Vec2 screenPixels) const;

  // --- building (the scene setup loader) ---
  CanvasNode& addHolder(std::unique_ptr<CanvasNode> node);
  void setClickMask(std::unique_ptr<CanvasNode> node);
  ScrollBar& addBar(const std::string& name);

  // Sideways travel, in canvas units, after which a press turns into a drag and taps no button.
  static constexpr float kDragThreshold = 24;

 private:
  float scrollValue(const CanvasNode& view) const;
  const CanvasNode* buttonAt(Vec2 canvas) const;
  const CanvasNode* scrollViewAt(Vec2 canvas) const;
  gui::Matrix canvasToScreen() const;

  std::vector<std::unique_ptr<CanvasNode>> m_roots;
  std::vector<CanvasNode*> m_holder;
  std::unique_ptr<CanvasNode> m_clickMask;
  std::vector<std::unique_ptr<ScrollBar>> m_bars;
  Vec2 m_screen{2048, 1536};

  // The press in progress.
  bool m_down = false;
  bool m_dragging = false;
  Vec2 m_pressAt;
  const CanvasNode* m_pressedButton = nullptr;
  const CanvasNode* m_dragView = nullptr;
  float m_valueAtPress = 0;
};

}  // namespace lumora::setup
