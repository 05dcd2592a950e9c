// The on-screen keyboard, drawn by the app itself: three layouts (lower-case letters, capitals,
// numbers and symbols) of the 34 key positions of keybd_row1. On the about screen it types into
// the e-mail address go_email; the grown-up's list of children types a child's name with its keys.
#include <cctype>
#include <string_view>

#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {

constexpr const char* kPlaceholder = "email address";
constexpr std::size_t kLongestBeforeKey = 41;  // a key types only into an address this long or shorter
constexpr int kSpaceBar = content::keyboard::kSpaceBarRow;

// Key i's rectangle on a canvas `width` units wide: four rows, the space bar five keys wide.
Rect keyRect(int i, int width) {
  const int a = (width - 1300) / 10;  // the gap, in whole units
  const int step = a + content::keyboard::kKeySize;
  int x = 0, y = 0;
  if (i <= 9) {
    x = (a - 25) + i * step, y = 990;
  } else if (i <= 18) {
    x = 2 * a + (i - 10) * step, y = 1120;
  } else if (i <= 28) {
    x = (a - 25) + (i - 19) * step, y = 1245;
  } else if (i <= 31) {
    x = 4 * a + (i - 29) * step, y = 1395;
  } else {
    x = 11 * a + (i - 29) * step, y = 1395;
  }
  const int w = i == kSpaceBar ? content::keyboard::kSpaceBarWidth : content::keyboard::kKeySize;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
          static_cast<float>(content::keyboard::kKeySize)};
}

bool isControlKey(const std::string& name) {
  return name == "123" || name == "abc" || name == "shift" || name == "bkspace";
}

}  // namespace

// The layout's three fields move together: the column of keybd_row1 and the letter keys' prefix.
void UI::setKeyboardLayout(const std::string& type) {
  grownup.keybdtype = type;
  grownup.key_index = type == "num" ? 0 : 1;
  grownup.caps = type == "lwr" ? "lwr_" : "";
}

void UI::drawKeyboard() {
  gui::Gui& g = platform.gui;
  const float width = static_cast<float>(shell.AppWidth);
  g.beginModal(gui::Key(kKeyboardLayer));
  const std::string pressed = drawKeyboardKeys();
  g.drawPicture({width - 250, 890, 100, 106}, content::keyboard::kClose.path);
  const bool close = g.button({width - 350, 840, 200, 156}, "", shell.skin.button());
  g.endModal();
  if (close) grownup.keyboard_enable = false;
  if (!pressed.empty()) pressKeyboardKey(pressed);
}

std::string UI::drawKeyboardKeys() {
  gui::Gui& g = platform.gui;
  const float width = static_cast<float>(shell.AppWidth), height = static_cast<float>(shell.AppHeight);
  g.drawPicture({0, 960, width - 3, height - 960}, content::keyboard::kBackground.path);
  // Drawn from the layout alone, so every pass of a frame shows the same keys.
  const std::size_t column = grownup.keybdtype == "num" ? 0 : 1;
  const gui::Style& keys = shell.skin.style(content::parentGate::kKeyStyle);
  const bool lowerCase = grownup.keybdtype == "lwr";
  std::string pressed;
  std::string picture;  // one buffer for every key's path
  for (int i = 0; i < static_cast<int>(grownup.keybd_row1.size()); ++i) {
    const std::string& name = grownup.keybd_row1[static_cast<std::size_t>(i)][column];
    const std::string_view prefix =
        lowerCase && i <= content::keyboard::kLastLowerCaseRow ? std::string_view(grownup.caps) : std::string_view();
    picture.assign(content::keyboard::kKeyPrefix).append(prefix).append(name);
    const Rect rect = keyRect(i, shell.AppWidth);
    g.drawPicture(rect, picture);
    bool clicked = false;
    if (i == kSpaceBar) {
      gui::Style spaceBar = keys;
      spaceBar.hover.background = picture + "_roll";
      spaceBar.hover.defined = true;
      clicked = g.button(gui::Key("keyboard key", i), rect, "", spaceBar);
    } else {
      clicked = g.button(gui::Key("keyboard key", i), rect, "", keys);
    }
    if (clicked) pressed = name;
  }
  return pressed;
}

std::string UI::keyboardText(const std::string& name) const {
  if (isControlKey(name)) return {};
  std::string text = name;
  for (const auto& row : grownup.keybd_conv)
    if (text == row[0]) text = row[1];
  if (text == "quote") text = "\"";
  if (grownup.keybdtype == "upper")
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void UI::pressLayoutKey(const std::string& name) {
  if (name == "123") setKeyboardLayout("num");
  if (name == "abc") setKeyboardLayout("lwr");
  if (name == "shift") setKeyboardLayout(grownup.caps.empty() ? "lwr" : "upper");
}

void UI::pressKeyboardKey(const std::string& name) {
  if (!isControlKey(name)) {
    if (grownup.go_email == kPlaceholder) grownup.go_email.clear();
    if (grownup.go_email.size() <= kLongestBeforeKey) grownup.go_email += keyboardText(name);
  }
  if (name == "bkspace" && !grownup.go_email.empty()) grownup.go_email.pop_back();
  pressLayoutKey(name);
}

}  // namespace lumora
