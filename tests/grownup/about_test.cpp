// The about screen: its page scrolled and tapped as a grown-up would, each button under its
// condition, the seal and the done button.
#include <gtest/gtest.h>

#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

constexpr float kPageEnd = 2638 - 1553;  // the furthest the page scrolls: its height less the view's

Settings aboutLinks() {
  Settings s;
  s.links = {{"facebook", "https://social.example/fb"},    {"instagram", "https://social.example/ig"},
             {"pinterest", "https://social.example/pin"},  {"twitter", "https://social.example/tw"},
             {"feedbackAddress", "hello@lumora.example"},   {"website", "https://lumora.example/"},
             {"websiteBooks", "https://lumora.example/books"}, {"storePage", "https://store.example/app/lumora"},
             {"developerPage", "https://store.example/dev/lumora"}, {"certification", "https://seal.example/lumora"}};
  return s;
}

constexpr const char* kFeedbackMail = "mailto:hello@lumora.example?subject=feedback&body=";

class About : public ::testing::Test {
 protected:
  About() : h(HarnessOptions().withSettings(aboutLinks())) {}
  void SetUp() override {
    h.set("currentScreenName", "About");
    h.frame();
  }
  // Scrolls the page to its end with one long upward drag, as a finger would.
  void scrollToEnd() {
    h.down({1000, 1400});
    for (float lifted = 60; lifted <= 1200; lifted += 60) h.move({1000, 1400 - lifted});
    h.up({1000, 200});
    h.waitSeconds(3);
  }
  // Taps page point (x, y) on the page scrolled as it is now.
  void tapPage(float x, float y) {
    const float scrolled = h.state()["AboutscrollPosition"][1].get<float>();
    h.down({x, y - scrolled});
    h.up({x, y - scrolled});
  }
  std::string lastLink() { return h.linksOpened().empty() ? std::string() : h.linksOpened().back(); }
  std::string lastEvent() { return h.analyticsEvents().empty() ? std::string() : h.analyticsEvents().back(); }

  UiHarness h;
};

TEST_F(About, ADragScrollsThePageToItsEndWhereTheLastRowOfLinksWorks) {
  scrollToEnd();
  EXPECT_EQ(h.state()["AboutscrollPosition"][1], kPageEnd);
  // The second row of text buttons, page y 2423 to 2550, sits on the screen at 1338 to 1465.
  tapPage(808 + 230, 2423 + 51);
  EXPECT_EQ(lastLink(), "https://lumora.example/");
  EXPECT_EQ(lastEvent(), "Website_Link_Clicked");
  tapPage(1375 + 230, 2423 + 51);
  EXPECT_EQ(lastLink(), kFeedbackMail);
  EXPECT_EQ(lastEvent(), "Send_Email_Link_Clicked");
  // The review button, down to page y 2550, logs first, then opens the store.
  const std::size_t events = h.analyticsEvents().size();
  tapPage(147 + 230, 2550 - 2);
  EXPECT_EQ(lastLink(), "https://store.example/app/lumora");
  ASSERT_EQ(h.analyticsEvents().size(), events + 1);
  EXPECT_EQ(lastEvent(), "Write_a_Review_link_Clicked");
  tapPage(1376 + 230, 1981 + 51);
  EXPECT_EQ(lastLink(), "https://lumora.example/books");
  tapPage(802 + 230, 1980 + 51);
  EXPECT_EQ(lastLink(), "https://store.example/dev/lumora");
  EXPECT_EQ(h.analyticsEvents().size(), events + 1);  // the books and apps buttons log nothing
}

TEST_F(About, EachIconOpensItsPageAndLogsItsEvent) {
  struct Case {
    float x;
    const char* link;
    const char* event;
  };
  const Case cases[] = {
      {857, "https://social.example/fb", "Facebook_Icon_Clicked"},
      {1057, "https://social.example/ig", "Instagram_Icon_Clicked"},
      {1257, "https://social.example/pin", "Pinterest_Icon_Clicked"},
      {1457, "https://social.example/tw", "Twitter_Icon_Clicked"},
      {1657, kFeedbackMail, "Contact_Icon_Clicked"},
  };
  h.set("AboutscrollPosition", nlohmann::json::array({0, 1000}));
  h.frame();
  for (const Case& c : cases) {
    tapPage(c.x + 68, 2187 + 68);
    EXPECT_EQ(lastLink(), c.link);
    EXPECT_EQ(lastEvent(), c.event);
  }
  EXPECT_EQ(h.linksOpened().size(), 5u);
}

TEST_F(About, NoButtonOfThePageAnswersUnderAnOverlay) {
  h.set("AboutscrollPosition", nlohmann::json::array({0, kPageEnd}));
  h.frame();
  struct Case {
    const char* field;
    nlohmann::json value;
    // Which of: icon, website, review, books buttons open their link.
    bool icon, website, review, books;
  };
  const Case cases[] = {
      {"popupEnable", true, false, false, false, false},
      {"playmore", true, false, false, false, false},
      {"keyboard_enable", true, false, false, false, false},  // the text buttons are not even drawn
  };
  for (const Case& c : cases) {
    h.set(c.field, c.value);
    h.frame();
    const auto opened = [&](float x, float y) {
      const std::size_t before = h.linksOpened().size();
      tapPage(x, y);
      return h.linksOpened().size() > before;
    };
    EXPECT_EQ(opened(857 + 68, 2187 + 68), c.icon) << c.field;
    EXPECT_EQ(opened(808 + 230, 2423 + 51), c.website) << c.field;
    EXPECT_EQ(opened(147 + 230, 2448 + 51), c.review) << c.field;
    EXPECT_EQ(opened(1376 + 230, 1981 + 51), c.books) << c.field;
    h.set(c.field, false);
  }
}

TEST_F(About, TheSealOpensTheCertificationPageWithAClick) {
  tapPage(2048 - 430 + 179, 49 + 91);
  EXPECT_EQ(lastLink(), "https://seal.example/lumora");
  EXPECT_EQ(lastEvent(), "PRIVO_clicked");
  EXPECT_TRUE(h.object("buttonClick").audioChannels.at(0)->isPlaying());
}

// The gate's close button lies over the seal: with a gate open, the tap is the gate's.
TEST_F(About, AnOpenGateTakesTheTapsOverThePage) {
  h.set("parentgate_no", 2);
  h.frame();
  tapPage(1750, 200);
  EXPECT_EQ(h.state()["parentgate_no"], 0);
  EXPECT_TRUE(h.linksOpened().empty());
}

TEST_F(About, DoneGoesHomeLoggingTwiceButNotWhileTheKeyboardShows) {
  h.set("keyboard_enable", true);
  h.frame();
  h.down({112, 42 + 65});
  h.up({112, 42 + 65});
  EXPECT_EQ(h.state()["currentScreenName"], "About");
  h.set("keyboard_enable", false);
  const std::size_t events = h.analyticsEvents().size();
  h.down({112, 42 + 65});
  h.up({112, 42 + 65});
  EXPECT_EQ(h.state()["currentScreenName"], "Home");
  const std::vector<std::string> after = h.analyticsEvents();
  ASSERT_EQ(after.size(), events + 2);
  EXPECT_EQ(after[events], "Home_Screen");
  EXPECT_EQ(after[events + 1], "Home_Screen");
}

}  // namespace
}  // namespace lumora::testing
