// What the window shows now, kept to tell whether the next frame would look any different: a
// frame that matches it need not be drawn or presented again. Kept are the output's size, the
// still picture and film picture on show, and the commands of the draw lists played back, each
// picture with its pack path (a freed picture's address can come back for another one).
#pragma once

#include <string>
#include <vector>

#include "frame_renderer.hpp"

namespace lumora::render {

class ShownFrame {
 public:
  // True when `frame` on an output of `width` x `height` pixels looks as the shown one.
  bool matches(const FrameContent& frame, int width, int height) const;
  // `frame` is on the screen now.
  void remember(const FrameContent& frame, int width, int height);
  // The screen's pixels are lost or unknown (the window was uncovered or resized): the next
  // frame is drawn whatever it shows.
  void forget() { m_known = false; }

 private:
  struct List {
    std::vector<gui::DrawCommand> commands;
    std::vector<std::string> paths;  // the path of each quad's picture, in order
  };
  static bool same(const List& shown, const gui::DrawList* list);
  static void copy(List& into, const gui::DrawList* list);

  bool m_known = false;
  int m_width = 0, m_height = 0;
  SceneLook m_scene;
  List m_canvases, m_gui;
};

}  // namespace lumora::render
