// The options screen: the start level, music, sound effects, hints and letter sounds, a reset of
// all progress behind the parent gate and a confirmation popup, and behind the gate too the
// grown-up's list of children and the progress view. The settings live in memory only: every start of
// the app begins with music, effects and hints on, phonics and the automatic start level.
#include <array>
#include <string_view>

#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {

namespace catalogue = content::options;

constexpr Rect kChildrenButton{563, 1340, 422, 93};
constexpr Rect kProgressButton{1063, 1340, 422, 93};

float rowY(int row) { return 380.0f + 167.0f * static_cast<float>(row); }

}  // namespace

namespace {
constexpr std::string_view kResetLayer = "resetPopup";
}  // namespace

void UI::drawOptions() {
  gui::Gui& g = platform.gui;
  const float m = shell.BGStretchRatio;
  const auto width = static_cast<float>(shell.AppWidth), height = static_cast<float>(shell.AppHeight);
  const auto picture = [this](const content::InterfacePicture& p) { return platform.resources.texture(p.path); };
  const Rect fullBleed{-m, 0, width + 2 * m, height};

  g.drawTexture(fullBleed, picture(catalogue::kBackground));
  g.drawTexture({844, 245, 305, 73}, picture(catalogue::kTitle));
  g.drawTexture({-75, 1071, 518, 377}, picture(catalogue::kDog));
  g.drawTexture({1693, 1048, 537, 413}, picture(catalogue::kPig));
  g.drawTexture({125, 772, 169, 149}, picture(catalogue::kFlower1));
  g.drawTexture({1715, 555, 163, 128}, picture(catalogue::kFlower2));

  if (g.button({-m, 43, 204, 131}, std::string(), shell.skin.style(content::shared::kDoneStyle))) {
    hitHome();
    pushAnalyticsEvent("Home_Screen");
    nextPage_sound();
    platform.resources.releaseUnused();
  }

  const gui::Style& step = shell.skin.style(catalogue::kStepStyle);
  std::array<bool*, 3> toggles{&grownup.bgMusiconoff, &grownup.soundeffectsonoff, &grownup.onoff};
  for (int row = 0; row < static_cast<int>(catalogue::kRows.size()); ++row) {
    const float y = rowY(row);
    g.drawTexture({428, y - 22, 1193, 122},
                  platform.resources.texture(catalogue::rowPicture(catalogue::kRows[static_cast<std::size_t>(row)]).path));
    if (row == 0) {
      // Each arrow shows only where a step in its direction exists; its wide tap area around it
      // answers a release wherever the press began.
      if (grownup.Dtext >= 1) {
        if (goodButton({1001, 339, 177, 158}, std::string(), step)) --grownup.Dtext;
        g.button({1072, 396, 31, 50}, std::string(), shell.skin.style(catalogue::kLeftStyle));
      }
      if (grownup.Dtext <= 3) {
        if (goodButton({1471, 339, 177, 158}, std::string(), step)) ++grownup.Dtext;
        g.button({1534, 396, 31, 50}, std::string(), shell.skin.style(catalogue::kRightStyle));
      }
    } else if (row <= 3) {
      bool& flag = *toggles[static_cast<std::size_t>(row - 1)];
      const Rect toggle{1398, y, 199, 74};
      g.drawTexture(toggle, picture(flag ? catalogue::kOn : catalogue::kOff));
      if (g.button(toggle, std::string(), shell.skin.style(content::shared::kButtonStyle))) flag = !flag;
    } else {
      if (grownup.spellingOptions == 2) {
        if (goodButton({1001, 998, 177, 158}, std::string(), step)) --grownup.spellingOptions;
        g.button({1072, 1053, 31, 50}, std::string(), shell.skin.style(catalogue::kLeftStyle));
      }
      if (grownup.spellingOptions == 1) {
        if (goodButton({1471, 998, 177, 158}, std::string(), step)) ++grownup.spellingOptions;
        g.button({1534, 1053, 31, 50}, std::string(), shell.skin.style(catalogue::kRightStyle));
      }
    }
  }

  // The level and spelling names; the screen spells this folder "UI/Options/" (look-up ignores case).
  const auto choice = [this](std::string_view name) { return platform.resources.texture("UI/Options/" + std::string(name)); };
  if (grownup.Dtext >= 0 && grownup.Dtext < static_cast<int>(catalogue::kLevelNames.size()))
    g.drawTexture({1121, 384, 391, 71}, choice(catalogue::kLevelNames[static_cast<std::size_t>(grownup.Dtext)]));
  if (grownup.spellingOptions >= 1 && grownup.spellingOptions <= static_cast<int>(catalogue::kSpellingNames.size()))
    g.drawTexture({1121, 1051, 391, 71}, choice(catalogue::kSpellingNames[static_cast<std::size_t>(grownup.spellingOptions - 1)]));

  // Wiping progress is a grown-up's act: the reset button asks the gate, whose right answer opens
  // the confirmation. Pressed with the confirmation up, it closes it: the stated exception of the
  // confirmation's modal block, under which nothing else on the screen answers.
  g.beginModalException(gui::Key(kResetLayer));
  const bool reset = g.button({813, 1224, 422, 93}, std::string(), shell.skin.style(catalogue::kResetStyle));
  g.endModalException();
  if (reset) {
    if (grownup.resetPopup) {
      grownup.resetPopup = false;
    } else {
      playClickSound();
      grownup.parentgate_no = kResetGate;
      parentgate_quest();
    }
  }
  // The children who share the device, and what each has learned: a grown-up's, each behind its
  // own gate purpose; under the reset popup they take no touch.
  const auto gateFor = [this](int purpose) {
    if (grownup.resetPopup) return;
    playClickSound();
    grownup.parentgate_no = purpose;
    parentgate_quest();
  };
  if (g.button(kChildrenButton, std::string(), shell.skin.style(content::children::kOpenListStyle))) gateFor(kChildrenGate);
  if (g.button(kProgressButton, std::string(), shell.skin.style(content::children::kOpenProgressStyle))) gateFor(kProgressGate);
  if (grownup.resetPopup) {
    g.beginModal(gui::Key(kResetLayer));
    g.drawTexture(fullBleed, picture(content::shared::kMask));
    g.drawTexture({381, 328, 1313, 702}, picture(catalogue::kResetPanel));
    if (g.button({731, 752, 639, 141}, std::string(), shell.skin.style(catalogue::kConfirmResetStyle))) {
      grownup.resetPopup = false;
      ResetAll();
    } else if (g.button({1551, 332, 134, 128}, std::string(), shell.skin.style(content::shared::kCloseStyle))) {
      grownup.resetPopup = false;
    }
    g.endModal();
  }
}

}  // namespace lumora
