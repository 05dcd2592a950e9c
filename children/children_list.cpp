// The grown-up's list of children, behind the parent gate (the options screen's "Children"): every
// child's avatar and name, and a tile to add one (up to 30). A tap on a child opens its card:
// rename, change the avatar, reset its progress, remove it. Adding asks for an avatar, then a name
// typed on the on-screen keyboard (it may stay empty). Reset and remove each ask first; a removed
// child's files are moved aside, and the list says where.
//
// While a popup is up it takes every touch: the list beneath shows but answers nothing.
#include "app/ui.hpp"
#include "children/child_files.hpp"
#include "children/child_layout.hpp"
#include "children/children_file.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {

namespace catalogue = content::children;

// The values of ChildrenState::popup.
constexpr const char* kPopupCard = "card";      // a child's card
constexpr const char* kPopupAvatar = "avatar";  // picking an avatar: for the card's child, or a new one
constexpr const char* kPopupName = "name";      // typing a name: for the card's child, or a new one
constexpr const char* kPopupReset = "reset";    // asking before a reset
constexpr const char* kPopupRemove = "remove";  // asking before a removal

constexpr Rect kListArea{80, 190, 1888, 1190};
constexpr Rect kNote{100, 1390, 1848, 110};
constexpr Rect kPanel{324, 243, 1400, 1050};
constexpr Rect kPanelClose{1600, 258, 134, 128};
// The name popup sits above the keyboard, which fills the screen from y 960.
constexpr Rect kNamePanel{324, 40, 1400, 880};
constexpr Rect kNamePanelClose{1600, 55, 134, 128};
constexpr float kButtonWidth = 620, kButtonHeight = 130;

}  // namespace

void UI::openChildrenList() {
  family.childrenPopup.clear();
  family.childrenNote.clear();
  shell.goTo(kScreenChildren);
  nextPage_sound();
  platform.resources.releaseUnused();
}

void UI::leaveChildrenList() {
  if (!family.childrenPopup.empty()) {
    family.childrenPopup.clear();
    return;
  }
  shell.goTo(kScreenOptions);
  nextPage_sound();
}

void UI::drawChildrenList() {
  gui::Gui& g = platform.gui;
  const float m = shell.BGStretchRatio;
  ChildrenState& c = family;
  const bool popupUp = !c.childrenPopup.empty();

  g.drawPicture({-m, 0, static_cast<float>(shell.AppWidth) + 2 * m, static_cast<float>(shell.AppHeight)},
                catalogue::kListBackground.path);
  g.drawPicture({574, 50, 900, 110}, catalogue::kListTitle.path);
  bool leave = g.button({20 - m, 30, 207, 157}, std::string(), shell.skin.style(content::spelling::kBackStyle));

  const bool roomForMore = static_cast<int>(c.children.size()) < catalogue::kMostChildren;
  const int tiles = static_cast<int>(c.children.size()) + (roomForMore ? 1 : 0);
  const std::vector<ChildTile>& grid = childrenListTiles.of(tiles, kListArea, 300, 0.24f);
  const gui::Style& nameStyle = shell.skin.style(catalogue::kNameStyle);
  const gui::Style& invisible = shell.skin.button();
  int opened = 0;
  bool adding = false;
  for (std::size_t i = 0; i < c.children.size(); ++i) {
    const Child& child = c.children[i];
    const ChildTile& tile = grid[i];
    drawChildAvatar(g, child, tile.avatar);
    if (g.repainting()) g.label(tile.name, childTitle(child), nameStyle);  // the title is made only to be drawn
    if (g.button(gui::Key("list child", child.id), tile.avatar, std::string(), invisible)) opened = child.id;
  }
  if (roomForMore) {
    const ChildTile& tile = grid.back();
    g.drawPicture(tile.avatar, catalogue::kAddTile.path);
    adding = g.button(gui::Key("add child"), tile.avatar, std::string(), shell.skin.button());
  }
  if (!c.childrenNote.empty()) g.label(kNote, c.childrenNote, shell.skin.style(catalogue::kMessageStyle));

  if (popupUp) {
    g.beginModal(gui::Key("childrenPopup"));
    g.drawPicture({-m, 0, static_cast<float>(shell.AppWidth) + 2 * m, static_cast<float>(shell.AppHeight)},
                  content::shared::kMask.path);
    drawChildrenPopup();
    g.endModal();
  }

  if (leave) leaveChildrenList();
  if (opened != 0) {
    c.childrenPopup = kPopupCard;
    c.childrenSelected = opened;
    c.childrenNote.clear();
  }
  if (adding) {
    c.childrenPopup = kPopupAvatar;
    c.childrenSelected = 0;
    c.childrenNote.clear();
  }
}

// The popup that is up, over the mask. Its clicks act after its drawing.
void UI::drawChildrenPopup() {
  gui::Gui& g = platform.gui;
  ChildrenState& c = family;
  const auto pill = [&](float y, const char* style, const char* key) {
    return g.button(gui::Key(key), {kPanel.x + (kPanel.width - kButtonWidth) / 2 + 200, y, kButtonWidth, kButtonHeight},
                    std::string(), shell.skin.style(style));
  };
  const Child* child = findChild(c, c.childrenSelected);
  if (c.childrenPopup != kPopupAvatar && c.childrenPopup != kPopupName && !child) {
    c.childrenPopup.clear();  // the child went meanwhile (a script removed it)
    return;
  }

  if (c.childrenPopup == kPopupName) {
    g.drawPicture(kNamePanel, catalogue::kPanel.path);
    const Child draft{c.childrenSelected, c.childNameDraft, child ? child->avatar : c.childAvatarDraft,
                      child ? child->colour : children_file::defaultColour(1), {}};
    drawChildAvatar(g, draft, {kNamePanel.x + 70, kNamePanel.y + 110, 300, 300});
    g.label({kNamePanel.x + 420, kNamePanel.y + 110, 900, 110}, child ? "A new name" : "A name (or none)",
            shell.skin.style(catalogue::kMessageStyle));
    g.box({kNamePanel.x + 420, kNamePanel.y + 250, 900, 140}, c.childNameDraft, shell.skin.box());
    const bool done = g.button(gui::Key("name done"), {kNamePanel.x + 560, kNamePanel.y + 600, kButtonWidth, kButtonHeight},
                               std::string(), shell.skin.style(catalogue::kNameDoneStyle));
    const bool close = g.button(kNamePanelClose, std::string(), shell.skin.style(content::shared::kCloseStyle));
    const std::string key = drawKeyboardKeys();
    if (close) {
      c.childrenPopup = child ? kPopupCard : "";
    } else if (done) {
      if (child) {
        renameChild(child->id, c.childNameDraft);
        c.childrenPopup = kPopupCard;
      } else {
        addChild(c.childAvatarDraft, c.childNameDraft);
        c.childrenPopup.clear();
      }
    } else if (!key.empty()) {
      if (key == "bkspace") {
        if (!c.childNameDraft.empty()) c.childNameDraft.pop_back();
      } else if (c.childNameDraft.size() < catalogue::kLongestName) {
        c.childNameDraft = children_file::cleanName(c.childNameDraft + keyboardText(key) + "x");
        c.childNameDraft.pop_back();  // the "x" keeps a typed blank at the end
      }
      pressLayoutKey(key);
    }
    return;
  }

  g.drawPicture(kPanel, catalogue::kPanel.path);
  const bool close = g.button(kPanelClose, std::string(), shell.skin.style(content::shared::kCloseStyle));

  if (c.childrenPopup == kPopupAvatar) {
    g.label({kPanel.x + 100, kPanel.y + 60, kPanel.width - 200, 110}, "Pick a picture",
            shell.skin.style(catalogue::kMessageStyle));
    const ChildGrid grid = childGrid(static_cast<int>(catalogue::kAvatars.size()),
                                     {kPanel.x + 60, kPanel.y + 190, kPanel.width - 120, kPanel.height - 230}, 200, 0);
    std::string picked;
    for (std::size_t i = 0; i < catalogue::kAvatars.size(); ++i) {
      const std::string avatar(catalogue::kAvatars[i]);
      const Child look{0, {}, avatar, child ? child->colour : children_file::defaultColour(1), {}};
      const Rect rect = grid.tile(static_cast<int>(i)).avatar;
      drawChildAvatar(g, look, rect);
      if (child && child->avatar == avatar) g.drawPicture(grid.tile(static_cast<int>(i)).frame, catalogue::kFrame.path);
      if (g.button(gui::Key("pick avatar", static_cast<int>(i)), rect, std::string(), shell.skin.button())) picked = avatar;
    }
    if (close) {
      c.childrenPopup = child ? kPopupCard : "";
    } else if (!picked.empty() && child) {
      setChildAvatar(child->id, picked);
      c.childrenPopup = kPopupCard;
    } else if (!picked.empty()) {
      c.childAvatarDraft = picked;
      c.childNameDraft.clear();
      setKeyboardLayout("upper");  // a name begins with a capital
      c.childrenPopup = kPopupName;
    }
    return;
  }

  const Rect avatar{kPanel.x + 90, kPanel.y + 150, 420, 420};
  drawChildAvatar(g, *child, avatar);
  const std::string title = childTitle(*child);
  if (c.childrenPopup == kPopupCard) {
    g.label({kPanel.x + 560, kPanel.y + 70, 760, 120}, title, shell.skin.style(catalogue::kNameStyle));
    if (!child->created.empty())
      g.label({avatar.x - 40, avatar.y + avatar.height + 40, avatar.width + 80, 90}, "Added " + child->created,
              shell.skin.style(catalogue::kMessageStyle));
    const bool rename = pill(kPanel.y + 240, catalogue::kRenameStyle, "child rename");
    const bool avatarChange = pill(kPanel.y + 420, catalogue::kAvatarStyle, "child avatar");
    const bool reset = pill(kPanel.y + 600, catalogue::kResetStyle, "child reset");
    // The last child stays: the book always has someone to play for.
    const bool remove = c.children.size() > 1 && pill(kPanel.y + 780, catalogue::kRemoveStyle, "child remove");
    if (close) {
      c.childrenPopup.clear();
    } else if (rename) {
      c.childNameDraft = child->name;
      setKeyboardLayout(child->name.empty() ? "upper" : "lwr");
      c.childrenPopup = kPopupName;
    } else if (avatarChange) {
      c.childrenPopup = kPopupAvatar;
    } else if (reset) {
      c.childrenPopup = kPopupReset;
    } else if (remove) {
      c.childrenPopup = kPopupRemove;
    }
    return;
  }

  const bool removing = c.childrenPopup == kPopupRemove;
  g.label({kPanel.x + 560, kPanel.y + 150, 760, 420},
          removing ? "Remove " + title + " from this device? Nothing is deleted: " + title +
                         "'s files are moved to children/removed."
                   : "Start " + title + "'s book again? Every scene's mark goes back to none.",
          shell.skin.style(catalogue::kMessageStyle));
  const bool yes = g.button(gui::Key(removing ? "child remove yes" : "child reset yes"),
                            {kPanel.x + (kPanel.width - kButtonWidth) / 2, kPanel.y + 780, kButtonWidth, kButtonHeight},
                            std::string(), shell.skin.style(removing ? catalogue::kConfirmRemoveStyle : catalogue::kConfirmResetStyle));
  if (close) {
    c.childrenPopup = kPopupCard;
  } else if (yes && removing) {
    c.childrenPopup.clear();
    removeChild(child->id);
  } else if (yes) {
    resetChild(child->id);
    c.childrenNote = title + "'s book starts again.";
    c.childrenPopup.clear();
  }
}

}  // namespace lumora
