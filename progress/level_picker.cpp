// The level picker: a popup over the scene screen with the four levels as large buttons, the
// current one marked with a check mark. Choosing a level reloads the current scene at it; a tap
// anywhere outside the popup closes it and keeps the level.
#include <string>

#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {

namespace picker = content::levelPicker;

// One button per level, (x, y, width, height).
constexpr Rect kLevelButtons[4] = {
    {460, 322, 498, 378}, {1055, 322, 498, 378}, {460, 769, 498, 378}, {1055, 769, 498, 378}};

// The current scene starts again at `level`, with the level-start cue; choosing the level already
// current reloads the scene just the same.
void chooseLevel(UI& ui, int level) {
  ui.progress.level_selection_popup = false;
  ui.setLevel(level);
  ui.init_SlideLeft();
  ui.checkForWordCount();
  ui.resetWordArray();
  ui.resetReading();
  ui.resetSpelling();
  ui.sceneRefresh();
}

}  // namespace

void UI::openLevelPicker() { progress.level_selection_popup = true; }

void UI::drawLevelPicker() {
  gui::Gui& g = platform.gui;
  Resources& pictures = platform.resources;
  const float b = shell.BGStretchRatio;
  const float width = static_cast<float>(shell.AppWidth), height = static_cast<float>(shell.AppHeight);

  g.beginModal(gui::Key("levelPicker"));
  // Four invisible areas around the popup; drawn first, they take a touch before what lies over them.
  const Rect closeAreas[4] = {{-b, 0, b + 360, height},
                              {1676, 0, 2 * b + 370, height},
                              {-b, 0, 2 * b + width, 225},
                              {-b, 1248, 2 * b + width, 291}};
  for (const Rect& area : closeAreas)
    if (g.button(area, "", shell.skin.button())) {
      progress.level_selection_popup = false;
      init_SlideLeft();
    }

  g.drawPicture({-b, 0, 2 * b + width, height}, content::shared::kMask.path);
  g.drawPicture({360, 224, 1315, 1023}, picker::kPopup.path);
  const Vec2 pointer = g.current().mousePosition;
  // Asked for in every pass, under the finger or not, so the memory trim never takes it between
  // two buttons and the next one decodes it again.
  const Texture* hover = pictures.texture(picker::kLevelHover.path);
  const gui::Style& invisible = shell.skin.button();
  static const content::PictureSpec levelPictures[4] = {picker::levelPicture(1), picker::levelPicture(2),
                                                        picker::levelPicture(3), picker::levelPicture(4)};
  for (int i = 0; i < 4; ++i) {
    const Rect& button = kLevelButtons[i];
    g.drawPicture(button, levelPictures[i].path);
    if (g.button(button, "", invisible)) chooseLevel(*this, i + 1);
    if (button.contains(pointer)) g.drawTexture(button, hover);
  }

  // The current level: framed and ticked in its top right corner, in full colour, as the one chosen
  // (dimmed, it looked like the one level that could not be picked).
  const Rect& current = kLevelButtons[shell.level_check];
  const Rect frame{current.x - 12, current.y - 12, current.width + 25, current.height + 25};
  g.drawPicture(frame, content::sceneMenu::kActiveFrame.path);
  g.drawPicture({current.x + 403, current.y, 119, 91}, picker::kCheckmark.path);
  g.endModal();
}

}  // namespace lumora
