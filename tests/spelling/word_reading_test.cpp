// Reading a spelled word back: the letters' and the word's sounds in time, the tiles' pulses as
// drawn, the colour layer, the jump back onto the page, slow frames, and the back key meanwhile.
#include <algorithm>

#include "tests/spelling/spelling_fixture.hpp"

namespace lumora::testing {
namespace {

class WordReading : public SpellingTest {
 protected:
  // The tiles of the last repaint, in drawing order.
  std::vector<Rect> tilesDrawn() {
    std::vector<Rect> rects;
    for (const auto& command : harness().platform().gui.drawList().commands)
      if (const auto* quad = std::get_if<gui::QuadCommand>(&command))
        if (quad->texture && quad->texture->path() == "UI/buttons/objectHolder_box_blue") rects.push_back(quad->rect);
    return rects;
  }

  // Spells all but the last letter, then drops the last one and follows the reading to its end.
  std::vector<Heard> spellAndListen() {
    const int n = static_cast<int>(word().size());
    for (int k = 0; k + 1 < n; ++k) place(k, k);
    heard();
    drag(n - 1, well(n - 1) + Vec2{7, -5});
    while (ui().spelling.gamescene_activity || ui().spelling.jumpBack || ui().spelling.jumpBackMid) frames(1);
    return heard();
  }

  // When `clip` was first heard after `from`.
  static double when(const std::vector<Heard>& sounds, const std::string& clip, double from = 0) {
    for (const Heard& h : sounds)
      if (h.clip == clip && h.at >= from) return h.at;
    ADD_FAILURE() << clip << " was not heard";
    return -1;
  }
};

TEST_F(WordReading, AThreeLetterWordIsReadLetterByLetterInFourAndAHalfSeconds) {
  open(1, 1, 1);  // "cat"
  const auto columnsBefore = ui().book.gamescene_points[1][1];
  const std::vector<Heard> sounds = spellAndListen();
  const double landed = when(sounds, "Sounds/effects/tileMatch");
  const double start = when(sounds, "Sounds/phonemes/c", landed);
  EXPECT_GT(start - landed, 0.1);
  EXPECT_NEAR(when(sounds, "Sounds/phonemes/a", start), start + 1, 1.5 / 60);
  EXPECT_NEAR(when(sounds, "Sounds/phonemes/t", start), start + 2, 2.5 / 60);
  EXPECT_NEAR(when(sounds, "Sounds/words/cat", start), start + 3, 3.5 / 60);
  EXPECT_NEAR(when(sounds, "Sounds/effects/jumpFromSpelling", start), start + 4.5, 5.5 / 60);
  // Back on the page the object stands exactly where it stood before.
  EXPECT_EQ(ui().book.gamescene_points[1][1], columnsBefore);
  EXPECT_EQ(ui().spelling.letter_timer, 0);
  EXPECT_FALSE(ui().spelling.grow);
  EXPECT_EQ(ui().reading.AllThreeFound, 1);
  EXPECT_TRUE(harness().platform().resources.missing().empty());
  // The next word's tiles show at their own size: no pulse of this reading lingers.
  open(0);
  EXPECT_EQ(drawnTile(0), (Rect{tile(0).x, tile(0).y, 250, 250}));
}

TEST_F(WordReading, TheColourPictureIsOpaqueTwoSecondsAfterTheReadingStarts) {
  open(1, 1, 1);
  place(0, 0);
  place(1, 1);
  drag(2, well(2) + Vec2{7, -5});
  EXPECT_EQ(ui().reading.alphaValue, 0) << "the colour layer starts unseen";
  while (!ui().spelling.grow) frames(1);
  const double start = harness().platform().clock.now();
  wait(1);
  EXPECT_NEAR(ui().reading.alphaValue, 0.5, 0.02);
  EXPECT_TRUE(ui().spelling.fadeIn);
  wait(1 + 1.0 / 60);
  EXPECT_GT(ui().reading.alphaValue, 1);
  EXPECT_FALSE(ui().spelling.fadeIn);
  const float reached = ui().reading.alphaValue;
  wait(1);
  EXPECT_EQ(ui().reading.alphaValue, reached);
  EXPECT_NEAR(harness().platform().clock.now() - start, 3, 0.05);
}

TEST_F(WordReading, LetterNamesSoundWithTheirRisingToneWhileTheLettersPulse) {
  enterScene(1, 1);
  ui().grownup.spellingOptions = 2;
  open(1);
  const std::vector<Heard> sounds = spellAndListen();
  EXPECT_EQ(sounds.front().clip, "Sounds/Letters/t-final") << "picking a tile up";
  const double start = when(sounds, "Sounds/Letters/c-other");
  EXPECT_NEAR(when(sounds, "Sounds/Letters/a-other", start), start + 1, 1.5 / 60);
}

struct PulseCase {
  int scene, entry, level;
  std::vector<float> spread;  // per letter tile, times the pulse, while the whole word sounds
};

TEST_F(WordReading, TheWholeWordPulseSpreadsTheTilesAndDistractorsNeverGrow) {
  const PulseCase cases[] = {
      {1, 1, 1, {-1.5f, -0.5f, 0.5f}},
      {1, 1, 4, {-1.5f, -0.5f, 0.5f}},
      {8, 3, 3, {-0.5f, -0.5f}},  // "in" grows in place
      {9, 1, 1, {-2, -1, 0, 1}},
      {2, 0, 4, {-2, -1, 0, 1}},  // "duck" among three distractors
  };
  for (const PulseCase& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " level " + std::to_string(c.level));
    open(c.scene, c.entry, c.level);
    const int n = static_cast<int>(word().size());
    spell();
    while (ui().spelling.letter_timer < 1 || ui().spelling.shareOffset < 30) frames(1);
    // One letter: only its tile grows, about its middle.
    std::vector<Rect> drawn = tilesDrawn();
    float s = ui().spelling.shareOffset;
    for (int k = 0; k < static_cast<int>(drawn.size()); ++k) {
      const Vec2 at = tile(k);
      if (k == 1) EXPECT_EQ(drawn[1], (Rect{at.x - s / 2, at.y - s / 2, 250 + s, 250 + s}));
      else EXPECT_EQ(drawn[static_cast<std::size_t>(k)], (Rect{at.x, at.y, 250, 250})) << "tile " << k;
    }
    while (ui().spelling.letter_timer < n || ui().spelling.shareOffset < 30) frames(1);
    drawn = tilesDrawn();
    s = ui().spelling.shareOffset;
    ASSERT_EQ(static_cast<int>(drawn.size()), n + (c.level == 4 ? 3 : 0));
    for (int k = 0; k < static_cast<int>(drawn.size()); ++k) {
      SCOPED_TRACE("tile " + std::to_string(k));
      const Vec2 at = tile(k);
      if (k < n) EXPECT_EQ(drawn[static_cast<std::size_t>(k)], (Rect{at.x + c.spread[static_cast<std::size_t>(k)] * s, at.y - s / 2, 250 + s, 250 + s}));
      else EXPECT_EQ(drawn[static_cast<std::size_t>(k)], (Rect{at.x, at.y, 250, 250}));
    }
  }
}

TEST_F(WordReading, WithQuarterSecondFramesTheWordIsStillReadAndTheActivityCloses) {
  open(1, 1, 1);
  place(0, 0);
  place(1, 1);
  drag(2, well(2) + Vec2{7, -5});
  for (int i = 0; i < 40 && (ui().spelling.gamescene_activity || ui().spelling.jumpBack || ui().spelling.jumpBackMid); ++i) {
    harness().frames(1, 0.25);
  }
  EXPECT_FALSE(ui().spelling.gamescene_activity);
  EXPECT_FALSE(ui().spelling.jumpBack || ui().spelling.jumpBackMid);
  EXPECT_EQ(ui().reading.AllThreeFound, 1);
  EXPECT_EQ(ui().book.gamescene_points[1][1][1], "1249");
}

TEST_F(WordReading, ASentenceWordHasNoColourLayer) {
  open(0, 1, 3);  // "sat"
  spell();
  ASSERT_TRUE(ui().spelling.grow);
  EXPECT_FALSE(ui().spelling.fadeIn);
  EXPECT_EQ(ui().reading.alphaValue, 0);
  while (ui().spelling.gamescene_activity) frames(1);
  EXPECT_TRUE(harness().platform().resources.missing().empty());
  // It flies back to its word in the sentence, where it stays a sentence word.
  while (ui().spelling.jumpBack || ui().spelling.jumpBackMid) frames(1);
  const auto& row = ui().book.gamescene_points[0][1];
  EXPECT_EQ(row[2], "1320");
  EXPECT_EQ(row[1], std::to_string(static_cast<int>(ui().reading.wordRectarray[1][0])));
}

TEST_F(WordReading, BackDuringTheReadingKeepsTheWordAndTheSceneStillCompletes) {
  open(1, 1, 1);  // the cat, then Sam, make scene 1 at level 1
  spell();
  ASSERT_TRUE(ui().spelling.grow);
  harness().back();
  EXPECT_FALSE(ui().spelling.gamescene_activity);
  EXPECT_FALSE(ui().spelling.startwordReading);
  EXPECT_TRUE(ui().spelling.jumpBack) << "the picture flies home as after a whole reading";
  EXPECT_EQ(found(1), 3);
  EXPECT_EQ(ui().reading.AllThreeFound, 1);
  while (ui().spelling.jumpBack || ui().spelling.jumpBackMid) frames(1);
  open(0);
  spell();
  while (ui().spelling.gamescene_activity) frames(1);
  EXPECT_EQ(ui().reading.AllThreeFound, 2);
  EXPECT_EQ(ui().reading.elapsedTimer, 0);
  const float beforeJump = ui().reading.startTimer;
  while (ui().spelling.jumpBack || ui().spelling.jumpBackMid) frames(1);
  EXPECT_GT(ui().reading.startTimer, beforeJump) << "the page clock counts from the middle of the jump";
}

TEST_F(WordReading, BackBeforeTheReadingStartsAlsoKeepsTheWord) {
  open(1, 1, 1);
  place(0, 0);
  place(1, 1);
  drag(2, well(2) + Vec2{7, -5});
  ASSERT_TRUE(ui().spelling.tween);  // the last tile still flies
  harness().back();
  EXPECT_FALSE(ui().spelling.gamescene_activity);
  EXPECT_TRUE(ui().spelling.jumpBack);
  EXPECT_EQ(found(1), 3);
}

}  // namespace
}  // namespace lumora::testing
