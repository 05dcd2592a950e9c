// The book's tables checked against the rules the reading scene and the spelling activity rely on:
// shapes and orders, per-level counts, keys, the sentence layout's filling of sentence-word
// entries, the tap mapping of repeated words, safe object rectangles, enough free tile cells for
// every deal and well-formed phrase onsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "content/book.hpp"
#include "content/book_rules.hpp"

namespace lumora::content {
namespace {

constexpr int kAppWidth = 2048;
constexpr int kAppHeight = 1536;
constexpr int kPhraseYpos = 1320;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

int parseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << "not an integer: '" << text << "'";
  return value;
}

Rect rectOf(int scene, int entry) {
  const auto& row = kGamescenePoints[scene][entry];
  return {parseInt(row[1]), parseInt(row[2]), parseInt(row[3]), parseInt(row[4])};
}

// A sentence word as the page compares it with entry words.
using lumora::content::strippedWord;

int wordCount(int scene) {
  int n = 0;
  while (n < kWordColumns && !kGamesceneText[scene][n].empty()) ++n;
  return n;
}

bool isObject(int scene, int entry) {
  const auto& row = kGamescenePoints[scene][entry];
  return !row[0].empty() && row[1] != "0";
}

bool isSentenceWord(int scene, int entry) {
  const auto& row = kGamescenePoints[scene][entry];
  return !row[0].empty() && row[1] == "0" && row[2] == "0" && row[3] == "0" && row[4] == "0";
}

// The entry that the sentence layout gives column `column`'s rectangle to, or -1.
// The layout walks the columns in order and fills the first unfilled entry of the same word.
std::vector<int> layoutOwners(int scene) {
  std::vector<int> owner(kWordColumns, -1);
  std::vector<bool> filled(kEntryRows, false);
  for (int i = 0; i < wordCount(scene); ++i) {
    const std::string word = strippedWord(kGamesceneText[scene][i]);
    for (int j = 0; j < kAllWordCount[scene]; ++j) {
      if (kGamescenePoints[scene][j][0] == word && isSentenceWord(scene, j) && !filled[j]) {
        filled[j] = true;
        owner[i] = j;
        break;
      }
    }
  }
  return owner;
}

// The entry that a tap on sentence column `column` opens (level 3 counts), or -1.
int tappedEntry(int scene, int column) {
  if (scene == 10 && column == 3) return 4;
  if (scene == 10 && column == 4) return 5;
  if (scene == 6 && column == 5) return 3;
  const std::string word = strippedWord(kGamesceneText[scene][column]);
  for (int j = 0; j < kAllWordCount[scene]; ++j)
    if (kGamescenePoints[scene][j][0] == word) return j;
  return -1;
}

// Free tile cells of a deal for n tiles while the spelling picture (or text band) covers `covered`.
int freeTileCells(const Rect& covered, int n) {
  const int m = n % 3 == 0 ? 5 : 6;
  int count = 0;
  for (int i = 0; i < kAppWidth / 290; ++i) {
    for (int r = 0; r < kAppHeight / 290; ++r) {
      const Rect cell{292 * i + 10, 292 * r + 10, 290, 290};
      if (r == 0 && (i == 0 || i == 1 || i == 6)) continue;
      if (r == 4 && !(i != 0 && (i >= m || i <= 6 - m))) continue;
      if (overlaps(cell, covered)) continue;
      ++count;
    }
  }
  return count;
}

// Where the spelling activity shows an object's picture; the picture keeps the rectangle's shape.
Rect spellingPicture(int scene, int entry) {
  const Rect r = rectOf(scene, entry);
  double height = 1000, top = 150;
  if (r.w > r.h) {
    const bool wideFlat = scene == 4 && entry == 0;
    height = wideFlat ? 500 : 700;
    top = wideFlat ? 350 : 300;
  }
  const double width = height * r.w / r.h;
  return {static_cast<int>(kAppWidth / 2 - width / 2), static_cast<int>(top), static_cast<int>(width),
          static_cast<int>(height)};
}

TEST(BookTables, CountsPerLevelAreTheBooksRequirements) {
  EXPECT_EQ(kObjectWordCount, (CountTable{1, 2, 2, 3, 3, 3, 1, 3, 2, 2, 2, 2}));
  EXPECT_EQ(kAllWordCount, (CountTable{2, 3, 3, 4, 4, 4, 4, 5, 4, 4, 6, 4}));
  EXPECT_EQ(kTotalScenes, kSceneCount);
}

TEST(BookTables, EntriesAreObjectsThenSentenceWordsThenEmpty) {
  for (int s = 0; s < kSceneCount; ++s) {
    SCOPED_TRACE("scene " + std::to_string(s));
    for (int j = 0; j < kEntryRows; ++j) {
      const auto& row = kGamescenePoints[s][j];
      if (j < kObjectWordCount[s]) {
        EXPECT_TRUE(isObject(s, j)) << "entry " << j << " should be a picture object";
        const Rect r = rectOf(s, j);
        EXPECT_GT(r.w, 0);
        EXPECT_GT(r.h, 0);
      } else if (j < kAllWordCount[s]) {
        EXPECT_TRUE(isSentenceWord(s, j)) << "entry " << j << " should be a sentence word with rectangle 0";
      } else {
        for (const auto& cell : row) EXPECT_TRUE(cell.empty()) << "entry " << j << " should be empty";
      }
    }
  }
}

TEST(BookTables, SentencesFillColumnsFromTheLeft) {
  int longest = 0, shortest = kWordColumns;
  for (int s = 0; s < kSceneCount; ++s) {
    const int n = wordCount(s);
    for (int i = n; i < kWordColumns; ++i) EXPECT_TRUE(kGamesceneText[s][i].empty()) << s << "/" << i;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(kGamesceneText[s][i].find(' '), std::string_view::npos) << s << "/" << i;
      EXPECT_FALSE(strippedWord(kGamesceneText[s][i]).empty()) << s << "/" << i;
    }
    // A sentence ends its last clause on its last word.
    EXPECT_EQ(kGamesceneText[s][n - 1].back(), '.') << s;
    longest = std::max(longest, n);
    shortest = std::min(shortest, n);
  }
  EXPECT_EQ(wordCount(0), 2);
  EXPECT_EQ(wordCount(3), 7);
  EXPECT_EQ(longest, 7);
  EXPECT_EQ(shortest, 2);
}

TEST(BookTables, KeysAreTwoLowercaseSentenceWordsAndUnique) {
  std::set<std::string_view> seen;
  for (int s = 0; s < kSceneCount; ++s) {
    const std::string_view key = kThumbnailArray[s];
    SCOPED_TRACE(std::string(key));
    EXPECT_TRUE(seen.insert(key).second) << "duplicate key";
    const auto dash = key.find('-');
    ASSERT_NE(dash, std::string_view::npos);
    const std::string first(key.substr(0, dash)), second(key.substr(dash + 1));
    EXPECT_EQ(second.find('-'), std::string::npos);
    std::set<std::string> words;
    for (int i = 0; i < wordCount(s); ++i) {
      std::string w = strippedWord(kGamesceneText[s][i]);
      std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::tolower(c); });
      words.insert(w);
    }
    for (const auto& part : {first, second}) {
      EXPECT_FALSE(part.empty());
      EXPECT_TRUE(std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::islower(c); }));
      EXPECT_TRUE(words.count(part)) << part << " is not a word of the sentence";
    }
  }
}

TEST(BookTables, FindableWordsAreShortSentenceWords) {
  for (int s = 0; s < kSceneCount; ++s) {
    std::vector<std::string> sentence;
    for (int i = 0; i < wordCount(s); ++i) sentence.push_back(strippedWord(kGamesceneText[s][i]));
    for (int j = 0; j < kAllWordCount[s]; ++j) {
      const std::string word(kGamescenePoints[s][j][0]);
      SCOPED_TRACE("scene " + std::to_string(s) + " entry " + word);
      EXPECT_GE(word.size(), 2u);
      EXPECT_LE(word.size(), 4u);  // four letter wells at most
      EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); }));
      EXPECT_TRUE(std::all_of(word.begin() + 1, word.end(), [](unsigned char c) { return std::islower(c); }));
      int entries = 0;
      for (int k = 0; k < kAllWordCount[s]; ++k) entries += kGamescenePoints[s][k][0] == word;
      const auto said = std::count(sentence.begin(), sentence.end(), word);
      EXPECT_GE(said, 1) << "the sentence never says it";
      EXPECT_LE(entries, said) << "more entries than the sentence says the word";
    }
  }
}

// The spelling activity has four wells, and seven tiles at level 4, only for four-letter words:
// two scenes picture one, so those paths are played on the book itself.
TEST(BookTables, TwoScenesPictureAFourLetterWord) {
  std::set<int> scenes;
  for (int s = 0; s < kSceneCount; ++s)
    for (int j = 0; j < kObjectWordCount[s]; ++j)
      if (kGamescenePoints[s][j][0].size() == 4) scenes.insert(s);
  EXPECT_GE(scenes.size(), 2u);
}

TEST(BookTables, SceneOneHasANameAnAnimalAndAVerb) {
  EXPECT_EQ(kGamescenePoints[1][0][0], kPlayMoreCharacter);
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(kGamescenePoints[1][0][0][0])));
  const Rect name = rectOf(1, 0), animal = rectOf(1, 1);
  EXPECT_EQ((std::vector{name.x, name.y, name.w, name.h}), (std::vector{325, 252, 870, 1024}));
  EXPECT_EQ((std::vector{animal.x, animal.y, animal.w, animal.h}), (std::vector{1249, 814, 453, 508}));
  EXPECT_TRUE(isSentenceWord(1, 2));
}

TEST(BookTables, TheCharacterRecursThroughTheBook) {
  int scenes = 0;
  for (int s = 0; s < kSceneCount; ++s)
    for (int j = 0; j < kObjectWordCount[s]; ++j) scenes += kGamescenePoints[s][j][0] == kPlayMoreCharacter;
  EXPECT_GE(scenes, 3);
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(kPlayMoreCharacter[0])));
}

// Every sentence-word entry must get its rectangle from the layout, or it could never be drawn,
// tapped or spelled; and tapping a word must open the entry the layout put over that word.
TEST(BookTables, SentenceLayoutAndTapsReachEverySentenceWordEntry) {
  for (int s = 0; s < kSceneCount; ++s) {
    SCOPED_TRACE("scene " + std::to_string(s));
    const auto owner = layoutOwners(s);
    std::set<int> laidOut, opened;
    for (int i = 0; i < wordCount(s); ++i) {
      if (owner[i] >= 0) laidOut.insert(owner[i]);
      const int tapped = tappedEntry(s, i);
      if (tapped < 0) continue;
      EXPECT_EQ(kGamescenePoints[s][tapped][0], strippedWord(kGamesceneText[s][i])) << "column " << i;
      if (isSentenceWord(s, tapped)) {
        EXPECT_EQ(tapped, owner[i]) << "column " << i << " opens an entry laid over another word";
        opened.insert(tapped);
      }
    }
    for (int j = kObjectWordCount[s]; j < kAllWordCount[s]; ++j) {
      EXPECT_TRUE(laidOut.count(j)) << "entry " << j << " never gets a rectangle";
      EXPECT_TRUE(opened.count(j)) << "entry " << j << " cannot be opened from the sentence";
    }
  }
}

TEST(BookTables, RepeatedWordsSitWhereTheTapMappingExpectsThem) {
  // Scene 10 repeats its first two words in columns 3 and 4; scene 6 repeats a word in column 5.
  EXPECT_EQ(strippedWord(kGamesceneText[10][3]), strippedWord(kGamesceneText[10][0]));
  EXPECT_EQ(kGamescenePoints[10][2][0], kGamescenePoints[10][4][0]);
  EXPECT_EQ(kGamescenePoints[10][3][0], kGamescenePoints[10][5][0]);
  EXPECT_EQ(kGamescenePoints[10][4][0], strippedWord(kGamesceneText[10][3]));
  EXPECT_EQ(kGamescenePoints[10][5][0], strippedWord(kGamesceneText[10][4]));
  EXPECT_EQ(kGamescenePoints[6][3][0], strippedWord(kGamesceneText[6][5]));
  int earlier = 0;
  for (int i = 0; i < 5; ++i) earlier += strippedWord(kGamesceneText[6][i]) == kGamescenePoints[6][3][0];
  EXPECT_EQ(earlier, 1);
}

TEST(BookTables, ObjectsStayOnThePageClearOfStripButtonsAndArrows) {
  const Rect homeButton{56, 49, 140, 140}, levelButton{229, 49, 140, 140}, tab{1763, 0, 218, 199};
  for (int s = 0; s < kSceneCount; ++s) {
    // The arrows drop to 1102 on a 4:3 screen except in scenes 0, 1, 2 and 8, to 1257 otherwise.
    std::vector<int> arrowTops{1257};
    if (s != 0 && s != 1 && s != 2 && s != 8) arrowTops.push_back(1102);
    for (int j = 0; j < kObjectWordCount[s]; ++j) {
      SCOPED_TRACE("scene " + std::to_string(s) + " entry " + std::to_string(j));
      const Rect r = rectOf(s, j);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.right(), kAppWidth);
      // Pictures leave a transparent margin, so a rectangle may touch the strip by a few units;
      // the pack test checks that no drawn pixel reaches it.
      EXPECT_LE(r.bottom(), kPhraseYpos + 4);
      EXPECT_FALSE(overlaps(r, homeButton));
      EXPECT_FALSE(overlaps(r, levelButton));
      EXPECT_FALSE(overlaps(r, tab));
      for (int top : arrowTops) {
        EXPECT_FALSE(overlaps(r, {6, top, 297, 247})) << "left arrow at " << top;
        EXPECT_FALSE(overlaps(r, {kAppWidth - 312, top, 297, 247})) << "right arrow at " << top;
      }
    }
  }
}

TEST(BookTables, EverySpellingDealFindsEnoughFreeCells) {
  for (int s = 0; s < kSceneCount; ++s) {
    for (int j = 0; j < kAllWordCount[s]; ++j) {
      SCOPED_TRACE("scene " + std::to_string(s) + " entry " + std::to_string(j));
      const int letters = static_cast<int>(kGamescenePoints[s][j][0].size());
      const Rect covered = isObject(s, j) ? spellingPicture(s, j) : Rect{0, 300, kAppWidth, 183};
      EXPECT_GE(covered.x, 0);
      EXPECT_LE(covered.right(), kAppWidth);
      EXPECT_GE(freeTileCells(covered, letters), letters);          // levels 1 to 3
      EXPECT_GE(freeTileCells(covered, letters + 3), letters + 3);  // level 4 adds three distractors
    }
  }
}

TEST(BookTables, FreeCellCountFollowsTheDealRules) {
  // A 700-high landscape picture as wide as the canvas leaves only the top row's four cells and
  // the bottom row's one (or three for three-tile deals): the reason pictures must stay narrower.
  EXPECT_EQ(freeTileCells({0, 300, 2048, 700}, 4), 5);
  EXPECT_EQ(freeTileCells({0, 300, 2048, 700}, 3), 7);
  EXPECT_EQ(freeTileCells({0, 0, 0, 0}, 7), 26);  // 35 cells less 3 in the top row and 6 in the bottom row
}

TEST(BookTables, SceneFourOpensWithItsWideFlatObject) {
  const Rect bed = rectOf(4, 0);
  EXPECT_GE(bed.w, 3 * bed.h / 2);
  // At the usual 700-unit height it would cover the side columns and starve a seven-tile deal.
  const double usualWidth = 700.0 * bed.w / bed.h;
  EXPECT_LT(freeTileCells({static_cast<int>(1024 - usualWidth / 2), 300, static_cast<int>(usualWidth), 700}, 6),
            freeTileCells(spellingPicture(4, 0), 6));
}

TEST(BookTables, PhraseOnsetsRiseThenHoldTheEnd) {
  for (int s = 0; s < kSceneCount; ++s) {
    SCOPED_TRACE("scene " + std::to_string(s));
    const auto& a = kGamesceneTextAudio[s];
    const int n = wordCount(s);
    EXPECT_GT(a[0], 0.0f);  // an onset of 0 would never light its word
    for (int k = 1; k <= n; ++k) {
      EXPECT_GT(a[k] - a[k - 1], 0.15f) << "word " << k - 1 << " is too short to hear";
      EXPECT_LT(a[k] - a[k - 1], 1.0f) << "word " << k - 1 << " drags";
    }
    for (int k = n + 1; k < kPhraseTimes; ++k) EXPECT_EQ(a[k], a[n]);
  }
  EXPECT_EQ(kGamesceneTextAudio[0], (std::array<float, 8>{0.04f, 0.72f, 1.43f, 1.43f, 1.43f, 1.43f, 1.43f, 1.43f}));
  EXPECT_EQ(kGamesceneTextAudio[3], (std::array<float, 8>{0.05f, 0.77f, 1.23f, 1.42f, 2.01f, 2.28f, 2.54f, 3.19f}));
}

}  // namespace
}  // namespace lumora::content
