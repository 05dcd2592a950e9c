// The grown-up's progress view is not in the app yet: the options screen does not show its
// button, and a script that asks for it is told so.
#include "app/log.hpp"
#include "app/ui.hpp"

namespace lumora {

void UI::openProgressView() { appLog("the progress view is not part of this build"); }

}  // namespace lumora
