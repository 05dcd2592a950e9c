// Screens, animation steps and shared operations whose owning folders do not have them yet: each
// does nothing until its folder defines it, and its line here goes.
#include "app/ui.hpp"

namespace lumora {

// reading/: the scene page, its top buttons, the level end; the arrows and the colour fade-out
void UI::drawScenePage() {}

void UI::drawSceneTopButtons() {}

void UI::drawLevelEndOverlay() {}

void UI::drawLevelEndScreen() {}

void UI::advanceArrowDrop() {}

void UI::advanceFadeOut() {}

void UI::colorReveal() {}

void UI::selectScene(int) {}

void UI::sceneRefresh() {}

void UI::init_SlideLeft() {}

// progress/: the scene menu and the level picker
void UI::drawSceneMenu() {}

void UI::drawLevelPicker() {}

void UI::advanceSceneMenuSlideDown() {}

void UI::advanceSceneMenuSlideUp() {}

void UI::dropdownReset() {}

}  // namespace lumora
