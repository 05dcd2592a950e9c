// The play-more page: its film, strips and gliding banner strip, the close button, the back key,
// and the strips' link operations that open the parent gate.
#include <gtest/gtest.h>

#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

class PlayMore : public ::testing::Test {
 protected:
  float bar(const char* name) { return h.platform().canvases.bar(name)->value; }
  float banner() { return bar("bannerScroll"); }
  bool stripsShown() {
    const nlohmann::json state = h.state();
    for (const auto& node : state["CanvasHolder"])
      if (node["active"] == true) return true;
    return false;
  }
  UiHarness h;
};

TEST_F(PlayMore, OpeningShowsTheStripsAtTheirStartAndPlaysThePlayMoreFilm) {
  h.call("playMorePage");
  EXPECT_EQ(h.state()["playmore"], true);
  EXPECT_TRUE(stripsShown());
  EXPECT_EQ(h.state()["GUIclickMask"]["active"], false);
  EXPECT_EQ(h.state()["MoviePath"], "Home/Anim_01.mp4");
  EXPECT_NE(h.film().source().find("Home/Anim_01.mp4"), std::string::npos);
  EXPECT_EQ(h.analyticsEvents().back(), "Play_More_Screen");
  EXPECT_EQ(banner(), 0.0f);
  EXPECT_EQ(bar("booksScroll"), 0.0f);
}

// Every ten seconds the banners glide on by a quarter for two seconds; after the last banner they
// start again from the first.
TEST_F(PlayMore, TheBannerStripGlidesAQuarterEveryTenSeconds) {
  h.call("playMorePage");
  h.waitSeconds(9.9);
  EXPECT_EQ(banner(), 0.0f);
  EXPECT_EQ(h.state()["bannerSlide"], false);
  h.waitSeconds(1.1);  // 11 s: half way
  EXPECT_NEAR(banner(), 0.125f, 0.01f);
  h.waitSeconds(1.1);
  EXPECT_FLOAT_EQ(banner(), 0.25f);
  EXPECT_EQ(h.state()["bannerjourneyLength"], 0.25f);
  for (float stop : {0.5f, 0.75f, 1.0f}) {
    h.waitSeconds(10);
    EXPECT_FLOAT_EQ(banner(), stop);
  }
  EXPECT_EQ(h.state()["bannerSlide"], false);  // at the end the glide stops of itself
  h.waitSeconds(7.9);                          // 50.1 s: the fifth advance jumps back to the start...
  EXPECT_LT(banner(), 0.01f);
  h.waitSeconds(2);                            // ...and glides to the second banner
  EXPECT_FLOAT_EQ(banner(), 0.25f);
}

// A glide that begins where a drag left the strip ends at the last banner, never past it.
TEST_F(PlayMore, AGlideFromADraggedStripStopsAtTheLastBanner) {
  h.call("playMorePage");
  h.platform().canvases.bar("bannerScroll")->value = 0.9f;
  h.call("changeBanner");
  h.waitSeconds(2.5);
  EXPECT_NEAR(banner(), 1.0f, 1e-6f);
  EXPECT_EQ(h.state()["bannerSlide"], false);
}

TEST_F(PlayMore, OpeningAgainKeepsOneRepetition) {
  const std::size_t routines = h.platform().routines.count();
  h.call("playMorePage");
  h.waitSeconds(5);
  h.call("playMorePage");
  EXPECT_EQ(h.platform().routines.count(), routines + 1);
  h.waitSeconds(7.5);  // 12.5 s after the first opening, 7.5 s after the second
  EXPECT_EQ(banner(), 0.0f);
  h.waitSeconds(5);    // the second opening's first advance
  EXPECT_FLOAT_EQ(banner(), 0.25f);
}

TEST_F(PlayMore, TheCloseButtonGoesHomeWithTheStripsHiddenAndTheBannerStopped) {
  h.call("playMorePage");
  h.frame();
  const Vec2 close{1900 + 59, 45 + 55};
  h.down(close);
  h.up(close);
  EXPECT_EQ(h.state()["playmore"], false);
  EXPECT_EQ(h.state()["currentScreenName"], "Home");
  EXPECT_FALSE(stripsShown());
  EXPECT_EQ(h.state()["bannerTimer"], 0);
  EXPECT_EQ(h.analyticsEvents().back(), "Home_Screen");
  h.waitSeconds(13);
  EXPECT_EQ(h.state()["bannerSlide"], false);
  EXPECT_EQ(banner(), 0.0f);
}

TEST_F(PlayMore, WhileAGateIsOpenTheCloseButtonIsOnlyAPicture) {
  h.call("playMorePage");
  h.set("parentgate_no", 4);
  h.frame();
  h.down({1959, 100});
  h.up({1959, 100});
  EXPECT_EQ(h.state()["playmore"], true);
}

// The back key closes the page as its close button does, but stays on the screen beneath.
TEST_F(PlayMore, TheBackKeyHidesTheStripsAndStopsTheBanner) {
  h.call("playMorePage");
  h.waitSeconds(11);
  h.back();
  EXPECT_EQ(h.state()["playmore"], false);
  EXPECT_FALSE(stripsShown());
  EXPECT_EQ(h.state()["bannerSlide"], false);
  EXPECT_EQ(h.state()["bannerTimer"], 0);
  const float held = banner();
  h.waitSeconds(12);
  EXPECT_EQ(banner(), held);
}

TEST_F(PlayMore, StripButtonsAskAGrownUpFirst) {
  struct Case {
    const char* operation;
    int arg;
    int purpose;
    const char* chosen;  // the field that keeps the choice
  };
  const Case cases[] = {
      {"openBookslink", 11, 1, "findbookNo"},
      {"openApplink", 2, 3, "bookNo"},
      {"openBannerlink", 4, 4, "findbookNo"},
  };
  h.call("playMorePage");
  for (const Case& c : cases) {
    h.set("parentgate_no", 0);
    h.object("buttonClick").audioChannels.at(0)->stop();
    h.call(c.operation, {c.arg});
    EXPECT_EQ(h.state()["parentgate_no"], c.purpose) << c.operation;
    EXPECT_EQ(h.state()[c.chosen], c.arg) << c.operation;
    EXPECT_TRUE(h.object("buttonClick").audioChannels.at(0)->isPlaying()) << c.operation;
  }
  // A number no strip button carries opens nothing.
  h.set("parentgate_no", 0);
  for (const auto& [operation, arg] : {std::pair{"openBookslink", 12}, {"openApplink", 0}, {"openBannerlink", -1}}) {
    h.call(operation, {arg});
    EXPECT_EQ(h.state()["parentgate_no"], 0) << operation << " " << arg;
  }
}

}  // namespace
}  // namespace lumora::testing
