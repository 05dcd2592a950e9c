// The end of a level: the level-end screen, shown after the last unfinished scene of a level
// while other levels still have some, and the level-end overlay over the page once the whole
// book is finished.
#include "reading/scene_rules.hpp"

namespace lumora {

using namespace reading;

namespace {

void drawMask(UI& ui) {
  const float r = ui.BGStretchRatio;
  ui.platform.gui.drawTexture({-r, 0, 2 * r + static_cast<float>(ui.AppWidth), static_cast<float>(ui.AppHeight)},
                              ui.platform.resources.texture(content::shared::kMask.path));
}

bool bookFinished(UI& ui) { return ui.levelCompletion["All4Completed"]; }

}  // namespace

void UI::drawLevelEndOverlay() {
  gui::Gui& g = platform.gui;
  drawMask(*this);
  g.drawTexture({286, 175, 1434, 1219}, platform.resources.texture(content::levelEnd::kBookDonePanel.path));
  if (g.button({505, 794, 1019, 327}, "", skin.style(content::levelEnd::kOverlayBuyStyle))) {
    parentgate_no = 3;
    bookNo = 1;  // the first sibling app's store page, once a grown-up has answered
    parentgate_quest();
  }
  if (g.button({351, 1201, 639, 141}, "", skin.style(content::levelEnd::kOverlayReplayStyle))) {
    replayLevel();
    roadBlockscreen = false;
  }
  if (bookFinished(*this) && g.button({1013, 1201, 639, 141}, "", skin.style(content::levelEnd::kOverlayPlayMoreStyle))) {
    roadBlockscreen = false;
    playmore = true;
    currentScreenName = kScreenHome;
    button_lock = false;
    playMorePage();
  }
}

void UI::drawLevelEndScreen() {
  gui::Gui& g = platform.gui;
  const BeneathParentGate gate(*this);  // the play-more page opens gates over it
  drawMask(*this);
  g.drawTexture({351, 57, 1348, 1336}, platform.resources.texture(content::levelEnd::kLevelDonePanel.path));
  const Rect left{376, 1181, 640, 143}, right{1028, 1181, 640, 143};
  if (bookFinished(*this) || Dtext != 0) {
    if (g.button(left, "", skin.style(content::levelEnd::kReplayStyle))) replayLevel();
    if (g.button(right, "", skin.style(content::levelEnd::kMoreStyle))) playMorePage();
    return;
  }
  // Shown but idle while the play-more page lies over it.
  const bool enabled = g.enabled();
  g.setEnabled(enabled && !playmore);
  if (g.button(right, "", skin.style(content::levelEnd::kPlayNextStyle))) playNextLevel();
  g.setEnabled(enabled);
  if (g.button(left, "", skin.style(content::levelEnd::kReplayStyle))) replayLevel();
}

}  // namespace lumora
