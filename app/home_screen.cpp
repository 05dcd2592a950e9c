// The home screen, drawn over the home film: the logo, and once the film has finished the title
// and the play button; the help and settings icons (top right), the play-more button (bottom
// right) and the privacy link (bottom left). Left-anchored items move left and right-anchored
// ones right by the side margin on screens wider than 4:3.
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {
constexpr Rect kPlay{1331, 541, 355, 356};
constexpr Rect kTitle{219, 78, 1016, 365};
}  // namespace

void UI::drawHome() {
  gui::Gui& g = platform.gui;
  const float m = shell.BGStretchRatio;
  const auto picture = [this](const content::InterfacePicture& p) { return platform.resources.texture(p.path); };
  const bool filmPlaying = shell.scrMedia && shell.scrMedia->film && shell.scrMedia->film->isPlaying();
  const bool filmFinished = shell.ends && !filmPlaying;
  // Under a gate the screen's buttons are not drawn at all (the privacy link excepted).
  const bool gateClosed = !parentGateOpen();
  // The grown-up icons answer only once the film is over; their touch areas reach the top edge
  // and are larger than the icons.
  const bool helpActive = filmFinished && (grownup.parentgate_no < 1 || grownup.parentgate_no > 3) && !reading.roadBlockscreen;
  const bool settingsActive = filmFinished && !reading.roadBlockscreen;
  const Vec2 pointer = g.current().mousePosition;

  g.drawTexture({75 - m, 1150, 310, 243}, picture(content::home::kLogo));
  if (filmFinished) g.drawTexture(kTitle, picture(content::home::kTitle));

  const Rect helpIcon{m + 1688, 53, 148, 148};
  const Rect helpArea{m + 1588, 0, 248, 248};
  g.drawTexture(helpIcon, picture(content::home::kHelp));
  if (helpActive && helpArea.contains(pointer)) g.drawTexture(helpIcon, picture(content::home::kHelpSelected));
  if (helpActive && gateClosed && g.button(helpArea, std::string(), shell.skin.style(content::shared::kButtonStyle))) {
    openParentGate(2);
  }

  const Rect settingsIcon{m + 1874, 53, 148, 148};
  const Rect settingsArea{m + 1874, 0, 248, 248};
  g.drawTexture(settingsIcon, picture(content::home::kSettings));
  if (settingsActive && settingsArea.contains(pointer))
    g.drawTexture(settingsIcon, picture(content::home::kSettingsSelected));
  if (settingsActive && gateClosed && g.button(settingsArea, std::string(), shell.skin.style(content::shared::kButtonStyle))) {
    closeGrownupPopups();
    shell.goTo(kScreenOptions);
    pushAnalyticsEvent("Options_Screen");
    platform.resources.releaseUnused();
    nextPage_sound();
  }

  const Rect playMore{m + 1754, 1250, 258, 287};
  g.drawTexture(playMore, platform.resources.texture(content::home::playMorePicture().path));

  if (gateClosed && filmFinished && g.button(kPlay, std::string(), shell.skin.style(content::home::kPlayStyle))) {
    // With two or more children, the child says who is reading first.
    if (family.children.size() >= 2)
      openChildChooser();
    else
      playFromHome();
  }
  if (gateClosed && g.button(playMore, std::string(), shell.skin.style(content::home::kPlayMoreStyle))) playMorePage();

  // The privacy link answers whatever the film and the gate are doing: pressed under another
  // gate, it turns that gate into the privacy gate with a new question. It is the stated
  // exception of the gate's modal block.
  g.drawTexture({75 - m, 1450, 403, 55}, picture(content::home::kPrivacyLink));
  g.beginModalException(gui::Key(kParentGateLayer));
  const bool privacy = g.button({75 - m, 1450, 365, 105}, std::string(), shell.skin.style(content::home::kPrivacyStyle));
  g.endModalException();
  if (privacy) {
    playClickSound();
    openParentGate(5);
  }
}

void UI::playFromHome() {
  checkforAll4Completed();
  closeGrownupPopups();
  // A book finished at every level starts again from the beginning.
  if (progress.levelCompletion["All4Completed"] || reading.roadBlockscreen) ResetAll();
  hitPlay();
}

}  // namespace lumora
