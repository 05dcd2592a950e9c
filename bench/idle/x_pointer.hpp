// A finger on another program's window, as the X server's test extension gives one: the pointer
// moved to a point of the window and its first button pressed and released, or a key pressed.
#pragma once

#include <string>

struct _XDisplay;

namespace lumora::bench {

class XPointer {
 public:
  // Opens `display`; valid() tells whether it worked and the server has the test extension.
  explicit XPointer(const std::string& display);
  ~XPointer();
  XPointer(const XPointer&) = delete;
  XPointer& operator=(const XPointer&) = delete;

  bool valid() const { return m_display != nullptr; }
  // A tap at (x, y) of the shown window of `width` x `height` pixels; false when no such window
  // is on the screen.
  bool tap(int width, int height, int x, int y);
  // The Escape key pressed and released.
  void escape();

 private:
  _XDisplay* m_display = nullptr;
};

}  // namespace lumora::bench
