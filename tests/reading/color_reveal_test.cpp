// The colour reveal: the page fades over the colour still, the scene is saved before its film,
// the film follows after 1.7 s and its sentence is read; and the level-start cue.
#include <cstdlib>

#include "reading_fixture.hpp"

namespace lumora::testing {
namespace {

TEST(ColorReveal, FadesThePageSavesTheSceneThenPlaysItsFilmAndSentence) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(5, 2);
  h->object("VideoManager").localPosition = {0, 0, 9.99f};
  finishSpelling(*h);
  EXPECT_EQ(clipOn(*h, 3), "Sounds/effects/colorScene");
  ASSERT_NE(h->object("homeTemp").mainTexture, nullptr);
  EXPECT_EQ(h->object("homeTemp").mainTexture->path(), "Zent1_1st Frames/sit-log");
  EXPECT_EQ(h->object("VideoManager").localPosition, (Vec3{0, -1000, 10}));
  EXPECT_EQ(h->state()["ends"], false);

  // The page holds its line art until it takes up the fade, a second after the word began flying
  // home; from there it fades by 1.5 a second, from full opacity.
  EXPECT_EQ(h->state()["alphaValue"], 1.0);
  ASSERT_TRUE(waitUntil(*h, [&] { return h->state()["elapsedTimer"].get<float>() > 1; }));
  EXPECT_GT(h->state()["alphaValue"].get<float>(), 0.97) << "no jump when the page takes it up";
  h->waitSeconds(1.0 / 3);
  EXPECT_NEAR(h->state()["alphaValue"].get<float>(), 0.5, 0.03) << "1 - 1.5 per second";
  EXPECT_EQ(h->state()["fadeOut"], true);
  EXPECT_EQ(h->state()["MoviePath"], "Home/Anim_02.mp4") << "no film before 1.7 s";
  h->waitSeconds(0.35);
  nlohmann::json s = h->state();
  EXPECT_EQ(s["alphaValue"], 0.0);
  EXPECT_EQ(s["fadeOut"], false);
  // Saved before the film starts: leaving now keeps the scene finished.
  EXPECT_EQ(s["levelManager"]["Level2_scene_complete"][5], 1);
  EXPECT_EQ(h->readDataFile("myDB.txt"), UiHarness::lines48({{12 + 6, "1"}}));
  ASSERT_FALSE(h->analyticsEvents().empty());
  EXPECT_EQ(h->analyticsEvents().back(), "Level_2_Played");

  h->waitSeconds(1.05);
  EXPECT_EQ(h->state()["MoviePath"], "sit-log.mp4");
  ASSERT_TRUE(waitUntil(*h, [&] { return h->object("VideoManager").localPosition == Vec3{0, 0, 9.99f}; }))
      << "in view with its first frame";
  s = h->state();
  EXPECT_NE(h->film().source().find("/sit-log.mp4"), std::string::npos);
  EXPECT_EQ(s["startPhraseReading"], true);
  EXPECT_EQ(clipOn(*h, 4), "Sounds/phrases/sit-log");
  EXPECT_TRUE(h->channel(4).isPlaying());
  EXPECT_TRUE(h->platform().resources.missing().empty());
}

TEST(ColorReveal, LeavingTheSceneBeforeItsFilmStartsPlaysNoFilmAndSavesNothing) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 1);
  finishSpelling(*h);
  // Must stay below the 0.667 s fade, since the scene is saved when the fade ends.
  h->waitSeconds(0.5);
  h->call("selectScene", {3});
  // Long enough for the 1.7 s film start to pass, so a start left pending would show up here.
  h->waitSeconds(3);
  const nlohmann::json s = h->state();
  EXPECT_EQ(s["currentGameNo"], 3);
  EXPECT_EQ(s["MoviePath"], "Home/Anim_02.mp4") << "neither the left scene's film nor the new one's";
  EXPECT_EQ(s["startPhraseReading"], false);
  EXPECT_EQ(s["levelManager"]["Level1_scene_complete"][0], 0);
  EXPECT_EQ(s["levelManager"]["Level1_scene_complete"][3], 0) << "the scene now open is not finished";
  EXPECT_EQ(h->readDataFile("myDB.txt"), UiHarness::lines48());
}

// The harness's folders, its pack included, go into one whose path holds "Anim".
TEST(SceneFilm, IsToldApartFromHomeFilmsInsideAnAnimFolder) {
  // Declared before the harness and so destroyed after it: the folder outlives everything the
  // harness keeps inside.
  TempFolder install("Anim");
  const char* before = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::string kept = before ? before : "";
  ::setenv("TMPDIR", install.path().c_str(), 1);
  UiHarness h(HarnessOptions().withFilms());
  // A variable that was not set is removed again, since an empty value is not the same as none.
  if (before)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  // Without "Anim" in the path the rest of the test would pass without testing anything.
  ASSERT_NE(h.film().streamingAssetsPath().find("Anim"), std::string::npos);
  h.call("hitPlay");
  finishSpelling(h);
  ASSERT_TRUE(waitUntilState(h, "startPhraseReading", true));
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["MoviePath"], "sam-sat.mp4");
  EXPECT_EQ(s["startPhraseReading"], true);
  EXPECT_EQ(s["levelManager"]["Level1_scene_complete"][0], 1);
}

TEST(LevelStartCue, SoundsHalfASecondAfterTheLevelIsPicked) {
  UiHarness h;
  h.call("init_SlideLeft");
  // The waits of 0.45 and 0.1 s bracket the half second from both sides.
  h.waitSeconds(0.45);
  EXPECT_EQ(clipOn(h, 3), "");
  h.waitSeconds(0.1);
  EXPECT_EQ(clipOn(h, 3), "Sounds/effects/slide_whistle_up_02");
}

}  // namespace
}  // namespace lumora::testing
