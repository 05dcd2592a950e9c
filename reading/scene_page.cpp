// The scene page: the black-and-white picture with the layers of the wall, mud and box scenes,
// the objects to find, the completion arrows and the sentence strip; the three buttons along the
// top edge over the page and the spelling activity; and the page's clocks in the frame tick.
#include "app/scene_controls.hpp"
#include "reading/scene_rules.hpp"

namespace lumora {

using namespace reading;

namespace {

// Draws with the GUI tint's colour and the given opacity, then back to full opacity.
void drawWithOpacity(UI& ui, const Rect& rect, const Texture* picture, float opacity) {
  gui::Gui& g = ui.platform.gui;
  g.setColor({ui.shell.guiTint.r, ui.shell.guiTint.g, ui.shell.guiTint.b, opacity});
  g.drawTexture(rect, picture);
  g.setColor({ui.shell.guiTint.r, ui.shell.guiTint.g, ui.shell.guiTint.b, 1});
}

struct Layer {
  int scene;
  const char* name;
  Rect rect;
};

// Scene layers behind the objects (shown until the reveal takes the page over).
void drawBackLayers(UI& ui, bool found) {
  static constexpr Layer kBack[] = {{10, "box-back-bw", {1291, 748, 621, 258}},
                                    {10, "box-back-color", {1291, 748, 621, 258}},
                                    {6, "back-mud-bw", {324, 847, 1623, 412}}};
  const std::string folder = sceneFolder(ui);
  for (const Layer& layer : kBack) {
    if (layer.scene != ui.shell.currentGameNo) continue;
    const bool colour = std::string_view(layer.name).ends_with("-color");
    if (colour != found) continue;
    ui.platform.gui.drawTexture(layer.rect, ui.platform.resources.texture(folder + layer.name));
  }
}

// Scene layers over the objects: the line-art fronts until the scene is spelled, then the
// coloured box front, and the coloured wall once the page has faded.
void drawFrontLayers(UI& ui, bool found) {
  gui::Gui& g = ui.platform.gui;
  const std::string folder = sceneFolder(ui);
  const float r = ui.shell.BGStretchRatio;
  auto draw = [&](const char* name, const Rect& rect) { g.drawTexture(rect, ui.platform.resources.texture(folder + name)); };
  const bool early = ui.reading.elapsedTimer < 1;
  if (ui.shell.currentGameNo == 10 && !found && early) draw("box-front-bw", {1277, 819, 631, 452});
  if (ui.shell.currentGameNo == 6 && !found && early) draw("front-mud-bw", {221, 767, 1853, 610});
  if (ui.shell.currentGameNo == 10 && found) draw("box-front-color", {1277, 819, 631, 452});
  if (ui.shell.currentGameNo == 2 && found && ui.reading.elapsedTimer > 1)
    draw("wall-color", {-r, static_cast<float>(ui.shell.AppHeight) - 398, 2 * r + static_cast<float>(ui.shell.AppWidth), 398});
}

}  // namespace

void UI::drawScenePage() {
  gui::Gui& g = platform.gui;
  const bool found = allFound(*this);
  const float margin = shell.BGStretchRatio;
  // The picture is wider than the canvas so that it fills any screen up to 16:9 and beyond.
  const Rect page{-reading.centerAllign / 2, 0, static_cast<float>(shell.AppWidth) + reading.centerAllign, static_cast<float>(shell.AppHeight)};
  const std::string folder = sceneFolder(*this);
  const Texture* picture = platform.resources.texture(folder + "background-bw");

  // The colour version is the still and the film behind the page; fading the line art shows it.
  if (found && reading.elapsedTimer > 1) {
    drawWithOpacity(*this, page, picture, reading.alphaValue);
  } else {
    g.drawTexture(page, picture);
    if (shell.currentGameNo == 6 && found)
      g.drawTexture({-margin, 0, 2 * margin + static_cast<float>(shell.AppWidth), static_cast<float>(shell.AppHeight)},
                    platform.resources.texture(folder + "background-bw1"));
    if (found && !spelling.jumpBack) drawWithOpacity(*this, page, picture, reading.alphaValue);
  }

  if (reading.elapsedTimer < 1) {
    drawBackLayers(*this, found);
    drawPageObjects(*this);
  } else if (found && reading.alphaValue > 0) {
    // The coloured objects fade out with the page, so no moment shows neither them nor the
    // colour still beneath.
    g.setColor({shell.guiTint.r, shell.guiTint.g, shell.guiTint.b, reading.alphaValue});
    drawBackLayers(*this, found);
    drawPageObjects(*this);
    g.setColor({shell.guiTint.r, shell.guiTint.g, shell.guiTint.b, 1});
  }
  drawFrontLayers(*this, found);
  drawCompletionArrows(*this);
  drawSentence(*this);
}

void UI::drawSceneTopButtons() {
  gui::Gui& g = platform.gui;
  const float margin = shell.BGStretchRatio;
  const bool menuMayOpen = !progress.level_selection_popup && !spelling.tween && !spelling.grow;
  if (!progress.scene_menu && g.button(sceneControls::menuTab(margin), "", shell.skin.style(content::scenePage::kMenuTabStyle)) &&
      menuMayOpen)
    openSceneMenu();
  if (progress.scene_menu_slidedown || progress.scene_menu_slidedown_y != -progress.sceneMenyYpos) return;
  if (g.button(sceneControls::homeButton(margin), "", shell.skin.style(content::scenePage::kHomeButtonStyle))) {
    hitHome();
    reading.AllThreeFound = 0;
    reading.elapsedTimer = 0;
  }
  if (g.button(sceneControls::levelButton(margin), "", shell.skin.style(content::scenePage::kLevelButtonStyle)))
    openLevelPicker();
}

// The page clock runs once the scene is spelled (it holds while a word's colour fades in or its
// picture flies back); before that the idle clock runs for the hints.
void UI::advanceScenePage() {
  checkForWordCount();  // the counts always follow the level, however it was set
  const bool found = allFound(*this);
  if (found) {
    if (!spelling.fadeIn && !spelling.jumpBack) reading.elapsedTimer = now(*this) - reading.startTimer;
  } else if (grownup.onoff) {
    reading.idle_elapsedTimer = now(*this) - reading.idle_startTimer;
  }
  if (reading.elapsedTimer < 1) advanceHints(*this);
  if (reading.startPhraseReading) {
    const std::size_t scene = static_cast<std::size_t>(std::clamp(shell.currentGameNo, 0, 11));
    if (phraseTime(*this) > book.gamescene_text_audio[scene][7]) reading.startPhraseReading = false;
  }
  if (found && reading.elapsedTimer > 1) checkSceneCompletion(*this);
}

}  // namespace lumora
