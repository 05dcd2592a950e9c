// Completing a scene, the arrows, moving on through a level, the level-end screen and overlay.
#include "reading_fixture.hpp"

namespace lumora::testing {
namespace {

// Returns int so that tests can compare it with plain literals without a signed and unsigned
// mismatch.
int count(const std::vector<std::string>& events, const std::string& name) {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

TEST(Completion, ASceneCompletesOnceItsFilmAndSentenceAreOverAndTheArrowsDrop) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 1);
  finishSpelling(*h);
  // The film starts at 1.7 s and lasts 4 s; the first scene since play then waits 2 s more.
  ASSERT_TRUE(waitUntilState(*h, "ends", true));
  // Gives the page a frame to notice that the film is over and to start its pause.
  h->frame();
  nlohmann::json s = h->state();
  EXPECT_EQ(s["sceneCompleted"], false);
  // Handle 0 means no pause is running. The handle and the routine count are kept to show that
  // later frames neither replace the pause nor add a second one.
  const auto pending = s["animationWaitRoutine"].get<RoutineHandle>();
  EXPECT_NE(pending, 0u);
  const std::size_t routines = h->platform().routines.count();
  h->waitSeconds(1.0);
  EXPECT_EQ(h->state()["animationWaitRoutine"], pending) << "one pause, not one per frame";
  EXPECT_EQ(h->platform().routines.count(), routines);
  // 2.1 s since the pause was seen, just past its 2 s.
  h->waitSeconds(1.1);
  s = h->state();
  EXPECT_EQ(s["pauseFORfewseconds"], true);
  EXPECT_EQ(s["sceneCompleted"], true);
  EXPECT_EQ(s["scene_completion"]["Level1_status"][0], 1);
  EXPECT_EQ(clipOn(*h, 3), "Sounds/effects/enterNextScene");
  EXPECT_EQ(count(h->analyticsEvents(), "Level_1_sam_sat_Completed"), 1);
  EXPECT_EQ(s["dropDownArrow"], true);
  // Covers the whole drop, after which the arrows rest and the falling flag is cleared.
  h->waitSeconds(0.55);
  EXPECT_EQ(h->state()["dropDownArrowY"], 1257.0);
  EXPECT_EQ(h->state()["dropDownArrow"], false);
  EXPECT_TRUE(pictureDrawn(*h, "UI/buttons/leftArrow"));
  EXPECT_TRUE(pictureDrawn(*h, "UI/buttons/rightArrow"));
  EXPECT_TRUE(h->platform().resources.missing().empty());
}

// The page done, its film over and nothing being read: the next frame completes the scene.
void readyToComplete(UiHarness& h) {
  const nlohmann::json s = h.state();
  const int scene = s["currentGameNo"];
  for (int entry = 0; entry < s["wordinscene_count"][scene].get<int>(); ++entry) spellEntry(h, entry);
  h.set("AllThreeFound", s["wordinscene_count"][scene]);
  // Two seconds back lies beyond the 1.7 s at which the film would start.
  h.set("startTimer", h.platform().clock.now() - 2);
  h.set("alphaValue", 0.0);
  h.set("ends", true);
  // Marks the 2 s pause of the first scene since play as already over; otherwise completion would
  // come too late for the 0.6 s waits of the callers.
  h.set("pauseFORfewseconds", true);
}

TEST(Completion, ArrowsStopHigherOnAFourByThreeScreenInMostScenes) {
  LUMORA_SKIP_WITHOUT_PACK();
  struct Case {
    Vec2 screen;
    int scene;
    float y;
  };
  // On 2048x1536, which is 4:3, scenes 3 and 11 stop at 1102 but scenes 0 and 8 at 1257. The 16:9
  // and 16:10 screens give 1257 even for scenes 3 and 5, so both the screen's shape and the scene
  // decide.
  for (const Case& c : {Case{{2048, 1536}, 3, 1102}, Case{{2048, 1536}, 11, 1102}, Case{{2048, 1536}, 0, 1257},
                        Case{{2048, 1536}, 8, 1257}, Case{{1920, 1080}, 3, 1257}, Case{{2560, 1600}, 5, 1257}}) {
    auto h = openScene(c.scene, 1, HarnessOptions().withScreen(c.screen));
    readyToComplete(*h);
    // One frame completes the scene and the drop takes up the rest; a shorter wait could read the
    // arrow on its way.
    h->waitSeconds(0.6);
    EXPECT_EQ(h->state()["dropDownArrowY"], c.y) << c.screen.x << "x" << c.screen.y << " scene " << c.scene;
  }
}

// Without films (the harness's small pack has none) the film reports its end at once; the
// scene completes without a sentence.
TEST(Completion, ASceneWhoseFilmCannotPlayStillCompletes) {
  UiHarness h;
  h.call("hitPlay");
  finishSpelling(h);
  ASSERT_TRUE(waitUntilState(h, "sceneCompleted", true));
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["MoviePath"], "sam-sat.mp4");
  EXPECT_EQ(s["startPhraseReading"], false);
  EXPECT_EQ(s["sceneCompleted"], true);
  EXPECT_EQ(s["scene_completion"]["Level1_status"][0], 1);
  EXPECT_EQ(s["levelManager"]["Level1_scene_complete"][0], 1);
}

// The save fails for the first time at the reveal. The refresh and the move to another scene
// follow to show that the message is not repeated.
TEST(Completion, ARefusedSaveIsLoggedOnceInTheRun) {
  ::testing::internal::CaptureStderr();
  {
    // The harness lives in an inner block, so whatever it logs while being destroyed is captured
    // too.
    UiHarness h(HarnessOptions().withUnwritableDataFolder());
    h.call("hitPlay");
    finishSpelling(h);
    ASSERT_TRUE(waitUntilState(h, "sceneCompleted", true));
    h.call("sceneRefresh");
    h.call("nextArrow", {1});
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  std::size_t lines = 0;
  // Each search starts one character after the last hit, so the loop moves on and ends when no
  // further message is found.
  for (std::size_t at = log.find("cannot write myDB.txt"); at != std::string::npos; at = log.find("cannot write myDB.txt", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << log;
}

// A scene of `level` just completed with its arrows down, the scenes in `finished` done before.
std::unique_ptr<UiHarness> atArrows(int scene, int level, const std::vector<int>& finished) {
  auto h = openScene(scene, level, {}, finished);
  readyToComplete(*h);
  h->waitSeconds(0.6);
  EXPECT_EQ(h->state()["sceneCompleted"], true);
  return h;
}

void tapRightArrow(UiHarness& h) { h.tapPicture("UI/buttons/rightArrow"); }
void tapLeftArrow(UiHarness& h) { h.tapPicture("UI/buttons/leftArrow"); }

// The scenes from 0 to 11 without those in `left`: allBut({1, 11}) gives 0 and 2 to 10.
std::vector<int> allBut(std::initializer_list<int> left) {
  std::vector<int> scenes;
  for (int s = 0; s < 12; ++s)
    if (std::find(left.begin(), left.end(), s) == left.end()) scenes.push_back(s);
  return scenes;
}

TEST(RightArrow, OpensTheNextUnfinishedSceneOfTheLevelWrappingRound) {
  LUMORA_SKIP_WITHOUT_PACK();
  struct Case {
    int scene;
    std::vector<int> finished;
    int next;
    const char* played;  // the scene's own event
  };
  // From scene 4 the search finds 5 at once. From 11 it wraps to 0, which is finished, and takes
  // 1. From 6 it passes the finished 7 to 11 and wraps to 0. The scene just completed is left out
  // of `finished`, since atArrows completes it.
  const Case cases[] = {
      {4, {0, 1, 2, 3}, 5, "Level_1_sit_log_Played"},
      {11, allBut({1, 11}), 1, "Level_1_pet_cat_Played"},  // from the last scene: searched from the start
      {6, allBut({0, 6}), 0, "Level_1_sam_sat_Played"},
  };
  for (const Case& c : cases) {
    auto h = atArrows(c.scene, 1, c.finished);
    // Set by hand so that the check below shows that opening the next scene clears it.
    h->set("button_lock", true);
    tapRightArrow(*h);
    const nlohmann::json s = h->state();
    EXPECT_EQ(s["currentGameNo"], c.next) << "from scene " << c.scene;
    EXPECT_EQ(s["currentScreenName"], "gamescene");
    EXPECT_EQ(s["sceneCompleted"], false);
    EXPECT_EQ(s["button_lock"], false);
    // The counts of the scene just left must be back at zero, or the new scene would open with
    // words already spelled.
    EXPECT_EQ(s["AllThreeFound"], 0);
    EXPECT_EQ(s["dictionary"]["Answer_found_blue_0"], 0);
    EXPECT_EQ(h->analyticsEvents().back(), c.played);
  }
}

TEST(RightArrow, TakesATapWhileItIsStillFalling) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(4, 1, HarnessOptions().withScreen({1920, 1080}));
  readyToComplete(*h);
  // Short of the drop's end; the assertion below makes sure the arrow is still falling.
  h->waitSeconds(0.2);
  ASSERT_EQ(h->state()["dropDownArrow"], true);
  const std::optional<gui::DrawnPicture> arrow = h->drawnPicture("UI/buttons/rightArrow");
  ASSERT_TRUE(arrow);
  // Aims at 80% of the arrow's height. The arrow moves down between press and lift, so a point
  // near its lower edge stays inside it, while one near the top could be left behind.
  const Vec2 at{arrow->visible.x + arrow->visible.width / 2, arrow->visible.y + arrow->visible.height * 0.8f};
  h->down(at);
  h->up(at);  // the arrow has fallen on meanwhile; the finger is still on it
  EXPECT_EQ(h->state()["currentGameNo"], 5);
}

// Two outcomes that are easy to mix up: the level-end screen is a value of currentScreenName,
// while the book's end is an overlay switched by the flag roadBlockscreen, with the screen name
// still "gamescene".
TEST(RightArrow, AfterTheLevelsLastSceneShowsTheLevelEndScreenOrTheBooksEnd) {
  LUMORA_SKIP_WITHOUT_PACK();
  {
    // Eleven scenes come from the data file and scene 2 completes here, so level 1 is done while
    // the other levels still have scenes left.
    auto h = atArrows(2, 1, allBut({2}));
    tapRightArrow(*h);
    const nlohmann::json s = h->state();
    EXPECT_EQ(s["currentScreenName"], "roadBlockscreen");
    EXPECT_EQ(s["roadBlockscreen"], false);
    EXPECT_EQ(h->analyticsEvents().back(), "RoadBlock_Screen");
    h->frame();
    EXPECT_TRUE(pictureDrawn(*h, "UI/roadblock/roadblock_template"));
    EXPECT_TRUE(pictureDrawn(*h, "UI/buttons/playnext"));
    EXPECT_TRUE(pictureDrawn(*h, "UI/buttons/replay"));
    EXPECT_FALSE(pictureDrawn(*h, "UI/buttons/more"));
  }
  {
    // Every scene of every level but this one is finished.
    auto h = atArrows(5, 4, allBut({5}));
    // openScene marks progress for its own level alone, so levels 1 to 3 are filled in here. Level
    // 4 keeps the status that its file and the completed scene gave it.
    nlohmann::json status = h->state()["scene_completion"];
    for (int level = 1; level <= 3; ++level) status["Level" + std::to_string(level) + "_status"] = std::vector<int>(12, 1);
    h->set("scene_completion", status);
    tapRightArrow(*h);
    // The overlay shows up in the drawing after a repaint, so the picture checks need this frame.
    h->frame();
    const nlohmann::json s = h->state();
    EXPECT_EQ(s["roadBlockscreen"], true);
    EXPECT_EQ(s["currentScreenName"], "gamescene");
    EXPECT_EQ(clipOn(*h, 3), "Sounds/effects/playful_reveal_sweep_01");
    EXPECT_TRUE(pictureDrawn(*h, "UI/roadblock/roadblock_end/LiteScreenBG"));
    EXPECT_TRUE(pictureDrawn(*h, "UI/buttons/roadblockPlaymoreBTN"));
    EXPECT_FALSE(pictureDrawn(*h, "UI/buttons/rightArrow")) << "the arrows go under the overlay";
  }
}

TEST(LeftArrow, PlaysTheSceneAgainUntilItIsFinishedOnceMore) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = atArrows(4, 1, {});
  // Saved as the reveal saves it.
  h->set("levelManager", {{"Level1_scene_complete", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
                          {"Level2_scene_complete", std::vector<int>(12, 0)},
                          {"Level3_scene_complete", std::vector<int>(12, 0)},
                          {"Level4_scene_complete", std::vector<int>(12, 0)}});
  h->call("updateDatabase");
  ASSERT_EQ(h->readDataFile("myDB.txt"), UiHarness::lines48({{5, "1"}}));
  // Playing again takes the scene's mark out of both the status and the file, so leaving halfway
  // leaves it unfinished.
  tapLeftArrow(*h);
  const nlohmann::json s = h->state();
  EXPECT_EQ(s["currentGameNo"], 4);
  EXPECT_EQ(s["sceneCompleted"], false);
  EXPECT_EQ(s["AllThreeFound"], 0);
  EXPECT_EQ(s["alphaValue"], 1.0);
  EXPECT_EQ(s["scene_completion"]["Level1_status"][4], 0);
  EXPECT_EQ(h->readDataFile("myDB.txt"), UiHarness::lines48());
}

// The level-end screen, reached as the right arrow reaches it.
std::unique_ptr<UiHarness> atLevelEnd(int level, int dtext) {
  auto h = atArrows(2, level, allBut({2}));
  h->set("Dtext", dtext);
  tapRightArrow(*h);
  h->frame();
  EXPECT_EQ(h->state()["currentScreenName"], "roadBlockscreen");
  return h;
}

TEST(LevelEndScreen, PlayNextGoesOnInTheOrderOfTheLastSearch) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = atLevelEnd(4, 0);
  // Level 4 is done; levels 1 and 2 each have a scene left; the last search began at level 3.
  nlohmann::json status = h->state()["scene_completion"];
  status["Level1_status"] = {1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  status["Level2_status"] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  status["Level3_status"] = std::vector<int>(12, 1);
  h->set("scene_completion", status);
  // Levels are tried in this order: 3 and 4 are full, then level 1 has scene 3 open. Level 2 also
  // has a scene left, but comes later and must not be chosen.
  h->set("levelOrder", {3, 4, 1, 2});
  // With the play-more page up the button is still drawn but disabled, so a tap on its picture
  // must change nothing.
  h->set("playmore", true);
  h->frame();
  const gui::DrawnView view = h->drawn();
  ASSERT_NE(view.picture("UI/buttons/playnext"), nullptr);
  for (const gui::DrawnButton& button : view.buttons)
    if (button.style == "playnext") {
      EXPECT_FALSE(button.enabled);
    }
  h->tapPicture("UI/buttons/playnext");
  EXPECT_EQ(h->state()["currentScreenName"], "roadBlockscreen") << "not while the play-more page is up";
  h->set("playmore", false);
  // Draws the button again with the page gone, before the second tap.
  h->frame();
  h->tapPicture("UI/buttons/playnext");
  const nlohmann::json s = h->state();
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  EXPECT_EQ(s["level_selection"], 1);
  EXPECT_EQ(s["level_check"], 0);
  EXPECT_EQ(s["currentGameNo"], 3);
  // The word counts must follow the change from level 4 to level 1, or the scene would wait for
  // the wrong number of words.
  EXPECT_EQ(s["wordinscene_count"][3], 3) << "level 1 counts";
}

TEST(LevelEndScreen, ReplayStartsTheLevelAgainAndAFixedLevelOffersMore) {
  LUMORA_SKIP_WITHOUT_PACK();
  {
    // The data file starts with eleven marks for level 2, so the blank file below shows that
    // replay clears the saved progress along with the status.
    auto h = atLevelEnd(2, 0);
    h->tapPicture("UI/buttons/replay");
    const nlohmann::json s = h->state();
    EXPECT_EQ(s["currentScreenName"], "gamescene");
    EXPECT_EQ(s["currentGameNo"], 0);
    EXPECT_EQ(s["scene_completion"]["Level2_status"], nlohmann::json(std::vector<int>(12, 0)));
    EXPECT_EQ(h->readDataFile("myDB.txt"), UiHarness::lines48());
  }
  {
    auto h = atLevelEnd(3, 3);
    EXPECT_TRUE(pictureDrawn(*h, "UI/buttons/more"));
    EXPECT_FALSE(pictureDrawn(*h, "UI/buttons/playnext"));
    EXPECT_TRUE(pictureDrawn(*h, "UI/buttons/replay"));
  }
}

TEST(LevelEndOverlay, ReplaysTheLevelOrOpensThePlayMorePage) {
  LUMORA_SKIP_WITHOUT_PACK();
  // Builds a new app for each button, since a tap closes the overlay or leads away from it.
  auto overlay = [] {
    auto h = openScene(7, 3);
    h->set("scene_completion", {{"Level1_status", std::vector<int>(12, 1)}, {"Level2_status", std::vector<int>(12, 1)},
                                {"Level3_status", std::vector<int>(12, 1)}, {"Level4_status", std::vector<int>(12, 1)}});
    // Called after the statuses are set, so that it sees all four levels finished; the flag then
    // shows the overlay without a tap on the arrow.
    h->call("checkforAll4Completed");
    h->set("roadBlockscreen", true);
    h->frame();
    return h;
  };
  {
    auto h = overlay();
    h->tapPicture("UI/buttons/roadblockReplayBTN");
    const nlohmann::json s = h->state();
    EXPECT_EQ(s["roadBlockscreen"], false);
    EXPECT_EQ(s["currentGameNo"], 0);
    // Level 3, the one that was open, is cleared for the replay.
    EXPECT_EQ(s["scene_completion"]["Level3_status"], nlohmann::json(std::vector<int>(12, 0)));
  }
  {
    auto h = overlay();
    h->tapPicture("UI/buttons/roadblockPlaymoreBTN");
    const nlohmann::json s = h->state();
    EXPECT_EQ(s["roadBlockscreen"], false);
    EXPECT_EQ(s["playmore"], true);
    EXPECT_EQ(s["currentScreenName"], "Home");
  }
  {
    auto h = overlay();
    h->tapPicture("UI/buttons/roadblockBuyBTN");
    EXPECT_EQ(h->state()["parentgate_no"], 3);
    EXPECT_EQ(h->state()["bookNo"], 1);
  }
}

TEST(BackKey, LeavingThePageClearsAPickOnItsWay) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 1);
  // Set by hand, so the false below must come from leaving the page.
  h->set("button_lock", true);
  h->back();
  EXPECT_EQ(h->state()["currentScreenName"], "Level_ScrollChooser");
  EXPECT_EQ(h->state()["button_lock"], false);
}

}  // namespace
}  // namespace lumora::testing
