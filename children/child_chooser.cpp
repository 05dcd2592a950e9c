// The chooser: with two or more children, Play first asks who is reading. Every child's avatar,
// as large as the screen allows, with the name under it when it has one; the child who played
// last is framed. A tap chooses that child and goes on as Play; the home button (or the back
// key) returns home. Nothing here adds, renames or removes anyone.
#include <algorithm>
#include <cmath>

#include "app/ui.hpp"
#include "children/child_layout.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {

namespace catalogue = content::children;
constexpr Rect kChoosingArea{60, 250, 1928, 1250};
constexpr float kLargestAvatar = 440;

}  // namespace

void UI::openChildChooser() {
  shell.goTo(kScreenChildChooser);
  nextPage_sound();
  platform.resources.releaseUnused();
}

void UI::drawChildChooser() {
  gui::Gui& g = platform.gui;
  const float m = shell.BGStretchRatio;
  g.drawPicture({-m, 0, static_cast<float>(shell.AppWidth) + 2 * m, static_cast<float>(shell.AppHeight)},
                catalogue::kChooserBackground.path);
  g.drawPicture({474, 60, 1100, 150}, catalogue::kChooserTitle.path);
  if (g.button({40 - m, 40, 140, 140}, std::string(), shell.skin.style(content::scenePage::kHomeButtonStyle))) {
    hitHome();
    return;
  }

  const ChildGrid grid = childGrid(static_cast<int>(family.children.size()), kChoosingArea, kLargestAvatar, 0.22f);
  const gui::Style& nameStyle = shell.skin.style(catalogue::kNameStyle);
  const gui::Style& invisible = shell.skin.button();
  int chosen = 0;
  for (std::size_t i = 0; i < family.children.size(); ++i) {
    const Child& child = family.children[i];
    const ChildTile tile = grid.tile(static_cast<int>(i));
    drawChildAvatar(g, child, tile.avatar);
    if (child.id == family.currentChild) g.drawPicture(tile.frame, catalogue::kFrame.path);
    if (!child.name.empty()) g.label(tile.name, child.name, nameStyle);
    if (g.button(gui::Key("choose child", child.id), tile.avatar, std::string(), invisible)) chosen = child.id;
  }
  if (chosen != 0) chooseChild(chosen);
}

}  // namespace lumora
