// The control mode (--headless --control): the project's test port. One command per line on
// stdin, exactly one JSON line per command on stdout; logs go to stderr.
//
//   frames N [DT]             run N frames of DT seconds each (default 1/60; at most 60), so a
//                             script can make the slow frames of a busy device
//   wait S                    run 1/60 s frames until S seconds have passed
//   down X Y | move X Y | up X Y
//                             the first touch and the GUI pointer at screen pixel (X, Y), origin
//                             top left; then one frame
//   tap X Y                   down, one frame, up, one frame
//   drag X0 Y0 X1 Y1 N        down at the start (one frame), N moves along the line (one frame
//                             each), up at the end (one frame)
//   back                      the back key pressed and released, then one frame
//   state                     {"ok":true,"state":{...}}: every field of UI plus the platform's
//                             _now, _frame, _audio, _film, _still, _links, _canvas, _clickMask,
//                             _review, _missing, _damaged and _gui
//   state NAME...             the same with only the named fields
//   set FIELD JSON            assign a field of UI
//   call OPERATION [ARG...]   call an operation of UI; arguments are JSON values (42, "text")
//   screenshot PATH           write the current frame as a PNG
//   quit                      answer, then end
//
// _missing lists the pack paths asked for and not found; _damaged the files found but unusable,
// [{"path": "UI/home/logo.png", "problem": what was wrong}].
//
// _gui is what the last repaint pass drew (platform/gui/drawn.hpp), so a script can tap what it
// sees instead of knowing coordinates. Boxes are [x, y, width, height]: "canvas" in canvas units,
// "screen" in screen pixels (origin top left, what down/up/tap take), "visible" the part of
// "screen" its clips let show (empty when scrolled out of view); all in drawing order:
//   {"pictures": [{"path": "UI/home/logo", "canvas", "screen", "visible", "alpha": tint opacity}],
//    "texts":    [{"text": "one line as drawn", "canvas", "screen", "visible"}],
//    "buttons":  [{"style": "close", "caption": "", "picture": "" or its picture content's path,
//                  "canvas", "screen", "visible", "enabled": false while it takes no press}]}
// A nine-sliced background is one picture. state reads the draw list the last frame kept; it
// runs no pass of its own.
// Answers are {"ok":true} (plus "state" for state), or {"ok":false,"error":"..."}, after which
// the session goes on. When the app quits by itself during a command, the answer carries
// "quit":true and the session ends.
#pragma once

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui.hpp"
#include "host_loop.hpp"
#include "scripted_input.hpp"
#include "platform/headless/headless_platform.hpp"

namespace lumora::host {

class ControlSession {
 public:
  ControlSession(HeadlessPlatform& platform, UI& ui, HostLoop& loop);
  ~ControlSession();

  // Carries out one command line and returns its answer; `finished` is set when the session
  // should end after printing it (quit, or the app quit by itself).
  nlohmann::json handle(const std::string& line, bool& finished);

  // The platform's part of the state: the underscore fields (only those in `only`, when given).
  nlohmann::json platformState(const std::set<std::string>* only = nullptr);

 private:
  nlohmann::json run(const std::string& command, const std::string& rest);
  // One per command, each given the rest of its line.
  nlohmann::json runFrames(const std::string& rest);
  nlohmann::json runWait(const std::string& rest);
  nlohmann::json runDown(const std::string& rest);
  nlohmann::json runMove(const std::string& rest);
  nlohmann::json runUp(const std::string& rest);
  nlohmann::json pointerCommand(gui::EventType type, const char* usage, const std::string& rest);
  nlohmann::json runTap(const std::string& rest);
  nlohmann::json runDrag(const std::string& rest);
  nlohmann::json runBack(const std::string& rest);
  nlohmann::json runSet(const std::string& rest);
  nlohmann::json runCall(const std::string& rest);
  nlohmann::json stateAnswer(const std::string& names);
  void frame(double seconds = HostLoop::kFrameSeconds);
  void frames(long count, double seconds = HostLoop::kFrameSeconds);  // stops early when the app quits
  nlohmann::json screenshot(const std::string& path);

  HeadlessPlatform& m_platform;
  UI& m_ui;
  HostLoop& m_loop;
  ScriptedInput m_script;
};

// Reads commands from `in` until "quit", the app quitting or the end of input; answers on `out`.
void runControlSession(ControlSession& session, std::istream& in, std::ostream& out);

}  // namespace lumora::host
