// A child's way through the book on the real-time desktop, frame by frame: the home film, play,
// then every scene of every level, each with a visit to a spelling activity, its reveal, its film
// and its sentence, the right arrow on to the next, the level-end screen and "playnext" between
// levels, the level-end overlay after the last. Taps and drags go where the frame drew things.
// To keep a whole book within minutes, the words of a scene other than the one spelled by hand
// are counted found as the page would count them; every picture, sound and film the book shows
// is still shown.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "realtime_desktop.hpp"
#include "scene_changes.hpp"

namespace lumora::bench {

class BookWalk {
 public:
  BookWalk(RealTimeDesktop& desktop, SceneChangeWatch& watch) : m_desktop(desktop), m_watch(watch) {}

  // Levels from 1 to `lastLevel`; false with `problem` saying where the walk got stuck.
  bool walk(int lastLevel, std::string& problem);

 private:
  void frame();
  // Frames until `done` holds (true) or `seconds` of app time have passed (false).
  bool waitUntil(const std::function<bool()>& done, double seconds);
  void wait(double seconds);
  void tap(Vec2 at);
  void drag(Vec2 from, Vec2 to, int moves);
  // The middle of the last drawn button of `style`, where it shows.
  std::optional<Vec2> button(const std::string& style);
  // The n-th drawn button of `style` or picture of `path`, as it shows on the screen.
  std::optional<Rect> nthButton(const std::string& style, int n);
  std::optional<Rect> nthPicture(const std::string& path, int n);
  // A point of the drawn picture `path` over one of its opaque pixels, near its middle.
  std::optional<Vec2> opaquePoint(const std::string& path);
  bool fail(std::string& problem, const std::string& what);

  bool home(std::string& problem);
  // The current scene from its page to the arrows and on; false when stuck.
  bool playScene(std::string& problem);
  bool spellInActivity(int entry, std::string& problem);

  RealTimeDesktop& m_desktop;
  SceneChangeWatch& m_watch;
};

}  // namespace lumora::bench
