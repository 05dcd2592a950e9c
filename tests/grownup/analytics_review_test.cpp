// Usage events and the review prompt.
#include <gtest/gtest.h>

#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

// The cases pin both sides of the rule: with two hyphens, "Level_2-cat-hat_Played" has both
// replaced, while the space in "Cross-Sell Banner_Link" and the capitals arrive as sent.
TEST(Analytics, HyphensBecomeUnderscoresAndNothingElseChanges) {
  UiHarness h;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Cross-Sell_Link", "Cross_Sell_Link"},
      {"Cross-Sell Banner_Link", "Cross_Sell Banner_Link"},
      {"Level_2-cat-hat_Played", "Level_2_cat_hat_Played"},
      {"Home_Screen", "Home_Screen"},
      {"PRIVO_clicked", "PRIVO_clicked"},
  };
  for (const auto& [sent, arrived] : cases) {
    h.call("pushAnalyticsEvent", {sent});
    EXPECT_EQ(h.analyticsEvents().back(), arrived);
  }
}

TEST(Analytics, GoingHomeSendsHomeScreen) {
  UiHarness h;
  // Counting first keeps the check independent of whatever was logged before hitHome.
  const std::size_t before = h.analyticsEvents().size();
  h.call("hitHome");
  const std::vector<std::string> events = h.analyticsEvents();
  ASSERT_EQ(events.size(), before + 1);
  EXPECT_EQ(events.back(), "Home_Screen");
}

TEST(Review, EachRequestAsksAndLaunchesOnce) {
  UiHarness h;
  // No frame runs between the three calls, so they are all made before the first is answered; a
  // request must not swallow or replace an earlier one.
  for (int i = 0; i < 3; ++i) h.call("RequestReviews");
  h.frame(4);
  EXPECT_EQ(h.reviewRequests(), 3);
  EXPECT_EQ(h.reviewLaunches().size(), 3u);
  EXPECT_TRUE(h.state()["_playReviewInfo"].is_null());
  EXPECT_EQ(h.state()["_reviewManager"], true);
}

TEST(Review, AFailedRequestLaunchesNothing) {
  UiHarness h;
  h.failReviewRequests(true);
  h.call("RequestReviews");
  h.frame(4);
  EXPECT_EQ(h.reviewRequests(), 1);
  EXPECT_TRUE(h.reviewLaunches().empty());
  EXPECT_TRUE(h.state()["_playReviewInfo"].is_null());
}

TEST(Review, TheInfoIsHeldUntilTheLaunchAnswers) {
  UiHarness h;
  h.call("RequestReviews");
  EXPECT_TRUE(h.state()["_playReviewInfo"].is_null());  // the request has not been answered yet
  // Stops at the first frame that shows a launch, because the info can be seen only between the
  // request's answer and the launch's. Running a fixed four frames could pass that moment and find
  // the field null again.
  for (int i = 0; i < 4 && h.reviewLaunches().empty(); ++i) h.frame();
  ASSERT_EQ(h.reviewLaunches().size(), 1u);
  EXPECT_EQ(h.state()["_playReviewInfo"]["id"], h.reviewLaunches()[0]);
  h.frame(2);
  EXPECT_TRUE(h.state()["_playReviewInfo"].is_null());
}

}  // namespace
}  // namespace lumora::testing
