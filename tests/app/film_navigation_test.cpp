// Films behind the screens and the two navigation operations, hitHome and hitPlay.
#include <gtest/gtest.h>

#include "content/book.hpp"
#include "ui_harness.hpp"

namespace lumora::testing {
namespace {

// Taken from the content table, so the film paths below follow the first scene's name if the book
// changes.
const std::string kScene0{content::kThumbnailArray[0]};

TEST(HomeFilm, ShowsItsFramesAndEndsWithThePlayPicture) {
  UiHarness h(HarnessOptions().withFilms());
  // This falls inside the half-second film, so its frames show and it has not ended. The second
  // wait brings the total to 1.2 s, well past the end.
  h.waitSeconds(0.2);
  nlohmann::json s = h.state();
  EXPECT_EQ(s["frameReady1"], true);
  EXPECT_EQ(s["ends"], false);
  EXPECT_EQ(h.object("VideoManager").localPosition, (Vec3{0, 0, 9.99f}));
  h.waitSeconds(1.0);  // the fixture film lasts half a second
  s = h.state();
  EXPECT_EQ(s["ends"], true);
  EXPECT_EQ(s["frameReady1"], false);
  // A fatal check, because the next line reads through the pointer.
  ASSERT_NE(h.object("homeTemp").mainTexture, nullptr);
  EXPECT_EQ(h.object("homeTemp").mainTexture->path(), "UI/home/homePlay");
}

TEST(FilmHandlers, SetTheFilmStateAsTheirTableSays) {
  UiHarness h;
  FilmPlayer& film = h.film();
  // The path the app remembers and the source the player holds are set to the same film, as the
  // handlers are called by hand here and not by a film that was started through the app.
  h.set("MoviePath", "Home/Anim_01.mp4");
  film.setSource(film.streamingAssetsPath() + "/Home/Anim_01.mp4");
  h.call("frameReadyDone");
  EXPECT_EQ(h.state()["frameReady1"], true);
  EXPECT_EQ(h.object("VideoManager").localPosition, (Vec3{0, 0, 9.99f}));
  h.call("EndReached");
  EXPECT_EQ(h.state()["ends"], true);
  EXPECT_EQ(h.state()["frameReady1"], false);
  // The closing picture depends on the film: Anim_01 ends with homeReverse, while the film in the
  // test above ends with homePlay.
  EXPECT_EQ(h.object("homeTemp").mainTexture->path(), "UI/home/homeReverse");  // after the play-more film
  h.call("prepareCompletedDone");
  EXPECT_EQ(h.state()["ends"], false);
  EXPECT_EQ(h.state()["startPhraseReading"], false);  // a home film finishes no scene

  // The frame tick shows the surface on the scene screen once the film has something to show.
  h.set("currentScreenName", "gamescene");
  // Switched off first, so the check after the frame can pass only if the frame tick switches it
  // on again.
  h.object("VideoManager").rendererEnabled = false;
  h.set("ends", true);
  h.frame();
  EXPECT_TRUE(h.object("VideoManager").rendererEnabled);
}

TEST(FilmHandlers, APreparedSceneFilmFinishesTheScene) {
  UiHarness h;
  h.set("level_selection", 2);
  h.set("currentGameNo", 0);
  FilmPlayer& film = h.film();
  h.set("MoviePath", kScene0 + ".mp4");
  film.setSource(film.streamingAssetsPath() + "/" + kScene0 + ".mp4");
  h.call("prepareCompletedDone");
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["startPhraseReading"], true);
  EXPECT_EQ(s["levelManager"]["Level2_scene_complete"][0], 1);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{13, "1"}}));
  EXPECT_EQ(h.analyticsEvents().back(), "Level_2_Played");
  ASSERT_NE(h.channel(4).clip(), nullptr);
  EXPECT_TRUE(h.channel(4).isPlaying());
}

TEST(HitHome, ReturnsHomeAndClearsTheSceneState) {
  UiHarness h;
  h.set("currentScreenName", "gamescene");
  // Each flag is raised beforehand, so finding it false afterwards shows that hitHome cleared it
  // and not that it was never set.
  for (const char* flag : {"roadBlockscreen", "scene_menu", "level_selection_popup", "gamescene_activity",
                           "button_lock", "grow", "tween", "startwordReading", "dragging"})
    h.set(flag, true);
  h.set("AllThreeFound", 2);
  h.object("VideoManager").localPosition = {0, 0, 9.99f};
  h.platform().cameraProjection = Projection::Orthographic;
  h.call("hideCanvas", {true});  // as the play-more page leaves them
  for (const CanvasNode* node : h.platform().canvases.holder()) ASSERT_TRUE(node->active);
  h.call("hitHome");
  for (const CanvasNode* node : h.platform().canvases.holder()) EXPECT_FALSE(node->active);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "Home");
  for (const char* flag : {"roadBlockscreen", "scene_menu", "level_selection_popup", "gamescene_activity",
                           "button_lock", "grow", "tween", "startwordReading", "dragging", "ends"})
    EXPECT_EQ(s[flag], false) << flag;
  EXPECT_EQ(s["internalPlay"], true);
  EXPECT_EQ(s["AllThreeFound"], 0);
  EXPECT_EQ(s["wiggleObject"], 10);
  // The film surface, put at its showing place above, must be moved far down out of view until the
  // home film has a frame to show.
  EXPECT_EQ(h.object("VideoManager").localPosition, (Vec3{0, -1000, 10}));
  EXPECT_EQ(h.platform().cameraProjection, Projection::Perspective);
  EXPECT_NE(h.film().source().find("/Home/Anim_02.mp4"), std::string::npos);
  EXPECT_EQ(h.analyticsEvents().back(), "Home_Screen");
}

TEST(HitPlay, AFirstRunOpensSceneZeroOfTheStartLevel) {
  // Dtext 0 means no fixed level and starts at level 1; 3 starts at level 3. The pair also covers
  // both word count tables, since levels above 2 count all words and the lower ones the object
  // words.
  for (int start : {0, 3}) {
    UiHarness h;
    ASSERT_EQ(h.state()["firsttimeUser"], true);
    h.set("Dtext", start);
    // A scene other than zero, so that the first run has something to reset.
    h.set("currentGameNo", 5);
    h.call("hitPlay");
    const nlohmann::json s = h.state();
    const int level = start == 0 ? 1 : start;
    EXPECT_EQ(s["currentScreenName"], "gamescene");
    EXPECT_EQ(s["currentGameNo"], 0);
    EXPECT_EQ(s["level_selection"], level);
    EXPECT_EQ(s["level_check"], level - 1);
    EXPECT_EQ(s["firsttimeUser"], false);
    EXPECT_EQ(s["alphaValue"], 1.0);
    EXPECT_EQ(s["scene_menu_slidedown_y"], -395.0);
    const auto& counts = level > 2 ? content::kAllWordCount : content::kObjectWordCount;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(s["wordinscene_count"][i], counts[static_cast<std::size_t>(i)]);
    // The level-start cue half a second later.
    h.waitSeconds(0.55);
    ASSERT_NE(h.channel(3).clip(), nullptr);
    EXPECT_NE(h.channel(3).clip()->path().find("slide_whistle_up_02"), std::string::npos);
  }
}

TEST(HitPlay, WithProgressOpensTheFirstUnfinishedScene) {
  // Level 1 complete; level 2 scenes 0 and 1 complete.
  std::map<int, std::string> done;
  for (int line = 1; line <= 14; ++line) done[line] = "1";
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48(done)));
  EXPECT_EQ(h.state()["firsttimeUser"], false);
  h.call("hitPlay");
  nlohmann::json s = h.state();
  EXPECT_EQ(s["level_selection"], 2);
  EXPECT_EQ(s["level_check"], 1);
  EXPECT_EQ(s["currentGameNo"], 2);

  // After a return home the same run resumes the scene that was open, finished or not.
  h.set("currentGameNo", 1);
  h.call("hitHome");
  h.call("hitPlay");
  s = h.state();
  EXPECT_EQ(s["currentGameNo"], 1);
  EXPECT_EQ(s["level_selection"], 2);
}

TEST(HitPlay, AFixedStartLevelKeepsTheSceneLastUsed) {
  // The saved file marks no scene as done, yet its presence makes this differ from a first run,
  // which would go back to scene zero; here scene 7 stays.
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48()));
  h.set("Dtext", 4);
  h.set("currentGameNo", 7);
  h.call("hitPlay");
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["level_selection"], 4);
  EXPECT_EQ(s["currentGameNo"], 7);
}

TEST(SceneFilm, PlaysAfterItsDelay) {
  UiHarness h(HarnessOptions().withFilms());
  h.set("currentGameNo", 0);
  h.call("delayPlayAnimation");
  // The handle of the waiting routine is not zero while the wait runs; zero means that nothing is
  // pending.
  EXPECT_NE(h.state()["delayAnim"], 0);
  // At 1.6 s the home film is still the source, and 0.2 s later the scene film has replaced it.
  // The two waits thus hold the delay between 1.6 and 1.8 s.
  h.waitSeconds(1.6);
  EXPECT_NE(h.film().source().find("Home/"), std::string::npos);
  h.waitSeconds(0.2);
  EXPECT_EQ(h.state()["MoviePath"], kScene0 + ".mp4");
  EXPECT_NE(h.film().source().find("/" + kScene0 + ".mp4"), std::string::npos);
  h.waitSeconds(0.3);  // prepared: the scene is finished and saved
  EXPECT_EQ(h.state()["levelManager"]["Level1_scene_complete"][0], 1);
}

TEST(SceneFilm, HomeDuringTheWaitCancelsIt) {
  UiHarness h(HarnessOptions().withFilms());
  h.set("currentScreenName", "gamescene");
  h.set("currentGameNo", 0);
  h.call("delayPlayAnimation");
  // Kept aside because hitHome sets delayAnim back to zero; with the old handle the test can still
  // ask whether the routine itself was stopped.
  const RoutineHandle pending = h.state()["delayAnim"];
  // Inside the wait, which the test above shows to last longer than 1.6 s.
  h.waitSeconds(1.0);
  h.call("hitHome");
  EXPECT_FALSE(h.platform().routines.running(pending));
  EXPECT_EQ(h.state()["delayAnim"], 0);
  // Read after hitHome, so the comparison at the end concerns just what happens later, when the
  // cancelled film would have finished and saved the scene.
  const std::string before = h.readDataFile("myDB.txt");
  // Now 3 s after the request, well past the time at which the film would have started and been
  // prepared.
  h.waitSeconds(2.0);
  EXPECT_EQ(h.state()["MoviePath"], "Home/Anim_02.mp4");
  EXPECT_EQ(h.film().source().find(kScene0), std::string::npos);
  EXPECT_EQ(h.state()["levelManager"]["Level1_scene_complete"][0], 0);
  EXPECT_EQ(h.readDataFile("myDB.txt"), before);
  EXPECT_EQ(h.state()["startPhraseReading"], false);
}

}  // namespace
}  // namespace lumora::testing
