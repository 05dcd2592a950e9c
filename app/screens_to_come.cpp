// Screens, animation steps and shared operations whose owning folders do not have them yet: each
// does nothing until its folder defines it, and its line here goes.
#include "app/ui.hpp"

namespace lumora {

// progress/: the scene menu and the level picker
void UI::drawSceneMenu() {}

void UI::drawLevelPicker() {}

void UI::advanceSceneMenuSlideDown() {}

void UI::advanceSceneMenuSlideUp() {}

void UI::dropdownReset() {}

}  // namespace lumora
