// The drop judgement on its own: where a tile let go over the row of wells is judged, by the part
// of each well it covers and the level's rules, with no app around it.
#include <gtest/gtest.h>

#include "spelling/drop_judgement.hpp"

namespace lumora::spelling {
namespace {

// Three wells of 250 with 20 between them, as the activity lays them out for "pup" or "Sam".
std::vector<Well> row(const std::string& word, const std::string& filled = "...") {
  std::vector<Well> wells;
  for (std::size_t k = 0; k < word.size(); ++k)
    wells.push_back({{700.0f + 270.0f * static_cast<float>(k), 1249, 250, 250}, std::string(1, word[k]), filled[k] == 'x'});
  return wells;
}

Rect tileAt(float x, float y = 1249) { return {x, y, 250, 250}; }

TEST(DropJudgement, EachLevelsRulesAtTheWellTheTileCoversMost) {
  struct Case {
    const char* what;
    std::string word, filled, letter;
    Rect tile;
    int level;
    DropOutcome outcome;
    int well;
  };
  const Case cases[] = {
      {"25 left of its own well, the empty well beside it touched", "Sam", "...", "a", tileAt(945), 1, DropOutcome::Accepted, 1},
      {"mostly on the wrong well", "Sam", "...", "a", tileAt(750), 1, DropOutcome::Mismatch, 0},
      {"80 left of its well's middle at level 3", "Sam", "x..", "a", tileAt(890), 3, DropOutcome::Accepted, 1},
      {"on a well's corner at level 3: no well", "Sam", "...", "S", tileAt(500, 1049), 3, DropOutcome::Open, -1},
      {"over no well", "Sam", "...", "S", tileAt(300, 400), 1, DropOutcome::Open, -1},
      {"second letter first at level 2", "Sam", "...", "a", tileAt(970), 2, DropOutcome::OutOfTurn, 1},
      {"second letter first at level 1", "Sam", "...", "a", tileAt(970), 1, DropOutcome::Accepted, 1},
      {"in turn at level 2", "Sam", "x..", "a", tileAt(970), 2, DropOutcome::Accepted, 1},
      {"a repeated letter stands in for its twin", "pup", "...", "p", tileAt(700), 2, DropOutcome::Accepted, 0},
      {"the twin's well last", "pup", "xx.", "p", tileAt(1240), 2, DropOutcome::Accepted, 2},
      {"a free well before a filled one covered more", "pup", "x..", "u", tileAt(800), 1, DropOutcome::Accepted, 1},
      {"over the gap, ten units more on the second", "pp", "..", "p", tileAt(845), 1, DropOutcome::Accepted, 1},
      {"over the gap, covered alike: the first", "pp", "..", "p", tileAt(835), 1, DropOutcome::Accepted, 0},
      {"only a filled well under it", "Sam", "x..", "S", tileAt(700), 1, DropOutcome::OutOfTurn, 0},
      {"a distractor over a well", "Sam", "...", "z", tileAt(970), 4, DropOutcome::Mismatch, 1},
      {"the capital's small letter", "Sam", "...", "s", tileAt(700), 1, DropOutcome::Mismatch, 0},
  };
  for (const Case& c : cases) {
    const DropJudgement judged = judgeDrop(c.tile, c.letter, row(c.word, c.filled), c.level);
    EXPECT_EQ(judged.outcome, c.outcome) << c.what;
    EXPECT_EQ(judged.well, c.well) << c.what;
  }
}

}  // namespace
}  // namespace lumora::spelling
