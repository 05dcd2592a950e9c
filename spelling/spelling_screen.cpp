// The spelling activity as the GUI pass draws it: the white backdrop, the back button, the
// spelling picture (or the text strip) with its colour layer, the row of letter wells and the
// tiles, which the child picks up and drags here. Dropping is the drop test's (tile_drop.cpp);
// the pulses and the picture's motions move in the frame tick (word_reading.cpp, picture_motions.cpp),
// which also places the wells and measures a text strip (layOutSpellingActivity, below).
#include <algorithm>
#include <cmath>

#include "app/scene_controls.hpp"
#include "content/interface_catalogue.hpp"
#include "spelling/spelling_words.hpp"

namespace lumora {

namespace {

using spelling::kTileSize;

// The back button while it takes no press.
constexpr float kDisabledOpacity = 0.45f;

// The opacity of the picture's pixel under the point, the picture stretched over `rect`.
float pictureAlpha(const Texture& picture, const Rect& rect, Vec2 point) {
  if (rect.width <= 0 || rect.height <= 0) return 0;
  const int u = static_cast<int>((point.x - rect.x) * static_cast<float>(picture.width()) / rect.width);
  const int v = static_cast<int>((point.y - rect.y) * static_cast<float>(picture.height()) / rect.height);
  return picture.alphaAt(u, v);
}

bool sceneMenuUp(const UI& ui) { return ui.progress.scene_menu_slidedown_y < 1 - ui.progress.sceneMenyYpos; }

Rect tileRect(const UI& ui, int k) {
  const auto& at = ui.spelling.dummybox_array[static_cast<std::size_t>(k)];
  return {at[0], at[1], kTileSize, kTileSize};
}

// While the word is read, the tile whose letter sounds grows by the pulse; while the whole word
// sounds every letter tile grows, spreading apart so that the grown tiles keep their gaps.
// Distractors never grow.
bool highlighted(const UI& ui, int k, int n) {
  return ui.spelling.startwordReading && !ui.spelling.tween && k < n && (ui.spelling.letter_timer == k || ui.spelling.letter_timer == n);
}

Rect pulsedTile(const UI& ui, int k, int n, Rect tile) {
  if (!highlighted(ui, k, n)) return tile;
  const float s = ui.spelling.shareOffset;
  Rect grown{tile.x - s / 2, tile.y - s / 2, kTileSize + s, kTileSize + s};
  if (ui.spelling.letter_timer == n) {
    static constexpr float kSpread3[] = {-1.5f, -0.5f, 0.5f};
    static constexpr float kSpread4[] = {-2, -1, 0, 1};
    const float spread = n == 3 ? kSpread3[k] : n == 4 ? kSpread4[k] : -0.5f;
    grown.x = tile.x + spread * s;
  }
  return grown;
}

// The tile held by the finger, else the one flying into its well, else -1.
int liftedTile(const UI& ui) {
  const int count = static_cast<int>(ui.spelling.blueboxText.size());
  const int held = ui.spelling.box_draggable ? ui.spelling.draggable_obj : -1;
  const int flying = ui.spelling.tween ? ui.spelling.tweenStart : -1;
  const int lifted = held >= 0 ? held : flying;
  return lifted < count ? lifted : -1;
}

void drawTile(UI& ui, int k) {
  const int n = spelling::activityLength(ui);
  gui::Style style = ui.shell.skin.style(content::spelling::kTileStyle);
  const Rect drawn = pulsedTile(ui, k, n, tileRect(ui, k));
  const float grownBy = highlighted(ui, k, n) ? std::trunc(ui.spelling.shareOffset) : 0;
  style.fontSize = static_cast<float>(ui.reading.sentenceFontsize) + grownBy + 20;
  ui.goodButton(drawn, std::string(1, ui.spelling.blueboxText[static_cast<std::size_t>(k)]), style);
}

// A press on a tile picks up the topmost one there (the last in tile order) without moving it;
// a drag moves the held tile with the finger; a release over a tile drops the held one.
void dragTiles(UI& ui) {
  gui::Event& event = ui.platform.gui.current();
  const Vec2 pointer = event.mousePosition;
  // Under an overlay a tile is not picked up; one already held is still dropped.
  if (event.type == gui::EventType::MouseDown && !ui.platform.gui.live()) return;
  if (event.type == gui::EventType::MouseDown || event.type == gui::EventType::MouseUp) {
    int top = -1;
    for (int k = 0; k < static_cast<int>(ui.spelling.blueboxText.size()); ++k) {
      const Rect tile = tileRect(ui, k);
      // A tile resting in a well stays there; while the word is read no tile is picked up, so no
      // letter's sound cuts into the reading.
      if (tile.contains(pointer) && !ui.spelling.tween && tile.y != ui.spelling.greyBoxYaxis && sceneMenuUp(ui) &&
          !ui.spelling.startwordReading)
        top = k;
    }
    if (top < 0) return;
    if (event.type == gui::EventType::MouseDown) {
      ui.spelling.box_draggable = true;
      ui.spelling.draggable_obj = top;
      ui.Phonemes(std::string(1, ui.spelling.blueboxText[static_cast<std::size_t>(top)]));
      const auto& at = ui.spelling.dummybox_array[static_cast<std::size_t>(top)];
      ui.spelling.offsetx = pointer.x - at[0];
      ui.spelling.offsety = pointer.y - at[1];
    } else if (ui.spelling.box_draggable) {
      ui.ReleaseBlueBox();
    }
    return;
  }
  if (event.type != gui::EventType::MouseDrag || !ui.spelling.box_draggable || ui.spelling.draggable_obj < 0) return;
  auto& held = ui.spelling.dummybox_array[static_cast<std::size_t>(ui.spelling.draggable_obj)];
  if (ui.spelling.offsetx == 0) {
    ui.spelling.offsetx = pointer.x - held[0];
    ui.spelling.offsety = pointer.y - held[1];
  }
  held = {pointer.x - ui.spelling.offsetx, pointer.y - ui.spelling.offsety};
}

}  // namespace

void UI::drawSpellingActivity() {
  gui::Gui& g = platform.gui;
  const std::string& word = spelling::activityWord(*this);
  const int n = spelling::activityLength(*this);
  const int j = spelling.gamescene_activity_no;
  const bool sentenceWord = lumora::isSentenceWordEntry(*this, j);
  const std::string folder = "UI/scenes/" + book.thumbnail_array[static_cast<std::size_t>(shell.currentGameNo)] + "/";

  // 1. The backdrop over the whole visible width.
  g.drawTexture({-shell.BGStretchRatio, 0, static_cast<float>(shell.AppWidth) + 2 * shell.BGStretchRatio, static_cast<float>(shell.AppHeight)},
                platform.resources.texture(content::spelling::kBackdrop.path));

  // 2. Back to the page; it does not answer while the finished word is read, and looks it.
  const bool enabled = g.enabled();
  const Color keptTint = g.color();
  g.setEnabled(enabled && !spelling.startwordReading);
  if (spelling.startwordReading) g.setColor({keptTint.r, keptTint.g, keptTint.b, kDisabledOpacity});
  const bool back = g.button(sceneControls::backButton(shell.BGStretchRatio, static_cast<float>(shell.AppHeight)), std::string(),
                             shell.skin.style(content::spelling::kBackStyle));
  g.setColor(keptTint);
  g.setEnabled(enabled);
  if (back) {
    leaveSpellingActivity();
    return;
  }

  // 3. The picture (or the text strip); a tap on a drawn part of the picture says the word.
  gui::Style holder = shell.skin.style(content::spelling::kPictureStyle);
  holder.normal.background = spelling.spellingTexture;
  if (goodButton(spelling.spelling_pos, sentenceWord ? spelling.ObjectHolderText : std::string(), holder) && !spelling.jumpIn &&
      spelling.spelling_pos.height != 200) {
    const Texture* picture = spelling.spellingTexture.empty() ? nullptr : platform.resources.texture(spelling.spellingTexture);
    if (picture && pictureAlpha(*picture, spelling.spelling_pos, g.current().mousePosition) > 0 && !spelling.box_draggable &&
        !spelling.startwordReading)
      words(word);
  }

  // 4. The colour layer of a spelled word, faded in by the reading.
  if (!sentenceWord && lumora::foundCount(*this, j) == n && g.current().type == gui::EventType::Repaint) {
    const Texture* colour = platform.resources.texture(folder + word + "-color-spelling");
    const Color tint = g.color();
    g.setColor({tint.r, tint.g, tint.b, clamp01(reading.alphaValue)});
    g.drawTexture(spelling.spelling_pos, colour ? colour : platform.resources.blankTexture());
    g.setColor({tint.r, tint.g, tint.b, 1});
  }

  // 5. The wells, where the frame tick placed them; their places are the drop targets.
  if (spelling.drawLayout) {
    gui::Style well = shell.skin.style(content::spelling::kWellStyle);
    well.normal.background = content::spelling::kLetterWell.path;
    well.normal.textColor = {0.8f, 0.8f, 0.8f, 1};
    for (int k = 0; k < std::min(n, static_cast<int>(spelling.answerbox_array.size())); ++k) {
      const auto& at = spelling.answerbox_array[static_cast<std::size_t>(k)];
      g.label({at[0], at[1], kTileSize, kTileSize}, spelling::wellCaption(*this, k), well);
    }
  }

  // 6. The tiles: the child's touch first, then each tile drawn over the ones before it; the
  // lifted one waits for drawLiftedTile.
  dragTiles(*this);
  const int lifted = liftedTile(*this);
  for (int k = 0; k < static_cast<int>(spelling.blueboxText.size()); ++k)
    if (k != lifted) drawTile(*this, k);
}

// Before the activity is drawn: a text strip's text is measured and the tiles dealt again clear of
// just it, and the wells are placed, centred with 20 units after each.
void UI::layOutSpellingActivity() {
  gui::Gui& g = platform.gui;
  if (spelling.TextLRect) {
    const gui::Style& strip = shell.skin.style(content::spelling::kPictureStyle);
    const std::vector<Rect> laidOut =
        g.layOutRow({static_cast<float>(shell.AppWidth), 300},
                    {gui::Gui::RowItem::flexible(), gui::Gui::RowItem::control(strip, spelling.ObjectHolderText), gui::Gui::RowItem::flexible()});
    spelling.textSpellingPos.x = laidOut.front().x;
    spelling.textSpellingPos.width = laidOut.front().width;
    bluebox(spelling::tileCount(*this));
    spelling.TextLRect = false;
  }

  const int n = spelling::activityLength(*this);
  const gui::Style& well = shell.skin.style(content::spelling::kWellStyle);
  std::vector<gui::Gui::RowItem> row{gui::Gui::RowItem::flexible()};
  for (int k = 0; k < n; ++k) {
    row.push_back(gui::Gui::RowItem::control(well, spelling::wellCaption(*this, k)));
    row.push_back(gui::Gui::RowItem::space(20));
  }
  row.push_back(gui::Gui::RowItem::flexible());
  const std::vector<Rect> laidOut = g.layOutRow({static_cast<float>(shell.AppWidth), kTileSize}, row);
  const std::string& word = spelling::activityWord(*this);
  for (std::size_t k = 0; k < laidOut.size() && k < spelling.answerbox_array.size(); ++k) {
    auto& target = spelling.answerbox_array[k];
    target[0] = laidOut[k].x;
    target[1] = spelling.greyBoxYaxis;
    spelling.answerbox_letter[k] = std::string(1, word[k]);
  }
  spelling.drawLayout = true;
}

// After the top buttons: the tile under the finger or flying to its well is drawn over everything
// on the scene screen, so its letter never slips under another tile or a button.
void UI::drawLiftedTile() {
  if (const int lifted = liftedTile(*this); lifted >= 0) drawTile(*this, lifted);
}

}  // namespace lumora
