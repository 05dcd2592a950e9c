/*
 * Acts on another program's window through one X connection, opened in the constructor and closed
 * in the destructor. A tap looks its window up afresh by size, turns the point into root
 * coordinates, moves the pointer there, then presses and releases the button. Both tap() and
 * escape() need the open connection, so valid() must hold first.
 */
#include "x_pointer.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace lumora::bench {

namespace {

// Long enough for the program to see the press in a frame of its own before the release.
constexpr auto kPressed = std::chrono::milliseconds(60);

// The top-level window that is shown at that size; 0 when there is none.
Window shownWindow(Display* display, int width, int height) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        attributes.width == width && attributes.height == height)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

XPointer::XPointer(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
  int event = 0, error = 0, major = 0, minor = 0;
  // Without the extension the connection is closed and nulled, so valid() turns false and the
  // destructor does not close it again.
  if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
    XCloseDisplay(m_display);
    m_display = nullptr;
  }
}

XPointer::~XPointer() {
  if (m_display) XCloseDisplay(m_display);
}

bool XPointer::tap(int width, int height, int x, int y) {
  const Window window = shownWindow(m_display, width, height);
  if (!window) return false;
  int rootX = 0, rootY = 0;
  Window child = 0;
  // Fake motion takes root coordinates: in a window whose inside starts at (32, 32), the point
  // (100, 50) becomes (132, 82).
  XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
  // Flushed before the sleep, or the press could wait in Xlib's buffer and reach the server
  // together with the release.
  XFlush(m_display);
  std::this_thread::sleep_for(kPressed);
  XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
  XFlush(m_display);
  return true;
}

void XPointer::escape() {
  const unsigned code = XKeysymToKeycode(m_display, XK_Escape);
  XTestFakeKeyEvent(m_display, code, True, CurrentTime);
  XFlush(m_display);
  std::this_thread::sleep_for(kPressed);
  XTestFakeKeyEvent(m_display, code, False, CurrentTime);
  XFlush(m_display);
}

}  // namespace lumora::bench
