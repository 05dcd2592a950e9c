// The scene page: the black-and-white picture with the layers of the wall, mud and box scenes,
// the objects to find, the completion arrows and the sentence strip; the three buttons along the
// top edge over the page and the spelling activity; and the page's clocks in the frame tick.
#include "app/scene_controls.hpp"
#include "content/scene_art.hpp"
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

bool layerShows(const UI& ui, content::LayerShows shows, bool found) {
  switch (shows) {
    case content::LayerShows::UntilSpelled: return !found && ui.reading.elapsedTimer < 1;
    case content::LayerShows::OnceSpelled: return found;
    case content::LayerShows::OnceFaded: return found && ui.reading.elapsedTimer > 1;
  }
  return false;
}

// The open scene's layers at that depth that show now, in the book's order.
void drawLayers(UI& ui, content::LayerDepth depth, bool found) {
  const std::string folder = sceneFolder(ui);
  const float margin = ui.shell.BGStretchRatio;
  for (const content::SceneLayer& layer : content::kSceneLayers) {
    if (layer.scene != ui.shell.currentGameNo || layer.depth != depth || !layerShows(ui, layer.shows, found)) continue;
    const Rect rect = layer.acrossTheScreen ? Rect{layer.x - margin, layer.y, layer.width + 2 * margin, layer.height}
                                            : Rect{layer.x, layer.y, layer.width, layer.height};
    ui.platform.gui.drawTexture(rect, ui.platform.resources.texture(folder + std::string(layer.name)));
  }
}

}  // namespace

void UI::drawScenePage() {
  gui::Gui& g = platform.gui;
  const bool found = allFound(*this);
  // The picture is wider than the canvas so that it fills any screen up to 16:9 and beyond.
  const Rect page{-reading.centerAllign / 2, 0, static_cast<float>(shell.AppWidth) + reading.centerAllign, static_cast<float>(shell.AppHeight)};
  const std::string folder = sceneFolder(*this);
  const Texture* picture = platform.resources.texture(folder + "background-bw");

  // The colour version is the still and the film behind the page; fading the line art shows it.
  if (found && reading.elapsedTimer > 1) {
    drawWithOpacity(*this, page, picture, reading.alphaValue);
  } else {
    g.drawTexture(page, picture);
    drawLayers(*this, content::LayerDepth::Page, found);
    if (found && !spelling.jumpBack) drawWithOpacity(*this, page, picture, reading.alphaValue);
  }

  if (reading.elapsedTimer < 1) {
    drawLayers(*this, content::LayerDepth::Back, found);
    drawPageObjects(*this);
  } else if (found && reading.alphaValue > 0) {
    // The coloured objects fade out with the page, so no moment shows neither them nor the
    // colour still beneath.
    g.setColor({shell.guiTint.r, shell.guiTint.g, shell.guiTint.b, reading.alphaValue});
    drawLayers(*this, content::LayerDepth::Back, found);
    drawPageObjects(*this);
    g.setColor({shell.guiTint.r, shell.guiTint.g, shell.guiTint.b, 1});
  }
  drawLayers(*this, content::LayerDepth::Front, found);
  drawCompletionArrows(*this);
  drawSentence(*this);
}

// The page waits under the spelling activity: the pictures it showed are asked for in every frame
// tick, so the periodic memory trim keeps them and the page shows at once when the activity closes.
void UI::keepScenePageLoaded() {
  const bool found = allFound(*this);
  const std::string folder = sceneFolder(*this);
  platform.resources.texture(folder + "background-bw");
  for (const content::SceneLayer& layer : content::kSceneLayers)
    if (layer.scene == shell.currentGameNo && layerShows(*this, layer.shows, found))
      platform.resources.texture(folder + std::string(layer.name));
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
  layOutSentence(*this);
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
