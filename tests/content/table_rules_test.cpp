// The rules by which every folder reads the book's tables: the y that marks a sentence-word entry
// (one rounding for the page that writes it and the activity that reads it), the cells as whole
// numbers, the repeated words spelled together, the indices held to the tables and the spelling
// of the progress keys.
#include <gtest/gtest.h>

#include <string>

#include "content/book.hpp"
#include "content/book_rules.hpp"

namespace lumora::content {
namespace {

TEST(TableRules, ASentenceWordRowIsRecognisedAtTheRoundedStripTop) {
  struct Case {
    float phraseYpos;
    const char* written;
    const char* other;  // a y cell that must not be taken for the sentence
  };
  const Case cases[] = {{1320, "1320", "1319"},   {1320.6f, "1321", "1320"}, {1320.4f, "1320", "1321"},
                        {1320.5f, "1321", "1320"}, {1199.9f, "1200", "1199"}, {-10.6f, "-11", "-10"}};
  for (const Case& c : cases) {
    EXPECT_EQ(sentenceRowY(c.phraseYpos), c.written) << c.phraseYpos;
    EXPECT_TRUE(isSentenceWordRow(sentenceRowY(c.phraseYpos), c.phraseYpos)) << c.phraseYpos;
    EXPECT_FALSE(isSentenceWordRow(c.other, c.phraseYpos)) << c.phraseYpos;
  }
  // A picture object's row ("0" until laid out) is never a sentence word.
  EXPECT_FALSE(isSentenceWordRow("0", 1320.6f));
}

TEST(TableRules, CellsReadAsWholeNumbers) {
  const std::pair<const char*, int> cases[] = {{"1321", 1321}, {"+12", 12}, {"-40", -40}, {"0", 0},
                                               {"", 0},        {"x", 0},    {"+", 0},     {"99999999999", 0}};
  for (const auto& [cell, value] : cases) EXPECT_EQ(cellNumber(cell), value) << "'" << cell << "'";
}

TEST(TableRules, RepeatedWordsAreSpelledTogetherBothWays) {
  struct Case {
    int scene, entry, twin;
  };
  const Case cases[] = {{6, 2, 3}, {6, 3, 2}, {10, 2, 4}, {10, 4, 2}, {10, 3, 5}, {10, 5, 3},
                        {6, 0, -1}, {6, 4, -1}, {10, 0, -1}, {0, 2, -1}, {2, 3, -1}};
  for (const Case& c : cases) EXPECT_EQ(twinOf(c.scene, c.entry), c.twin) << c.scene << "/" << c.entry;
  // Twins say the same word.
  for (const WordTwin& t : kWordTwins)
    EXPECT_EQ(kGamescenePoints[t.scene][t.entry][0], kGamescenePoints[t.scene][t.twin][0]) << t.scene;
  // A second saying opens an entry for the same word as its column.
  for (const SecondSaying& s : kSecondSayings)
    EXPECT_EQ(kGamescenePoints[s.scene][s.entry][0], strippedWord(kGamesceneText[s.scene][s.column])) << s.scene;
}

TEST(TableRules, IndicesAreHeldToTheTables) {
  const std::pair<int, std::size_t> scenes[] = {{-1, 0}, {0, 0}, {11, 11}, {12, 11}, {99, 11}};
  for (const auto& [scene, index] : scenes) EXPECT_EQ(sceneIndex(scene), index) << scene;
  const std::pair<int, std::size_t> entries[] = {{-3, 0}, {0, 0}, {5, 5}, {6, 5}};
  for (const auto& [entry, index] : entries) EXPECT_EQ(entryIndex(entry), index) << entry;
}

TEST(TableRules, ProgressKeysAreSpelledAsTheSavedFilesHaveThem) {
  EXPECT_EQ(statusKey(1), "Level1_status");
  EXPECT_EQ(statusKey(4), "Level4_status");
  EXPECT_EQ(managerKey(3), "Level3_scene_complete");
  EXPECT_EQ(foundKey(0), "Answer_found_blue_0");
  EXPECT_EQ(foundKey(6), "Answer_found_blue_6");
  // Keys outside the book's range are still spelled the same way.
  EXPECT_EQ(statusKey(5), "Level5_status");
  EXPECT_EQ(managerKey(0), "Level0_scene_complete");
  EXPECT_EQ(foundKey(7), "Answer_found_blue_7");
}

TEST(TableRules, SentenceWordsLoseOnlyTheirMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"sat.", "sat"}, {"Hop in,", "Hopin"}, {"Sam's", "Sams"}, {"dig", "dig"}, {"", ""}, {"'.,' ", ""}};
  for (const auto& [word, plain] : cases) EXPECT_EQ(strippedWord(word), plain) << word;
}

}  // namespace
}  // namespace lumora::content
