// The about screen: a tall page that scrolls under the finger, with the maker's social pages,
// feedback mail, web site, store review, books and apps, the newsletter field and the privacy
// seal; the done button above it; the on-screen keyboard over it while it is open.
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {

constexpr float kPageHeight = 2638;
// With the keyboard open the field scrolls up to sit above it (the page stops at its end).
constexpr float kFieldAboveKeyboard = 2600;

struct IconLink {
  float x;
  const char* style;
  const char* link;  // name of the address in the settings; nullptr for the feedback mail
  const char* event;
};
constexpr IconLink kIcons[] = {
    {857, content::about::kFacebookStyle, "facebook", "Facebook_Icon_Clicked"},
    {1057, content::about::kInstagramStyle, "instagram", "Instagram_Icon_Clicked"},
    {1257, content::about::kPinterestStyle, "pinterest", "Pinterest_Icon_Clicked"},
    {1457, content::about::kTwitterStyle, "twitter", "Twitter_Icon_Clicked"},
    {1657, content::about::kMailStyle, nullptr, "Contact_Icon_Clicked"},
};

}  // namespace

void UI::drawAbout() {
  gui::Gui& g = platform.gui;
  const float margin = shell.BGStretchRatio;
  const float width = static_cast<float>(shell.AppWidth), height = static_cast<float>(shell.AppHeight);
  // The view is a little larger than the screen, so its scroll bars lie off it.
  const Rect view{-margin, 0, width + 2 * margin + 15, height + 17};
  const Rect page{-margin, 0, width + 2 * margin, kPageHeight};
  const Vec2 scrolled = g.beginScrollView(view, grownup.AboutscrollPosition, page);
  if (scrolled != grownup.AboutscrollPosition) grownup.AboutscrollPosition = scrolled;  // clamped to the page, or wheeled
  drawAboutPage();
  g.endScrollView();

  if (g.button({-margin, 42, 224, 131}, "", shell.skin.style(content::shared::kDoneStyle))) {
    hitHome();
    pushAnalyticsEvent("Home_Screen");
    grownup.parentgate_no = 0;
    grownup.keyboard_enable = false;
    nextPage_sound();
  }
  if (grownup.keyboard_enable) drawKeyboard();
}

// The page in its own coordinates, 2638 units tall.
void UI::drawAboutPage() {
  gui::Gui& g = platform.gui;
  const float margin = shell.BGStretchRatio;
  const float width = static_cast<float>(shell.AppWidth);
  g.drawPicture({-margin, 0, width + 2 * margin, kPageHeight}, content::about::kBackground.path);
  g.drawPicture({0, 0, width, kPageHeight}, content::about::kText.path);

  // Under the keyboard, the newsletter popup, the play-more page or a gate these take no touch.
  for (const IconLink& icon : kIcons) {
    if (!g.button({icon.x, 2187, 136, 136}, "", shell.skin.style(icon.style))) continue;
    if (icon.link)
      openNamedLink(icon.link);
    else
      openFeedbackMail();
    pushAnalyticsEvent(icon.event);
  }

  if (!grownup.keyboard_enable) {
    if (g.button({808, 2423, 459, 102}, "", shell.skin.style(content::about::kWebsiteStyle))) {
      openNamedLink("website");
      pushAnalyticsEvent("Website_Link_Clicked");
    }
    if (g.button({1375, 2423, 459, 102}, "", shell.skin.style(content::about::kFeedbackStyle))) {
      openFeedbackMail();
      pushAnalyticsEvent("Send_Email_Link_Clicked");
    }
    if (g.button({147, 2448, 459, 102}, "", shell.skin.style(content::about::kReviewStyle))) {
      pushAnalyticsEvent("Write_a_Review_link_Clicked");
      openNamedLink("storePage");
    }
    if (g.button({1376, 1981, 460, 103}, "", shell.skin.style(content::about::kFindBooksStyle)))
      openNamedLink("websiteBooks");
    if (g.button({802, 1980, 460, 103}, "", shell.skin.style(content::about::kMoreAppsStyle)))
      openNamedLink("developerPage");
  }

  drawEmailField();

  const Rect seal{margin + width - 430, 49, 358, 183};
  g.drawPicture(seal, content::about::kSeal.path);
  if (g.button(seal, "", shell.skin.button())) {
    playClickSound();
    openNamedLink("certification");
    pushAnalyticsEvent("PRIVO_clicked");
  }
}

// A mail to the feedback address with the subject "feedback" and an empty body.
void UI::openFeedbackMail() {
  const auto it = platform.settings.links.find("feedbackAddress");
  const std::string address = it == platform.settings.links.end() ? std::string() : it->second;
  openAddress(address.empty() ? std::string() : "mailto:" + address + "?subject=feedback&body=", "\"feedbackAddress\"");
}

// The e-mail field and the sign-up button, on the page. The keyboard scrolls them above itself,
// and they are the stated exception of its modal block: they answer while it is up (the typing
// goes on, and the sign-up closes it), though nothing else beneath it does.
void UI::drawEmailField() {
  gui::Gui& g = platform.gui;
  g.beginModalException(gui::Key(kKeyboardLayer));
  if (g.button({1488, 1589, 360, 90}, "", shell.skin.style(content::about::kSignUpStyle))) signUp();
  // A long address slides left inside the field, so its end, where the next letter goes, shows.
  constexpr Rect kField{811, 1599, 646, 70};
  const gui::Style& style = shell.skin.label();
  const float needed = g.calcSize(style, grownup.go_email).x;
  g.beginGroup(kField);
  g.label({std::min(0.0f, kField.width - needed), 0, std::max(kField.width, needed), kField.height}, grownup.go_email, style);
  g.endGroup();
  if (g.button({811, 1499, 646, 220}, "", shell.skin.button())) {
    grownup.AboutscrollPosition.y = kFieldAboveKeyboard;
    grownup.keyboard_enable = true;
  }
  g.endModalException();
}

void UI::scrollAbout(float dy) { grownup.AboutscrollPosition.y += dy; }

}  // namespace lumora
