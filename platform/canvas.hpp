// Canvas strips: a minimal retained layer of rectangles that comes with the scene setup
// (scene.json): the play-more page's banner strip and books-and-apps strip with their scroll
// bars, picture buttons bound to app operations, and a click mask that blocks those buttons.
// Units are canvas units; a canvas spans the screen width (2048 + 2 x margin) by 1536.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry.hpp"

namespace lumora {

struct CanvasNode {
  std::string name;
  bool active = true;
  Vec2 sizeDelta;          // rectangle size
  Vec2 anchoredPosition;   // offset of the pivot from the anchor point in the parent
  Vec2 anchor{0.5f, 0.5f};  // anchor point in the parent, 0..1, y downward
  Vec2 pivot{0.5f, 0.5f};   // pivot in the own rectangle, 0..1, y downward
  std::string picture;     // resource path drawn over the rectangle, "" for none
  std::string call;        // app operation a tap calls ("openBannerlink"), "" for none
  int callArg = 0;
  std::string component;   // "adjustBannerScrollView", "adjustBooksAndAppsScrollView" or ""
  bool horizontalScroll = false;  // a scroll view: its first child is the content
  std::string scrollBar;          // name of the scroll bar that shows this view's position
  CanvasNode* parent = nullptr;
  std::vector<std::unique_ptr<CanvasNode>> children;
};

struct ScrollBar {
  std::string name;
  float value = 0;  // 0..1, the scroll view's horizontal position
};

class Canvases {
 public:
  virtual ~Canvases() = default;
  // CanvasHolder of the scene setup, in index order.
  virtual std::vector<CanvasNode*>& holder() = 0;
  virtual CanvasNode* clickMask() = 0;
  virtual ScrollBar* bar(const std::string& name) = 0;
  // Runs the fitting component attached to the node (scaleCanvas), against the current screen.
  virtual void scaleCanvas(CanvasNode& node) = 0;
  // Where taps on canvas buttons go: operation name and argument.
  std::function<void(const std::string& call, int arg)> onButton;
};

}  // namespace lumora
