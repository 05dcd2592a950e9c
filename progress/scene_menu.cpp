// The scene menu: a bar of the twelve scene thumbnails that slides down from the top edge over the
// scene screen. Each thumbnail carries a small progress bar with one mark per level the scene is
// finished at; the current scene is framed; a tap opens another scene at the current level. Also
// the two slides the frame tick runs and the close request.
#include <array>
#include <cmath>
#include <string>

#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"
#include "content/book_rules.hpp"

namespace lumora {

namespace {

constexpr float kBarHeight = 396;         // the bar; the slide distance is one unit less
constexpr float kStripWidth = 5603;       // twelve thumbnails 463 apart, starting at 47
constexpr float kThumbnailStep = 463;
constexpr float kThumbnailLeft = 47;
constexpr float kSlideSeconds = 0.5f;

// Where each level's mark sits on a thumbnail's progress bar, from the thumbnail's left edge. The
// two middle segments of the bar look alike, so they share a picture.
struct LevelMark {
  float x;
  const char* picture;
};
namespace menu = content::sceneMenu;
constexpr LevelMark kLevelMarks[4] = {
    {92, menu::kMarkOne.path}, {152, menu::kMarkTwo.path}, {210, menu::kMarkTwo.path}, {268, menu::kMarkFour.path}};

// The completion rows of the four levels, nullptr for a row the table lacks. Read without
// inserting: drawing must never change the tables.
std::array<const std::array<int, 12>*, 4> completionRows(const UI& ui) {
  std::array<const std::array<int, 12>*, 4> rows{};
  for (std::size_t level = 0; level < rows.size(); ++level) {
    const auto row = ui.progress.scene_completion.find(content::statusKey(static_cast<int>(level) + 1));
    if (row != ui.progress.scene_completion.end()) rows[level] = &row->second;
  }
  return rows;
}

// How far the slide has come, 0 to 1.
float slideFraction(const UI& ui) {
  return clamp01((static_cast<float>(ui.platform.clock.now()) - ui.progress.sceneMenu_startTime) / kSlideSeconds);
}

// The frame tick ends a drag on the frame its touch lifts, before the release reaches the GUI
// passes, so a thumbnail judges the whole touch instead: one lifted more than a drag's distance
// sideways from where it went down was a swipe along the strip, wherever it ends.
bool releaseEndsSwipe(const UI& ui) {
  if (ui.shell.dragging) return true;
  return ui.shell.theTouch && std::abs(ui.shell.theTouch->position.x - ui.shell.touchstartPos.x) > kDragDistance;
}

}  // namespace

void UI::drawSceneMenu() {
  gui::Gui& g = platform.gui;
  Resources& pictures = platform.resources;
  const float b = shell.BGStretchRatio;
  const float width = static_cast<float>(shell.AppWidth), height = static_cast<float>(shell.AppHeight);

  // The screen beneath dims and takes no touch; a touch below the bar closes the menu (the frame
  // tick's rule, outside the GUI). The bar hangs from the top edge at the slide's offset and keeps
  // one key while it slides, so its controls stay the same controls.
  g.beginModal(gui::Key("sceneMenu"));
  g.drawPicture({-b, 0, width + 2 * b, height}, content::shared::kMask.path);
  g.beginGroup(gui::Key("sceneMenu"), {-b, progress.scene_menu_slidedown_y, 2 * width, height});
  g.drawPicture({0, 0, 2 * b + width, kBarHeight}, menu::kBar.path);

  // The hanging tab lies where the scene screen's tab opened the menu; it closes it again.
  const Rect tab{2 * b + 1763, 395, 218, 199};
  g.drawPicture(tab, menu::kTab.path);
  if (g.button(tab, "", shell.skin.button()) && !progress.level_selection_popup) dropdownReset();

  // The scroll view only clamps the position the frame tick's scrolling gave, so keeping what it
  // returns is the same in every pass.
  progress.MenuscrollPosition = g.beginScrollView({0, 0, 2 * b + width, height + 15}, progress.MenuscrollPosition,
                                         {0, 0, kStripWidth, kBarHeight});
  const Vec2 pointer = g.current().mousePosition;
  // What every thumbnail draws, looked up once for the twelve.
  const Texture* selected = pictures.texture(menu::kSceneSelected.path);
  const Texture* blankBar = pictures.texture(menu::kProgressBlank.path);
  const Texture* barOutline = pictures.texture(menu::kProgressOutline.path);
  std::array<const Texture*, 4> marks{};
  for (std::size_t level = 0; level < marks.size(); ++level) marks[level] = pictures.texture(kLevelMarks[level].picture);
  const gui::Style& thumbnailStyle = shell.skin.style(menu::kThumbnailStyle);
  const auto completion = completionRows(*this);
  for (int i = 0; i < 12; ++i) {
    const float x0 = kThumbnailLeft + kThumbnailStep * static_cast<float>(i);
    const Rect thumbnail{x0, 37, 414, 310};
    g.drawPicture(thumbnail, menu::thumbnailPicture(i).path);
    if (thumbnail.contains(pointer)) g.drawTexture(thumbnail, selected);
    g.drawTexture({x0 + 83, 280, 246, 48}, blankBar);
    for (std::size_t level = 0; level < marks.size(); ++level)
      if (completion[level] && (*completion[level])[static_cast<std::size_t>(i)] == 1)
        g.drawTexture({x0 + kLevelMarks[level].x, 289, 55, 32}, marks[level]);
    if (goodButton({x0, 30, 416, 316}, "", thumbnailStyle) && !releaseEndsSwipe(*this)) selectScene(i);
    g.drawTexture({x0 + 83, 280, 246, 48}, barOutline);
  }

  // The current scene: dimmed and framed.
  const float current = kThumbnailStep * static_cast<float>(shell.currentGameNo);
  g.drawPicture({kThumbnailLeft + current, 37, 414, 310}, content::shared::kMask.path);
  g.drawPicture({35 + current, 26, 437, 333}, menu::kActiveFrame.path);
  g.endScrollView();
  g.endGroup();
  g.endModal();
}

void UI::advanceSceneMenuSlideDown() {
  progress.scene_menu_slidedown_y = -progress.sceneMenyYpos + progress.sceneMenyYpos * slideFraction(*this);
  if (progress.scene_menu_slidedown_y == 0) progress.scene_menu_slidedown = false;
}

void UI::advanceSceneMenuSlideUp() {
  progress.scene_menu_slidedown_y = -progress.sceneMenyYpos * slideFraction(*this);
  if (progress.scene_menu_slidedown_y == -progress.sceneMenyYpos) {
    progress.scene_menu_slideup = false;
    progress.scene_menu = false;
  }
}

// Honoured only once the menu is fully down, so a tap during the slide down cannot reverse it.
void UI::openSceneMenu() {
  progress.scene_menu_slidedown = true;
  progress.scene_menu = true;
  progress.sceneMenu_startTime = static_cast<float>(platform.clock.now());
}

void UI::dropdownReset() {
  if (progress.scene_menu_slidedown_y != 0) return;
  progress.scene_menu_slideup = true;
  progress.sceneMenu_startTime = static_cast<float>(platform.clock.now());
}

void UI::dismissProgressOverlays() {
  progress.level_selection_popup = false;
  progress.scene_menu = progress.scene_menu_slidedown = progress.scene_menu_slideup = false;
  progress.scene_menu_slidedown_y = -progress.sceneMenyYpos;
}

void UI::scrollSceneMenu(float dx) { progress.MenuscrollPosition.x += dx; }

}  // namespace lumora
