// The newsletter sign-up: the request it sends, how it judges the answer, and the popup it drives.
#include <gtest/gtest.h>

#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef-us9";
constexpr const char* kWaiting = "Contacting server....please wait.....";

Settings mailingList() {
  Settings s;
  s.mailingList.address = "https://us9.lists.example/";
  s.mailingList.apiKey = kKey;
  s.mailingList.listId = "a1b2c3d4e5";
  return s;
}

HttpResponse answer(long status, std::string body) {
  HttpResponse r;
  r.ok = true;
  r.status = status;
  r.body = std::move(body);
  return r;
}

constexpr const char* kMember = R"({"email": "a@b.com", "euid": "4a1f", "leid": "27"})";

class Newsletter : public ::testing::Test {
 protected:
  explicit Newsletter(Settings settings = mailingList()) : h(HarnessOptions().withSettings(std::move(settings))) {}
  void SetUp() override {
    h.set("currentScreenName", "About");
    h.set("AboutscrollPosition", nlohmann::json::array({0, 500}));
    h.frame();
  }
  // The sign-up button, page (1488, 1589, 360, 90), on the page scrolled by 500.
  void signUp() {
    h.down({1668, 1634 - 500});
    h.up({1668, 1634 - 500});
  }
  int state() { return h.state()["emailsubState"].get<int>(); }
  bool popup() { return h.state()["popupEnable"].get<bool>(); }

  UiHarness h;
};

TEST_F(Newsletter, SendsOneRequestAndThanksThenClosesTwoSecondsLater) {
  h.set("go_email", "a@b.com");
  h.set("keyboard_enable", true);
  h.http().script(answer(200, kMember));
  signUp();
  EXPECT_TRUE(popup());
  EXPECT_EQ(state(), 0);  // "Contacting server....please wait....."
  EXPECT_EQ(h.state()["keyboard_enable"], false);
  EXPECT_EQ(h.analyticsEvents().back(), "Email_Submission");
  ASSERT_EQ(h.http().requested().size(), 1u);
  const HttpRequest& sent = h.http().requested()[0];
  EXPECT_EQ(sent.address, "https://us9.lists.example/2.0/lists/subscribe.format");
  EXPECT_EQ(sent.query, (std::vector<std::pair<std::string, std::string>>{
                            {"apikey", kKey}, {"id", "a1b2c3d4e5"}, {"email[email]", "a@b.com"}}));
  EXPECT_DOUBLE_EQ(sent.timeoutSeconds, 10);

  h.frame(2);
  EXPECT_EQ(state(), 1);
  h.waitSeconds(1.9);
  EXPECT_TRUE(popup());
  h.waitSeconds(0.2);
  EXPECT_FALSE(popup());
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(h.state()["go_email"], "a@b.com");
  EXPECT_EQ(h.http().requested().size(), 1u);
}

// Only a 2xx answer carrying the service's member record is a sign-up; the service refuses with
// HTTP 200 and an error object.
TEST_F(Newsletter, EveryOtherAnswerShowsTheErrorAndKeepsTheAddress) {
  HttpResponse noAnswer;
  noAnswer.error = "Connection timed out after 10001 milliseconds";
  const std::vector<std::pair<const char*, HttpResponse>> cases = {
      {"no answer", noAnswer},
      {"500", answer(500, R"({"status": "error", "code": -99})")},
      {"404", answer(404, "Not Found")},
      {"refused in the body", answer(200, R"({"status": "error", "code": 214, "name": "List_AlreadySubscribed"})")},
      {"not JSON", answer(200, "<html>maintenance</html>")},
      {"no member", answer(200, R"({"complete": true})")},
  };
  h.set("go_email", "a@b.com");
  for (const auto& [what, response] : cases) {
    h.http().script(response);
    signUp();
    h.frame(2);
    EXPECT_EQ(state(), 2) << what;
    h.waitSeconds(2.1);
    EXPECT_FALSE(popup()) << what;
    EXPECT_EQ(h.state()["go_email"], "a@b.com") << what;
  }
  EXPECT_EQ(h.http().requested().size(), cases.size());
}

TEST_F(Newsletter, AnAddressWithoutNameAndDomainIsNotSent) {
  for (const char* typed : {"email address", "", "ab.com", "@b.com", "a@"}) {
    h.set("go_email", typed);
    signUp();
    EXPECT_TRUE(popup()) << typed;
    EXPECT_EQ(state(), 2) << typed;  // at once, in the frame of the tap
    h.waitSeconds(2.1);
    EXPECT_FALSE(popup()) << typed;
  }
  EXPECT_TRUE(h.http().requested().empty());
  EXPECT_EQ(h.analyticsEvents().back(), "Email_Submission");
}

// A sign-up that the grown-up sends again after closing the popup by hand: the popup speaks of the
// newer one only, however the two answers cross.
TEST_F(Newsletter, OnlyTheNewestSignUpDrivesThePopup) {
  h.set("go_email", "first@b.com");
  h.http().script(answer(200, kMember), 30);  // the first answer comes half a second later
  signUp();
  h.down({1436, 97});  // the popup's close button
  h.up({1436, 97});
  EXPECT_FALSE(popup());
  h.set("go_email", "second@b.com");
  h.http().script(answer(500, ""));
  signUp();
  h.frame(2);
  EXPECT_EQ(state(), 2);
  h.waitSeconds(1);  // the first answer has arrived meanwhile
  EXPECT_EQ(state(), 2);
  EXPECT_TRUE(popup());
  h.waitSeconds(1.1);  // two seconds after the second answer
  EXPECT_FALSE(popup());

  // And the older one's closing: a newer sign-up starts while the older one's answer shows, and
  // the older one's two seconds end first.
  h.set("go_email", "third@b.com");
  h.http().script(answer(200, kMember));
  signUp();
  h.frame(2);
  EXPECT_EQ(state(), 1);
  h.waitSeconds(1);
  h.http().script(answer(500, ""), 60);  // answered a second later
  h.call("HTTPClient", {"fourth@b.com"});
  h.waitSeconds(1.1);                    // the third's two seconds are over
  EXPECT_TRUE(popup());
  EXPECT_EQ(state(), 2);
  h.waitSeconds(2.1);                    // the fourth's are
  EXPECT_FALSE(popup());
  EXPECT_EQ(h.http().requested().size(), 4u);
}

class NewsletterWithoutSettings : public Newsletter {
 protected:
  NewsletterWithoutSettings() : Newsletter(Settings{}) {}
};

TEST_F(NewsletterWithoutSettings, SendsNothingAndShowsTheError) {
  h.set("go_email", "a@b.com");
  signUp();
  EXPECT_EQ(state(), 2);
  EXPECT_TRUE(h.http().requested().empty());
}

}  // namespace
}  // namespace lumora::testing
