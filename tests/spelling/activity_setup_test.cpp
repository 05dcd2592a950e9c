// Opening a word's spelling activity: the delayed start, the size and place of the spelling
// picture or text strip, the jump-in rectangles, the distractors and the deal of the tile homes.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "content/book.hpp"
#include "tests/spelling/spelling_fixture.hpp"

namespace lumora::testing {
namespace {

const Rect kControlCells[] = {{10, 10, 290, 290}, {302, 10, 290, 290}, {1762, 10, 290, 290}};

Rect cellAt(const std::array<float, 2>& cell) { return {cell[0], cell[1], 290, 290}; }

// The cell of the deal that a tile home lies in, 0 to 39 units in from its corner.
std::vector<std::array<float, 2>>::const_iterator cellOf(const UI& ui, const std::array<float, 2>& home) {
  return std::find_if(ui.spelling.TILES.begin(), ui.spelling.TILES.end(), [&](const auto& c) {
    return home[0] - c[0] >= 0 && home[0] - c[0] < 40 && home[1] - c[1] >= 0 && home[1] - c[1] < 40;
  });
}

// The deal of the activity now open keeps every rule of the tile cells.
void expectDealRules(const UI& ui, int tiles) {
  const int m = tiles % 3 == 0 ? 5 : 6;
  ASSERT_GE(static_cast<int>(ui.spelling.TILES.size()), tiles);
  for (const auto& cell : ui.spelling.TILES) {
    const Rect c = cellAt(cell);
    EXPECT_FALSE(c.overlaps(ui.spelling.textSpellingPos)) << "cell " << c.x << "," << c.y << " lies under the picture";
    for (const Rect& control : kControlCells) EXPECT_FALSE(c == control) << "cell under the fixed controls";
    if (c.y == 1178) {
      const int column = static_cast<int>((c.x - 10) / 292);
      EXPECT_TRUE(column != 0 && (column >= m || column <= 6 - m)) << "bottom-row cell " << column << " beside the wells";
    }
  }
  std::set<std::pair<float, float>> used;
  for (int k = 0; k < tiles; ++k) {
    const auto& home = ui.spelling.bluebox_array[static_cast<std::size_t>(k)];
    EXPECT_EQ(home, ui.spelling.dummybox_array[static_cast<std::size_t>(k)]);
    // The home lies in one of the cells, and no other tile shares the cell.
    const auto cell = cellOf(ui, home);
    ASSERT_NE(cell, ui.spelling.TILES.end()) << "tile " << k << " is in no free cell";
    EXPECT_TRUE(used.insert({(*cell)[0], (*cell)[1]}).second) << "two tiles in one cell";
    if (k == 0) {
      EXPECT_NE(cell, ui.spelling.TILES.begin()) << "tile 0 took the first free cell";
    }
    if (k < 4) {
      EXPECT_EQ(ui.spelling.answerbox_array[static_cast<std::size_t>(k)][2], 0) << "well " << k << " is not empty";
    }
  }
}

TEST_F(SpellingTest, EveryWordOfTheBookIsDealtClearOfThePictureAndTheControlsAtEveryLevel) {
  for (int level = 1; level <= 4; ++level) {
    for (int scene = 0; scene < content::kSceneCount; ++scene) {
      enterScene(scene, level, 7u + static_cast<std::uint32_t>(scene));
      for (int entry = 0; entry < requiredEntries(scene, level); ++entry) {
        SCOPED_TRACE("level " + std::to_string(level) + " scene " + std::to_string(scene) + " entry " + std::to_string(entry));
        ui().selectActivityObject(entry);
        const int tiles = static_cast<int>(word().size()) + (level == 4 ? 3 : 0);
        EXPECT_EQ(static_cast<int>(ui().spelling.blueboxText.size()), tiles);
        expectDealRules(ui(), tiles);
        // A text strip is dealt again once its text is laid out, clear of just the text.
        const bool textMode = ui().spelling.TextLRect;
        frames(1);
        EXPECT_FALSE(ui().spelling.TextLRect);
        if (textMode) {
          EXPECT_EQ(ui().spelling.textSpellingPos.y, 300);
          EXPECT_EQ(ui().spelling.textSpellingPos.height, 183);
          EXPECT_LT(ui().spelling.textSpellingPos.width, 2048);
          expectDealRules(ui(), tiles);
        }
        EXPECT_TRUE(harness().platform().resources.missing().empty()) << harness().platform().resources.missing().front();
      }
    }
  }
}

struct PictureCase {
  int scene, entry;
  float height, top;
};

TEST_F(SpellingTest, PicturesAreSizedByTheirShapeAndCentred) {
  const PictureCase cases[] = {
      {3, 1, 700, 300},   // the map is wider than high
      {9, 1, 700, 300},   // the nest
      {4, 0, 500, 350},   // the bed, the book's wide flat object
      {1, 1, 1000, 150},  // the cat stands higher than wide
      {1, 0, 1000, 150},  // Sam
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " entry " + std::to_string(c.entry));
    enterScene(c.scene, 1);
    ui().selectActivityObject(c.entry);
    const Texture* picture = harness().platform().resources.texture(ui().spelling.spellingTexture);
    ASSERT_NE(picture, nullptr);
    const Rect P = ui().spelling.spelling_pos;
    EXPECT_FLOAT_EQ(P.height, c.height);
    EXPECT_FLOAT_EQ(P.y, c.top);
    EXPECT_NEAR(P.width / P.height, static_cast<float>(picture->width()) / static_cast<float>(picture->height()), 1e-4);
    EXPECT_FLOAT_EQ(P.x + P.width / 2, 1024);
    EXPECT_EQ(ui().spelling.textSpellingPos, P);
    // The jump in: from the object on the page, over a point above the final place, to it.
    const auto& row = ui().book.gamescene_points[static_cast<std::size_t>(c.scene)][static_cast<std::size_t>(c.entry)];
    const Vec4 S{std::stof(row[1]), std::stof(row[2]), std::stof(row[3]), std::stof(row[4])};
    EXPECT_EQ(ui().spelling.startMarker, S);
    EXPECT_EQ(ui().spelling.endMarker, (Vec4{P.x, P.y, P.width, P.height}));
    EXPECT_EQ(ui().spelling.middleMarker, (Vec4{(S.x + P.x) / 2, P.y - P.width / 3, S.z + 100, S.w + 100}));
    EXPECT_TRUE(ui().spelling.jumpIn);
  }
}

TEST_F(SpellingTest, TheOpeningWaitsASecondThenTakesTheLatestPick) {
  enterScene(1, 1);
  ui().reading.topGraphic = 0;
  harness().call("delayObjectSelect");
  wait(0.4);
  ui().reading.topGraphic = 1;  // a second tap while the first waits
  wait(0.25);
  EXPECT_FALSE(ui().spelling.gamescene_activity);
  EXPECT_TRUE(heard().empty());
  wait(0.05);
  EXPECT_TRUE(ui().spelling.gamescene_activity);
  EXPECT_EQ(ui().spelling.gamescene_activity_no, 1);
  EXPECT_EQ(ui().reading.topGraphic, 0);
  EXPECT_EQ(clipsHeard(), std::vector<std::string>{"Sounds/effects/jumpToSpelling"});
  // The picture jumps in within three quarters of a second and stands on its final place.
  wait(0.75);
  EXPECT_FALSE(ui().spelling.jumpIn || ui().spelling.jumpInMid);
  EXPECT_EQ(ui().spelling.spelling_pos, ui().spelling.textSpellingPos);
}

// A pick belongs to the visit of the page it was made on. The child may leave in the very frame
// before its wait ends; the new page has then not laid out its sentence yet, and the picked entry
// there is another word, a sentence word without its place, or no word at all. Nothing of the pick
// is heard or opened, and no picture or sound is asked for in vain.
TEST_F(SpellingTest, APickOutlivingItsPageOpensNothing) {
  struct Case {
    const char* what;
    int scene, level, entry;
    bool sentenceWord;   // picked in the sentence (else on the picture)
    bool beforeTheWord;  // a picture left before its word is spoken (else before the activity opens)
    std::function<void(UI&)> leave;
  };
  const Case cases[] = {
      {"the cat, then the scene menu to pig-dig, whose entry 1 is \"can\"", 1, 1, 1, false, false,
       [](UI& ui) { ui.selectScene(6); }},
      {"Sam, then the arrow to hop-in, whose entry 2 is \"Hop\"", 3, 1, 2, false, false,
       [](UI& ui) { ui.nextArrow(10); }},
      {"Sam, then the scene menu to sam-sat, which has no entry 2", 3, 1, 2, false, true,
       [](UI& ui) { ui.selectScene(0); }},
      {"the sentence word \"pet\", then the arrow to sam-sat", 1, 3, 2, true, false, [](UI& ui) { ui.nextArrow(0); }},
      {"the cat, then home", 1, 1, 1, false, false, [](UI& ui) { ui.hitHome(); }},
      {"the cat, then the same page afresh (the level picker)", 1, 1, 1, false, false,
       [](UI& ui) { ui.sceneRefresh(); }},
  };
  const double frame = 1.0 / 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enterScene(c.scene, c.level);
    const auto now = [this] { return harness().platform().clock.now(); };
    ui().reading.topGraphic = c.entry;
    double due = now() + (c.sentenceWord ? 0.7 : 0.4);
    if (c.sentenceWord) {  // its tap speaks it and starts the opening's wait at once
      ui().reading.button_lock = true;
      harness().call("delayObjectSelect");
    } else {
      harness().call("delayTopObjectSelect", {c.entry});
    }
    if (!c.sentenceWord && !c.beforeTheWord) {
      while (!ui().reading.button_lock) frames(1);  // the word is spoken and the opening's wait begins
      due = now() + 0.7;
    }
    while (now() + frame < due - 1e-9) frames(1);
    heard();
    c.leave(ui());
    wait(1);
    EXPECT_FALSE(ui().spelling.gamescene_activity);
    for (const std::string& clip : clipsHeard()) {
      EXPECT_NE(clip, "Sounds/effects/jumpToSpelling");
      EXPECT_NE(clip.rfind("Sounds/words/", 0), 0u) << clip;
    }
    EXPECT_TRUE(harness().platform().resources.missing().empty()) << harness().platform().resources.missing().front();
  }
}

// Two quick taps on an object both wait; the first opens its word, the second finds it open.
TEST_F(SpellingTest, TwoQuickTapsOnAnObjectOpenItsWordOnce) {
  enterScene(1, 1);
  ui().reading.topGraphic = 1;
  harness().call("delayTopObjectSelect", {1});
  frames(5);
  harness().call("delayTopObjectSelect", {1});
  wait(2);
  EXPECT_TRUE(ui().spelling.gamescene_activity);
  EXPECT_EQ(ui().spelling.gamescene_activity_no, 1);
  EXPECT_EQ(ui().spelling.spellingTexture, "UI/scenes/pet-cat/cat-bw-spelling");
  const auto clips = clipsHeard();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "Sounds/effects/jumpToSpelling"), 1);
}

TEST_F(SpellingTest, ThreeLetterWordsFreeThreeBottomCellsAndOthersOne) {
  struct Case {
    int scene, entry, level;
    std::set<float> bottomColumns;  // x of the free bottom-row cells
  };
  const Case cases[] = {
      {1, 1, 1, {302, 1470, 1762}},  // "cat": 3 tiles
      {1, 1, 4, {302, 1470, 1762}},  // 6 tiles
      {8, 3, 3, {1762}},             // "in": 2 tiles
      {8, 3, 4, {1762}},             // 5 tiles
      {9, 1, 1, {1762}},             // "nest": 4 tiles
      {2, 0, 4, {1762}},             // "duck": 7 tiles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " level " + std::to_string(c.level));
    enterScene(c.scene, c.level);
    ui().selectActivityObject(c.entry);
    frames(1);
    std::set<float> bottom;
    for (const auto& cell : ui().spelling.TILES)
      if (cell[1] == 1178) bottom.insert(cell[0]);
    EXPECT_EQ(bottom, c.bottomColumns);
  }
}

// The distractors sound unlike every letter of the word: a name's capital keeps its small letter
// out as well ("Sam" never gets an "s", "Hop" never an "h"), over many deals of every word.
TEST_F(SpellingTest, LevelFourAddsThreeDifferentSmallLettersThatSoundUnlikeTheWord) {
  int namesDealt = 0;
  for (int scene = 0; scene < content::kSceneCount; ++scene) {
    enterScene(scene, 4, static_cast<std::uint32_t>(scene) + 1);
    for (int entry = 0; entry < content::kAllWordCount[static_cast<std::size_t>(scene)]; ++entry) {
      const std::string name(content::kGamescenePoints[static_cast<std::size_t>(scene)][static_cast<std::size_t>(entry)][0]);
      const bool isName = std::isupper(static_cast<unsigned char>(name[0])) != 0;
      namesDealt += isName;
      for (int deal = 0; deal < (isName ? 200 : 20); ++deal) {
        ui().selectActivityObject(entry);
        const std::string& distractors = ui().spelling.blueboxString;
        ASSERT_EQ(distractors.size(), 3u);
        EXPECT_EQ(ui().spelling.blueboxText, word() + distractors);
        EXPECT_EQ(std::set<char>(distractors.begin(), distractors.end()).size(), 3u);
        for (char c : distractors) {
          EXPECT_TRUE(c >= 'a' && c <= 'z');
          const char capital = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          ASSERT_EQ(word().find_first_of(std::string{c, capital}), std::string::npos) << c << " sounds like a letter of " << word();
        }
      }
    }
  }
  EXPECT_GE(namesDealt, 8) << "the book's names: Sam, Mum, Dad, Hop";
}

TEST_F(SpellingTest, SentenceWordsShowTheirTextByLevel) {
  struct Case {
    int scene, entry, column, level;
    std::string text;
    float fontSize;
  };
  const Case cases[] = {
      {0, 1, 1, 1, "", 145},  // sentenceFontsize + 25 on this device class
      {0, 1, 1, 3, "sat", 250},
      // Punctuation on the word does not keep it from being gapped; every cell is followed by a blank.
      {0, 1, 1, 4, "Sam _ _ _" + std::string(7, ' '), 145},
      // Both "dig"s are gapped; with its blanks the strip is wider than the screen and drawn smaller.
      {6, 2, 3, 4, "The pig can _ _ _  and _ _ _   ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " level " + std::to_string(c.level));
    enterScene(c.scene, c.level);
    ui().shell.deviceType = true;
    ui().reading.spellingTextcoord = c.column;
    ui().selectActivityObject(c.entry);
    EXPECT_EQ(ui().spelling.ObjectHolderText, c.text);
    const gui::Style& strip = ui().shell.skin.style("objectHolder");
    if (c.fontSize > 0) {
      EXPECT_EQ(strip.fontSize, c.fontSize);
    } else {
      EXPECT_LT(strip.fontSize, 145);
      EXPECT_LE(ui().platform.gui.calcSize(strip, c.text).x, 2048 - 80) << "inside the screen with a margin";
    }
    EXPECT_TRUE(ui().spelling.spellingTexture.empty());
    EXPECT_EQ(ui().spelling.spelling_pos, (Rect{274, 300, 1500, 200}));
    const auto& laidOut = ui().reading.wordRectarray[static_cast<std::size_t>(c.column)];
    EXPECT_EQ(ui().spelling.startMarker, (Vec4{laidOut[0], laidOut[1], laidOut[2], laidOut[3]}));
  }
}

TEST_F(SpellingTest, ReopeningAWordEmptiesItsWellsAndDealsAgain) {
  open(1, 1, 1);
  place(0, 0);
  ASSERT_TRUE(wellFilled(0));
  const Vec2 before = home(1);
  harness().back();
  open(1);
  EXPECT_FALSE(wellFilled(0));
  EXPECT_EQ(found(1), 0);
  EXPECT_NE(home(1), before);
  expectDealRules(ui(), 3);
}

TEST_F(SpellingTest, TooFewFreeCellsDealTheRestOverThePicture) {
  enterScene(1, 4);
  ui().selectActivityObject(1);
  // A picture as wide and high as the whole screen leaves no free cell at all.
  ui().spelling.textSpellingPos = {0, 0, 2048, 1536};
  ui().bluebox(6);
  std::set<std::pair<float, float>> cells;
  for (int k = 0; k < 6; ++k) {
    const auto cell = cellOf(ui(), ui().spelling.bluebox_array[static_cast<std::size_t>(k)]);
    ASSERT_NE(cell, ui().spelling.TILES.end());
    EXPECT_TRUE(cells.insert({(*cell)[0], (*cell)[1]}).second);
  }
  // A canvas too small for any cell still deals, each tile by its jitter alone.
  ui().shell.AppWidth = 200;
  ui().bluebox(7);
  EXPECT_TRUE(ui().spelling.TILES.empty());
  for (const auto& home : ui().spelling.bluebox_array) EXPECT_TRUE(home[0] < 40 && home[1] < 40);
}

}  // namespace
// The wells and a text strip's band are placed by the frame tick: the GUI draws a frame again and
// again without moving a drop target or dealing the tiles afresh, and the next frame places them.
TEST_F(SpellingTest, DrawingLeavesTheWellsAndTheTextStripToTheFrameTick) {
  open(1, 1, 1);
  const auto wells = ui().spelling.answerbox_array;
  ui().spelling.greyBoxYaxis += 40;  // the row the wells are placed on
  harness().drawAgain(3);
  EXPECT_EQ(ui().spelling.answerbox_array, wells) << "drawing placed the wells";
  frames(1);
  for (int k = 0; k < static_cast<int>(word().size()); ++k) {
    SCOPED_TRACE("well " + std::to_string(k));
    EXPECT_EQ(well(k), (Vec2{wells[static_cast<std::size_t>(k)][0], ui().spelling.greyBoxYaxis}));
    const Rect drawn = drawnWell(k);
    EXPECT_EQ((Vec2{drawn.x, drawn.y}), well(k)) << "drawn where the frame tick placed it";
  }

  enterScene(0, 3);
  ui().reading.spellingTextcoord = 1;
  ui().selectActivityObject(1);  // "sat", a sentence word: a text strip
  ASSERT_TRUE(ui().spelling.TextLRect);
  const auto homes = ui().spelling.dummybox_array;
  harness().drawAgain(3);
  EXPECT_TRUE(ui().spelling.TextLRect) << "drawing measured the strip";
  EXPECT_EQ(ui().spelling.textSpellingPos.width, 2048);
  EXPECT_EQ(ui().spelling.dummybox_array, homes) << "drawing dealt the tiles again";
  frames(1);
  EXPECT_FALSE(ui().spelling.TextLRect);
  EXPECT_LT(ui().spelling.textSpellingPos.width, 2048);
}

}  // namespace lumora::testing
