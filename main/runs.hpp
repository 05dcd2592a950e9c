// The three ways the program runs, each until the app quits; they return the exit code.
#pragma once

#include "startup.hpp"

namespace lumora::host {

// A real window, sound and network over SDL2 (the default).
int runDesktop(const Startup& startup);
// The headless platform at real-time pace, until the app quits or the process is interrupted.
int runHeadless(const Startup& startup);
// The headless platform driven by commands on stdin (--control).
int runControl(const Startup& startup);

}  // namespace lumora::host
