// The GUI pass: style sheet, tint and canvas scaling, then the screens and overlays in their fixed
// drawing order. Also the shell's drawing helpers: goodButton, hideCanvas and AutoResize.
#include "app/ui.hpp"

namespace lumora {

void UI::guiPass() {
  gui::Gui& g = platform.gui;
  g.setSkin(&shell.skin);
  shell.guiTint = g.color();
  // The canvas scaling the frame tick worked out for this screen.
  g.setMatrix(gui::Matrix::translate(shell.AppOffset, 0) * gui::Matrix::scale(shell.yRatio, shell.yRatio));

  // Later lies on top. Each overlay draws in a modal block of the GUI, so while one is up the
  // screens and overlays beneath it show but take no touch, whatever order they are drawn in.
  if (shell.currentScreenName == kScreenHome && !grownup.playmore) drawHome();
  if (shell.currentScreenName == kScreenGame) {
    if (spelling.gamescene_activity)
      drawSpellingActivity();
    else
      drawScenePage();
    drawSceneTopButtons();
    if (spelling.gamescene_activity) drawLiftedTile();
  }
  if (shell.currentScreenName == kScreenOptions) drawOptions();
  if (shell.currentScreenName == kScreenProgressView) drawProgressView();
  if (shell.currentScreenName == kScreenChildChooser) drawChildChooser();
  if (shell.currentScreenName == kScreenChildren) drawChildrenList();
  if (reading.roadBlockscreen && grownup.parentgate_no == 0) drawLevelEndOverlay();
  if (shell.currentScreenName == kScreenRoadBlock) drawLevelEndScreen();
  if (shell.currentScreenName == kScreenAbout) drawAbout();
  if (progress.scene_menu) drawSceneMenu();
  if (grownup.popupEnable) drawNewsletterPopup();
  if (grownup.playmore) drawPlayMoreClose();
  if (progress.level_selection_popup) drawLevelPicker();
  if (parentGateOpen()) drawParentGate();
}

// The canvas keeps its height on every screen and is centred; wider screens get side margins.
void UI::AutoResize(int fixedWidth, int fixedHeight) {
  const Vec2 screen = platform.gui.screenSize();
  // A canvas or screen without area has no scale: keep the last one rather than divide by zero.
  if (fixedWidth <= 0 || fixedHeight <= 0 || screen.x <= 0 || screen.y <= 0) return;
  const float s = screen.y / static_cast<float>(fixedHeight);
  shell.AppOffset = (screen.x - s * static_cast<float>(fixedWidth)) * 0.5f;
  platform.gui.setMatrix(gui::Matrix::translate(shell.AppOffset, 0) * gui::Matrix::scale(s, s));
  shell.xRatio = screen.x / static_cast<float>(fixedWidth);
  shell.yRatio = s;
  shell.BGStretchRatio = shell.AppOffset / s;
}

void UI::hideCanvas(bool status) {
  for (CanvasNode* node : shell.CanvasHolder)
    if (node) node->active = status;
  if (!status) return;
  if (shell.CanvasHolder.size() > 1 && shell.CanvasHolder[1]) platform.canvases.scaleCanvas(*shell.CanvasHolder[1]);
  if (shell.CanvasHolder.size() > 3 && shell.CanvasHolder[3]) platform.canvases.scaleCanvas(*shell.CanvasHolder[3]);
}

// A button that clicks on every pointer release inside it, wherever the press began. It never
// captures the pointer (its own id is never 0, so "over" needs no hot control and its own at once)
// and never shows a hover or pressed look.
bool UI::goodButton(const Rect& bounds, const std::string& caption, const gui::Style& btnStyle) {
  gui::Gui& g = platform.gui;
  gui::Event& event = g.current();
  // Only a repaint, a press and a release read the button; the other passes skip hashing its key.
  if (event.type != gui::EventType::Repaint && event.type != gui::EventType::MouseDown &&
      event.type != gui::EventType::MouseUp)
    return false;
  const int id = g.controlId(gui::Key("goodButton", bounds));
  const bool inside = bounds.contains(event.mousePosition);
  const bool over = inside && g.hotControl() == id && g.hotControl() == 0;
  g.recordButton(bounds, btnStyle, caption);
  if (event.type == gui::EventType::Repaint)
    g.drawStyle(btnStyle, bounds, caption, nullptr, over, g.hotControl() == id, false, false);
  if (!g.live()) return false;
  switch (event.type) {
    case gui::EventType::MouseUp:
      if (g.hotControl() == id) g.setHotControl(0);
      return over || inside;
    case gui::EventType::MouseDown:
      if (over) g.setHotControl(id);
      return false;
    default:
      return false;
  }
}

}  // namespace lumora
