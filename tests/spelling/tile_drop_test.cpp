// Dragging tiles into wells with the finger: the rules of the four levels, distractors, the open
// drop zone, the flight into the well, the twins of repeated words and leaving a word early.
#include <algorithm>

#include "content/interface_catalogue.hpp"
#include "platform/media/media_resources.hpp"
#include "tests/spelling/spelling_fixture.hpp"

namespace lumora::testing {
namespace {

class TileDrop : public SpellingTest {
 protected:
  // The effects heard since the last call ("tileMatch", ...), without the letters' sounds.
  std::vector<std::string> effects() {
    std::vector<std::string> names;
    for (const std::string& clip : clipsHeard())
      if (clip.rfind("Sounds/effects/", 0) == 0) names.push_back(clip.substr(15));
    return names;
  }
};

using Effects = std::vector<std::string>;

TEST_F(TileDrop, PickingUpSaysTheLetterAndTheTileFollowsTheFinger) {
  open(1, 1, 1);  // "cat"
  const Vec2 start = tile(2);
  harness().down(start + Vec2{40, 60});
  ASSERT_NE(harness().channel(2).clip(), nullptr);
  EXPECT_EQ(harness().channel(2).clip()->path(), "Sounds/phonemes/t");
  EXPECT_TRUE(ui().spelling.box_draggable);
  EXPECT_EQ(ui().spelling.draggable_obj, 2);
  EXPECT_EQ(tile(2), start) << "the tile does not jump to the finger";
  harness().move(start + Vec2{140, 10});
  EXPECT_EQ(tile(2), (start + Vec2{100, -50}));
  harness().up(start + Vec2{140, 10});
  EXPECT_FALSE(ui().spelling.box_draggable);
  EXPECT_EQ(ui().spelling.draggable_obj, -1);
}

TEST_F(TileDrop, TheTopmostOfOverlappingTilesIsTaken) {
  open(1, 1, 1);
  drag(0, {600, 100});
  drag(2, {630, 130});  // drawn after tile 0, so it lies on top
  ASSERT_EQ(home(2), (Vec2{630, 130}));
  harness().down({700, 200});
  EXPECT_EQ(ui().spelling.draggable_obj, 2);
  harness().up({700, 200});
}

TEST_F(TileDrop, LevelOneTakesTheLettersInAnyOrder) {
  open(1, 1, 1);
  heard();
  place(2, 2);
  EXPECT_EQ(found(1), 1);
  EXPECT_TRUE(wellFilled(2));
  EXPECT_EQ(tile(2), well(2)) << "the tile has flown into its well";
  EXPECT_EQ(effects(), Effects{"tileMatch"});
  EXPECT_EQ(ui().spelling.answerbox_letter[2], "t");
  place(0, 0);
  place(1, 1);
  EXPECT_EQ(found(1), 3);
  EXPECT_TRUE(ui().spelling.startwordReading);
}

TEST_F(TileDrop, FromLevelTwoTheWellsFillLeftToRight) {
  for (int level = 2; level <= 4; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    open(1, 1, level);
    heard();
    // The second letter on its own well, before the first: refused, back home.
    const Vec2 homeBefore = home(1);
    place(1, 1);
    EXPECT_EQ(found(1), 0);
    EXPECT_EQ(tile(1), homeBefore);
    EXPECT_EQ(effects(), Effects{"tileDropped"});
    // Over its own well and the first well's hit area at once: a mismatch.
    drag(1, {(well(0).x + well(1).x) / 2, well(1).y});
    wait(0.1);
    EXPECT_EQ(found(1), 0);
    EXPECT_EQ(effects(), Effects{"tileMismatch"});
    EXPECT_EQ(tile(1), homeBefore);
    place(0, 0);
    place(1, 1);
    place(2, 2);
    EXPECT_EQ(found(1), 3);
  }
}

TEST_F(TileDrop, ARepeatedLetterFillsWhicheverOfItsWellsItIsDroppedOn) {
  for (int level = 2; level <= 4; level += 2) {
    SCOPED_TRACE("level " + std::to_string(level));
    open(7, 0, level);  // "pup"
    place(2, 0);  // the second p into the first p's well
    EXPECT_EQ(found(0), 1);
    EXPECT_TRUE(wellFilled(0));
    place(1, 1);
    place(0, 2);  // and the first p into the second's
    EXPECT_EQ(found(0), 3);
  }
}

TEST_F(TileDrop, FromLevelThreeOnlyTheWellsMiddleCounts) {
  struct Case {
    int level;
    bool accepted;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    open(1, 1, c.level);
    heard();
    // Overlapping only the well's top-left corner, 50 units square.
    drag(0, well(0) - Vec2{200, 200});
    wait(0.6);
    EXPECT_EQ(found(1), c.accepted ? 1 : 0);
    EXPECT_EQ(effects(), Effects{c.accepted ? "tileMatch" : "tileDropped"});
    if (!c.accepted) {
      EXPECT_EQ(tile(0), home(0));
    }
  }
}

TEST_F(TileDrop, DistractorsAreRefusedOnEveryWellAndStayWhereDroppedInTheOpen) {
  open(1, 1, 4);
  const int distractor = 3;
  for (int w = 0; w < 3; ++w) {
    SCOPED_TRACE("well " + std::to_string(w));
    heard();
    const Vec2 homeBefore = home(distractor);
    place(distractor, w);
    EXPECT_EQ(effects(), Effects{"tileMismatch"});
    EXPECT_EQ(tile(distractor), homeBefore);
    EXPECT_FALSE(wellFilled(w));
  }
  EXPECT_EQ(found(1), 0);
  drag(distractor, {900, 100});
  EXPECT_EQ(effects(), Effects{"tileDropped"});
  EXPECT_EQ(home(distractor), (Vec2{900, 100}));
  EXPECT_EQ(tile(distractor), (Vec2{900, 100}));
}

TEST_F(TileDrop, OnlyTheOpenUpperAreaKeepsADroppedTile) {
  struct Case {
    Vec2 at;
    bool stays;
  };
  const Case cases[] = {
      {{1797, 1004}, true}, {{1, 250}, true}, {{1798, 500}, false},  // 250 from the right edge
      {{900, 1005}, false},  // the band beside the wells
      {{0, 500}, false},
      // Over the home and level buttons and under the menu tab: a tap there would press them.
      {{1, 1}, false}, {{200, 100}, false}, {{1600, 10}, false}, {{1400, 1}, true},
  };
  open(1, 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    const Vec2 homeBefore = home(0);
    drag(0, c.at);
    EXPECT_EQ(home(0), c.stays ? c.at : homeBefore);
    EXPECT_EQ(tile(0), home(0));
  }
}

TEST_F(TileDrop, AnAcceptedTileFliesAt800UnitsASecond) {
  open(1, 1, 1);
  // Straight above its well, overlapping its top: the tile flies 100 units down.
  drag(0, well(0) - Vec2{0, 100});
  ASSERT_TRUE(ui().spelling.tween);
  const double started = harness().platform().clock.now();
  while (ui().spelling.tween) {
    frames(1);
    EXPECT_EQ(tile(0).x, well(0).x);
  }
  EXPECT_NEAR(harness().platform().clock.now() - started, 100.0 / 800, 1.0 / 60);
  EXPECT_EQ(tile(0), well(0)) << "a tile dropped straight above its well lands in it";
  // A tile in its well is never taken again.
  harness().down(well(0) + Vec2{100, 100});
  EXPECT_FALSE(ui().spelling.box_draggable);
  harness().up(well(0) + Vec2{100, 100});
}

TEST_F(TileDrop, ATileDroppedRightOnItsWellLandsAtOnce) {
  open(1, 1, 1);
  drag(0, well(0));
  frames(1);
  EXPECT_FALSE(ui().spelling.tween);
  EXPECT_EQ(tile(0), well(0));
  EXPECT_EQ(found(1), 1);
}

TEST_F(TileDrop, NoTileIsTakenOrAcceptedWhileOneFlies) {
  open(1, 1, 1);
  drag(0, well(0) - Vec2{0, 200});  // over the well's top edge, a quarter of a second from it
  ASSERT_TRUE(ui().spelling.tween);
  // A tile is taken only once the flight is over.
  harness().down(tile(1) + Vec2{125, 125});
  EXPECT_FALSE(ui().spelling.box_draggable);
  harness().up(tile(1) + Vec2{125, 125});
}

TEST_F(TileDrop, ReleasedAwayFromTheTileTheDropTestRunsOnce) {
  open(1, 1, 1);
  heard();
  harness().down(tile(0) + Vec2{125, 125});
  harness().move(well(0) + Vec2{125, 120});
  // The finger lifts far from where the tile is: the frame tick drops the tile.
  harness().up({1900, 100});
  wait(0.6);
  EXPECT_EQ(found(1), 1);
  EXPECT_EQ(effects(), Effects{"tileMatch"});
}

TEST_F(TileDrop, RepeatedWordsAreSpelledTogether) {
  struct Case {
    int scene, entry, twin;
  };
  for (const Case c : {Case{6, 2, 3}, Case{6, 3, 2}, Case{10, 2, 4}, Case{10, 5, 3}}) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " entry " + std::to_string(c.entry));
    open(c.scene, c.entry, 3);
    place(0, 0);
    EXPECT_EQ(found(c.entry), 1);
    EXPECT_EQ(found(c.twin), 1);
    // Left unfinished, both start over.
    harness().back();
    EXPECT_EQ(found(c.entry), 0);
    EXPECT_EQ(found(c.twin), 0);
    open(c.entry);
    spell();
    EXPECT_EQ(found(c.entry), static_cast<int>(word().size()));
    EXPECT_EQ(found(c.twin), static_cast<int>(word().size()));
  }
}

TEST_F(TileDrop, TheBackButtonLeavesAnUnfinishedWordWhichStartsOver) {
  open(1, 1, 1);
  place(0, 0);
  place(1, 1);
  heard();
  harness().tap({32 + 100, 1536 - 220 + 80});
  EXPECT_FALSE(ui().spelling.gamescene_activity);
  EXPECT_FALSE(ui().reading.button_lock);
  EXPECT_EQ(found(1), 0);
  EXPECT_FALSE(ui().spelling.jumpBack) << "an unfinished word does not fly home";
  EXPECT_EQ(clipsHeard().size(), 0u);  // the page turn plays on its own channel
  EXPECT_TRUE(harness().channel(1).isPlaying());
}

// The page waits under the activity however long it is open: the periodic memory trim, at a
// budget that lets it free anything, leaves the page's pictures loaded, so the activity closing
// (left with the back button, or the word spelled and read) decodes none of them again.
TEST_F(TileDrop, ThePageUnderTheActivityOutlastsTheMemoryTrim) {
  for (const bool spelled : {false, true}) {
    open(1, 1, 1);
    const std::string page = "UI/scenes/" + ui().book.thumbnail_array[1] + "/background-bw";
    auto& resources = dynamic_cast<media::MediaResources&>(harness().platform().resources);
    resources.setPictureBudget(0);
    std::vector<std::string> loaded;
    resources.setLoadObserver([&](const std::string& path, double, bool) { loaded.push_back(path); });
    wait(3);  // six trims
    if (spelled) {
      spell();
      for (int i = 0; i < 900 && ui().spelling.gamescene_activity; ++i) frames(1);
    } else {
      harness().tap({32 + 100, 1536 - 220 + 80});
    }
    ASSERT_FALSE(ui().spelling.gamescene_activity) << (spelled ? "spelled" : "left");
    frames(2);
    EXPECT_TRUE(harness().drawnPicture(page).has_value()) << spelled;
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), page), 0) << (spelled ? "spelled" : "left");
  }
}

TEST_F(TileDrop, AFourLetterWordLeftWithThreeLettersStartsOver) {
  open(9, 1, 2);  // "nest"
  place(0, 0);
  place(1, 1);
  place(2, 2);
  ASSERT_EQ(found(1), 3);
  harness().back();
  EXPECT_EQ(found(1), 0) << "coming back deals into empty wells, so one letter must not finish the word";
  open(1);
  place(0, 0);
  EXPECT_EQ(found(1), 1);
  EXPECT_FALSE(ui().spelling.startwordReading);
}

TEST_F(TileDrop, TheBackButtonDoesNotAnswerWhileTheSpelledWordIsRead) {
  open(1, 1, 1);
  auto backButton = [&] {
    for (const gui::DrawnButton& button : harness().drawn().buttons)
      if (button.style == content::spelling::kBackStyle) return button;
    ADD_FAILURE() << "no back button drawn";
    return gui::DrawnButton{};
  };
  EXPECT_TRUE(backButton().enabled);
  spell();
  EXPECT_FALSE(backButton().enabled);
  harness().tap(gui::middleOf(backButton().screen));
  EXPECT_TRUE(ui().spelling.gamescene_activity);
  EXPECT_TRUE(ui().spelling.startwordReading);
}

TEST_F(TileDrop, ATileLandingWhileThePictureJumpsInPutsThePictureInPlace) {
  enterScene(1, 1);
  ui().reading.topGraphic = 1;
  harness().call("delayObjectSelect");
  wait(0.7);
  frames(1);  // the wells are laid out from the second frame
  ASSERT_TRUE(ui().spelling.jumpIn);
  const Rect finalPlace = ui().spelling.textSpellingPos;
  drag(0, well(0) + Vec2{0, -40}, 1);
  ASSERT_TRUE(ui().spelling.tween);
  EXPECT_FALSE(ui().spelling.jumpIn || ui().spelling.jumpInMid);
  EXPECT_EQ(ui().spelling.spelling_pos, finalPlace);
  wait(0.5);
  EXPECT_EQ(ui().spelling.spelling_pos, finalPlace);
  EXPECT_EQ(tile(0), well(0));
}

}  // namespace
}  // namespace lumora::testing
