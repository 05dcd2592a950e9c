// The options screen: the start level, music, sound effects, hints and letter sounds, and a reset
// of all progress behind a confirmation popup. The settings live in memory only: every start of
// the app begins with music, effects and hints on, phonics and the automatic start level.
#include <array>

#include "app/ui.hpp"

namespace lumora {

namespace {

constexpr std::array<const char*, 5> kRowLabels{"select_level", "bg_music", "sound_effects", "offer_hints",
                                                "spelling"};
constexpr std::array<const char*, 5> kLevelNames{"AUTOMATIC", "LEVEL 1", "LEVEL 2", "LEVEL 3", "LEVEL 4"};
constexpr std::array<const char*, 2> kSpellingNames{"PHONICS", "LETTER NAMES"};

float rowY(int row) { return 380.0f + 167.0f * static_cast<float>(row); }

}  // namespace

void UI::drawOptions() {
  gui::Gui& g = platform.gui;
  const float m = BGStretchRatio;
  const auto width = static_cast<float>(AppWidth), height = static_cast<float>(AppHeight);
  const auto picture = [this](const std::string& path) { return platform.resources.texture(path); };
  const Rect fullBleed{-m, 0, width + 2 * m, height};

  g.drawTexture(fullBleed, picture("UI/options/bg"));
  g.drawTexture({844, 245, 305, 73}, picture("UI/options/settings"));
  g.drawTexture({-75, 1071, 518, 377}, picture("UI/options/dog"));
  g.drawTexture({1693, 1048, 537, 413}, picture("UI/options/pig"));
  g.drawTexture({125, 772, 169, 149}, picture("UI/options/flower01"));
  g.drawTexture({1715, 555, 163, 128}, picture("UI/options/flower02"));

  if (g.button({-m, 43, 204, 131}, std::string(), skin.style("done")) && !resetPopup) {
    hitHome();
    pushAnalyticsEvent("Home_Screen");
    nextPage_sound();
    platform.resources.releaseUnused();
  }

  gui::Style& step = skin.style("emptyBTN");
  std::array<bool*, 3> toggles{&bgMusiconoff, &soundeffectsonoff, &onoff};
  for (int row = 0; row < static_cast<int>(kRowLabels.size()); ++row) {
    const float y = rowY(row);
    g.drawTexture({428, y - 22, 1193, 122}, picture(std::string("UI/options/") + kRowLabels[static_cast<std::size_t>(row)]));
    if (row == 0) {
      // Each arrow shows only where a step in its direction exists; its wide tap area around it
      // answers a release wherever the press began, also under the reset popup.
      if (Dtext >= 1) {
        if (goodButton({1001, 339, 177, 158}, std::string(), step)) --Dtext;
        g.button({1072, 396, 31, 50}, std::string(), skin.style("left"));
      }
      if (Dtext <= 3) {
        if (goodButton({1471, 339, 177, 158}, std::string(), step)) ++Dtext;
        g.button({1534, 396, 31, 50}, std::string(), skin.style("right"));
      }
    } else if (row <= 3) {
      bool& flag = *toggles[static_cast<std::size_t>(row - 1)];
      const Rect toggle{1398, y, 199, 74};
      g.drawTexture(toggle, picture(flag ? "UI/options/on" : "UI/options/off"));
      if (g.button(toggle, std::string(), skin.button()) && !resetPopup) flag = !flag;
    } else {
      if (spellingOptions == 2) {
        if (goodButton({1001, 998, 177, 158}, std::string(), step)) --spellingOptions;
        g.button({1072, 1053, 31, 50}, std::string(), skin.style("left"));
      }
      if (spellingOptions == 1) {
        if (goodButton({1471, 998, 177, 158}, std::string(), step)) ++spellingOptions;
        g.button({1534, 1053, 31, 50}, std::string(), skin.style("right"));
      }
    }
  }

  // The level and spelling names; the screen spells this folder "UI/Options/" (look-up ignores case).
  if (Dtext >= 0 && Dtext < static_cast<int>(kLevelNames.size()))
    g.drawTexture({1121, 384, 391, 71}, picture(std::string("UI/Options/") + kLevelNames[static_cast<std::size_t>(Dtext)]));
  if (spellingOptions >= 1 && spellingOptions <= static_cast<int>(kSpellingNames.size()))
    g.drawTexture({1121, 1051, 391, 71},
                  picture(std::string("UI/Options/") + kSpellingNames[static_cast<std::size_t>(spellingOptions - 1)]));

  if (g.button({813, 1224, 422, 93}, std::string(), skin.style("reset"))) resetPopup = !resetPopup;
  if (!resetPopup) return;
  g.drawTexture(fullBleed, picture("UI/common/mask"));
  g.drawTexture({381, 328, 1313, 702}, picture("UI/options/reset_bg"));
  if (g.button({731, 752, 639, 141}, std::string(), skin.style("ok"))) {
    resetPopup = false;
    ResetAll();
    return;
  }
  if (g.button({1551, 332, 134, 128}, std::string(), skin.style("close"))) resetPopup = false;
}

}  // namespace lumora
