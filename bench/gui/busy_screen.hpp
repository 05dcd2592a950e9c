// The busy screen the GUI benchmarks lay out: picture buttons with nine-sliced backgrounds and a
// caption, in a grid, and a sentence row of seven big words laid out automatically, on a
// 1920x1080 screen; pictures are flat stand-ins made on first use, text is measured by the real
// font engine.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/gui.hpp"
#include "platform/ttf/font_engine.hpp"
#include "tests/support/stand_ins.hpp"

namespace lumora::bench {

class FlatPictures final : public Resources {
 public:
  const Texture* texture(std::string_view path) override {
    auto p = m_pictures.find(path);
    if (p == m_pictures.end())
      p = m_pictures.emplace(std::string(path), std::make_unique<testing::FlatPicture>(std::string(path), 64, 64)).first;
    return p->second.get();
  }
  const AudioClip* clip(const std::string&) override { return nullptr; }
  const Texture* blankTexture() override { return texture("blank"); }
  bool readText(const std::string&, std::string&) override { return false; }
  void releaseUnused() override {}
  const std::vector<std::string>& missing() const override { return m_missing; }

 private:
  std::map<std::string, std::unique_ptr<testing::FlatPicture>, std::less<>> m_pictures;
  std::vector<std::string> m_missing;
};

inline const std::vector<std::string> kSentence{"The", "big", "red", "dog", "ran", "to", "school."};
inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype";
inline constexpr const char* kFont = "andika/Andika-Regular.ttf";
inline constexpr float kButtonFontSize = 48, kWordFontSize = 120, kButtonBorder = 12, kWordSpace = 60;
inline constexpr float kScreenWidth = 1920, kScreenHeight = 1080;
// Canvas units to screen pixels: the canvas height fills the screen, centred across it.
inline constexpr float kScale = kScreenHeight / 1536.0f, kOffsetX = (kScreenWidth - 2048 * kScale) / 2;

struct BusyScreen {
  FlatPictures pictures;
  ttf::FontEngine fonts{kFontFolder};
  gui::Gui gui{pictures, fonts};
  gui::Style button, word;
  BusyScreen() {
    gui.setScreenSize({kScreenWidth, kScreenHeight});
    button.font = kFont;
    button.fontSize = kButtonFontSize;
    button.alignment = gui::TextAnchor::MiddleCenter;
    button.border = {kButtonBorder, kButtonBorder, kButtonBorder, kButtonBorder};
    button.normal.background = "UI/common/button";
    word = button;
    word.fontSize = kWordFontSize;
    word.border = {};
    word.normal.background.clear();
  }
};

}  // namespace lumora::bench
