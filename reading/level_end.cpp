// The end of a level: the level-end screen, shown after the last unfinished scene of a level
// while other levels still have some, and the level-end overlay over the page once the whole
// book is finished.
#include "reading/scene_rules.hpp"

namespace lumora {

using namespace reading;

namespace {

void drawMask(UI& ui) {
  const float r = ui.shell.BGStretchRatio;
  ui.platform.gui.drawTexture({-r, 0, 2 * r + static_cast<float>(ui.shell.AppWidth), static_cast<float>(ui.shell.AppHeight)},
                              ui.platform.resources.texture(content::shared::kMask.path));
}

bool bookFinished(UI& ui) { return ui.progress.levelCompletion["All4Completed"]; }

}  // namespace

void UI::drawLevelEndOverlay() {
  gui::Gui& g = platform.gui;
  g.beginModal(gui::Key("levelEndOverlay"));
  drawMask(*this);
  g.drawTexture({286, 175, 1434, 1219}, platform.resources.texture(content::levelEnd::kBookDonePanel.path));
  if (g.button({505, 794, 1019, 327}, "", shell.skin.style(content::levelEnd::kOverlayBuyStyle))) {
    openParentGateForApp(1);  // the first sibling app's store page, once a grown-up has answered
  }
  if (g.button({351, 1201, 639, 141}, "", shell.skin.style(content::levelEnd::kOverlayReplayStyle))) {
    replayLevel();
    reading.roadBlockscreen = false;
  }
  if (bookFinished(*this) && g.button({1013, 1201, 639, 141}, "", shell.skin.style(content::levelEnd::kOverlayPlayMoreStyle))) {
    reading.roadBlockscreen = false;
    shell.goTo(kScreenHome);
    reading.button_lock = false;
    playMorePage();
  }
  g.endModal();
}

void UI::drawLevelEndScreen() {
  gui::Gui& g = platform.gui;
  drawMask(*this);
  g.drawTexture({351, 57, 1348, 1336}, platform.resources.texture(content::levelEnd::kLevelDonePanel.path));
  const Rect left{376, 1181, 640, 143}, right{1028, 1181, 640, 143};
  if (bookFinished(*this) || grownup.Dtext != 0) {
    if (g.button(left, "", shell.skin.style(content::levelEnd::kReplayStyle))) replayLevel();
    if (g.button(right, "", shell.skin.style(content::levelEnd::kMoreStyle))) playMorePage();
    return;
  }
  if (g.button(right, "", shell.skin.style(content::levelEnd::kPlayNextStyle))) playNextLevel();
  if (g.button(left, "", shell.skin.style(content::levelEnd::kReplayStyle))) replayLevel();
}

}  // namespace lumora
