// The scene page: the sentence strip's layout, its tappable words and their colours, the word
// read aloud drawn larger, and the three buttons along the top edge.
#include "reading_fixture.hpp"

namespace lumora::testing {
namespace {

Rect wordRect(UiHarness& h, int column) {
  const auto row = h.state()["wordRectarray"][column].get<std::array<float, 4>>();
  return {row[0], row[1], row[2], row[3]};
}


class SentenceOnScreen : public ::testing::TestWithParam<Vec2> {};

TEST_P(SentenceOnScreen, IsCentredWithSixtyUnitsBeforeEveryWord) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 3, HarnessOptions().withScreen(GetParam()));
  const Rect sam = wordRect(*h, 0), sat = wordRect(*h, 1);
  ASSERT_GT(sam.x, 0);
  EXPECT_NEAR(sat.x - sam.xMax(), 60, 0.01);
  EXPECT_NEAR(sam.x - 60, 2048 - sat.xMax(), 0.01) << "the flexible spaces on both sides are equal";
  EXPECT_EQ(sam.y, 1320);
  EXPECT_EQ(wordRect(*h, 2).x, 0) << "no third word";

  // The sentence-only entry "sat" takes the word's place, in whole units.
  const nlohmann::json entry = h->state()["gamescene_points"][0][1];
  EXPECT_EQ(entry, nlohmann::json::array({"sat", std::to_string(std::lround(sat.x)), "1320",
                                          std::to_string(std::lround(sat.width)), std::to_string(std::lround(sat.height))}));
  // The object pass draws it in place of the sentence's "sat." until the scene is done.
  EXPECT_EQ(drawnTexts(*h, "sat").size(), 1u);
  EXPECT_TRUE(drawnTexts(*h, "sat.").empty());
  EXPECT_EQ(drawnTexts(*h, "Sam").size(), 1u);
  EXPECT_TRUE(h->platform().resources.missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, SentenceOnScreen, ::testing::Values(Vec2{2048, 1536}, Vec2{1920, 1080}),
                         [](const auto& param) {
                           return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                  std::to_string(static_cast<int>(param.param.y));
                         });

// The sentence is laid out by the frame tick: a fresh page drawn again and again places no word
// (and shows none), and the next frame lays the words out where they lay before.
TEST(ScenePage, DrawingLeavesTheSentenceLayoutToTheFrameTick) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 3);
  const nlohmann::json laidOut = h->state()["wordRectarray"], points = h->state()["gamescene_points"];
  ASSERT_GT(wordRect(*h, 0).x, 0);
  h->ui().reading.wordRectarray = {};  // as every fresh entry of a page leaves it
  h->drawAgain(3);
  EXPECT_EQ(wordRect(*h, 0), (Rect{0, 0, 0, 0})) << "drawing laid the sentence out";
  EXPECT_TRUE(drawnTexts(*h, "Sam").empty());
  h->frame();
  EXPECT_EQ(h->state()["wordRectarray"], laidOut);
  EXPECT_EQ(h->state()["gamescene_points"], points);
  const std::vector<gui::TextCommand> sam = drawnTexts(*h, "Sam");
  ASSERT_EQ(sam.size(), 1u);
  EXPECT_TRUE(wordRect(*h, 0).contains({sam[0].rect.x + sam[0].rect.width / 2, sam[0].rect.y + sam[0].rect.height / 2}));
}

TEST(ScenePage, RequiredCountsFollowTheLevelHoweverItWasSet) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 1);
  EXPECT_EQ(h->state()["wordinscene_count"][0], 1);
  h->set("level_selection", 3);
  h->frame();
  EXPECT_EQ(h->state()["wordinscene_count"][0], 2);
}

TEST(WordTap, SaysTheWordAndOpensTheSpellingOfAWordStillToFind) {
  LUMORA_SKIP_WITHOUT_PACK();
  struct Case {
    int level;
    const char* text;  // as drawn: at level 3 the entry's own word stands in for "sat."
    int column;
    const char* clip;
    bool opens;
  };
  const Case cases[] = {
      {1, "Sam", 0, "Sounds/words/Sam", true},    // the picture object's word
      {1, "sat.", 1, "Sounds/words/sat", false},  // at level 1 "sat" is only read
      {3, "sat", 1, "Sounds/words/sat", true},    // at level 3 it is to be spelled
  };
  for (const Case& c : cases) {
    auto h = openScene(0, c.level);
    h->tapText(c.text);
    EXPECT_EQ(clipOn(*h, 2), c.clip) << "level " << c.level << " column " << c.column;
    EXPECT_EQ(h->state()["spellingTextcoord"], c.column);
    EXPECT_EQ(h->state()["button_lock"], c.opens) << "level " << c.level << " column " << c.column;
  }
}

TEST(WordTap, DoesNothingAtAllWhileLockedOrCovered) {
  LUMORA_SKIP_WITHOUT_PACK();
  const std::pair<const char*, nlohmann::json> blockers[] = {
      {"button_lock", true}, {"scene_menu_slidedown_y", -200.0}, {"level_selection_popup", true}};
  for (const auto& [field, value] : blockers) {
    auto h = openScene(0, 3);
    h->set("spellingTextcoord", 6);
    h->set(field, value);
    const double idleSince = h->state()["idle_startTimer"];
    h->tapText("sat");
    const nlohmann::json s = h->state();
    EXPECT_EQ(clipOn(*h, 2), "") << field;
    EXPECT_EQ(s["spellingTextcoord"], 6) << field;
    EXPECT_EQ(s["idle_startTimer"], idleSince) << field;
    EXPECT_EQ(s["button_lock"], field == std::string("button_lock")) << field;
  }
}

// "Hop in, pup. Hop in, cat.": the second "Hop" opens entry 4 whatever entry 2's state. At
// level 3 these words are drawn in place of the sentence's, in reading order.
TEST(WordTap, ARepeatedWordOpensItsOwnEntry) {
  LUMORA_SKIP_WITHOUT_PACK();
  struct Case {
    int scene;
    const char* word;
    int nth, spelled;
    bool opens;
    int entry;  // the one the activity opens
  };
  const Case cases[] = {{10, "Hop", 1, 2, true, 4}, {10, "Hop", 1, 4, false, 0}, {10, "in", 1, 3, true, 5},
                        {10, "in", 1, 5, false, 0}, {6, "dig", 1, 2, true, 3},   {6, "dig", 1, 3, false, 0},
                        {6, "dig", 0, 2, false, 0}, {6, "dig", 0, 3, true, 2}};
  for (const Case& c : cases) {
    auto h = openScene(c.scene, 3);
    spellEntry(*h, c.spelled);
    h->frame();
    ASSERT_TRUE(tapNthText(*h, c.word, c.nth)) << c.word;
    EXPECT_EQ(h->state()["button_lock"], c.opens) << "scene " << c.scene << " " << c.word << " #" << c.nth << ", entry "
                                                 << c.spelled << " spelled";
    if (c.opens) {
      EXPECT_EQ(h->state()["topGraphic"], c.entry) << c.word << " #" << c.nth;
    }
    EXPECT_NE(clipOn(*h, 2), "") << "the word is said in any case";
  }
}

TEST(Sentence, WordsAreGreyUntilTheirWordIsSpelled) {
  LUMORA_SKIP_WITHOUT_PACK();
  const Color grey{0.3764706f, 0.3764706f, 0.3764706f, 1}, black{0, 0, 0, 1};
  auto h = openScene(1, 1);  // "Sam can pet the cat.": Sam and cat are to be found
  auto colourOf = [&](const std::string& word) {
    const auto runs = drawnTexts(*h, word);
    return runs.empty() ? Color{} : runs.front().color;
  };
  for (const char* word : {"Sam", "can", "pet", "the", "cat."}) EXPECT_EQ(colourOf(word), grey) << word;
  spellEntry(*h, 1);
  h->frame();
  EXPECT_EQ(colourOf("cat."), black);
  EXPECT_EQ(colourOf("Sam"), grey);
  EXPECT_EQ(colourOf("can"), grey);
  spellEntry(*h, 0);
  h->set("AllThreeFound", 2);
  h->frame();
  for (const char* word : {"Sam", "can", "pet", "the", "cat."}) EXPECT_EQ(colourOf(word), black) << word;
}

// A channel whose playback position the test sets.
class PositionChannel : public ClipChannel {
 public:
  double position = 0;
  void play() override {}
  void stop() override {}
  bool isPlaying() const override { return position > 0; }
  double time() const override { return position; }
};

TEST(Sentence, TheWordBeingReadIsDrawnLargerWithinStrictBounds) {
  LUMORA_SKIP_WITHOUT_PACK();
  PositionChannel phrase;
  auto h = openScene(0, 1);  // onsets 0.04 and 0.72, the end at 1.43
  h->ui().shell.Phrase_source = &phrase;
  h->set("startPhraseReading", true);
  const float base = h->state()["deviceType"].get<bool>() ? 120 : 95;
  struct Case {
    double t;
    float sam, sat;
  };
  for (const Case& c : {Case{0.04, base, base}, Case{0.5, base + 20, base}, Case{0.72, base, base},
                        Case{0.73, base, base + 20}, Case{1.43, base, base}}) {
    phrase.position = c.t;
    h->frame();
    ASSERT_EQ(drawnTexts(*h, "Sam").size(), 1u);
    EXPECT_EQ(drawnTexts(*h, "Sam")[0].size, c.sam) << "t = " << c.t;
    EXPECT_EQ(drawnTexts(*h, "sat.")[0].size, c.sat) << "t = " << c.t;
  }
  EXPECT_EQ(h->state()["startPhraseReading"], true);
  phrase.position = 1.44;
  h->frame();
  EXPECT_EQ(h->state()["startPhraseReading"], false) << "past the end the reading is over";
  h->ui().shell.Phrase_source = nullptr;
}

TEST(ScenePage, TakesNoTouchWhileAParentGateLiesOverIt) {
  LUMORA_SKIP_WITHOUT_PACK();
  auto h = openScene(0, 1);
  h->set("parentgate_no", 3);
  h->call("parentgate_quest");
  h->frame();
  h->tapText("Sam");
  h->tapPicture("UI/buttons/homeBTN");
  h->tapPicture("UI/buttons/tab");
  const nlohmann::json s = h->state();
  EXPECT_EQ(clipOn(*h, 2), "");
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  EXPECT_EQ(s["scene_menu"], false);
  EXPECT_EQ(s["button_lock"], false);
}

TEST(TopButtons, TabHomeAndLevelDoWhatTheySay) {
  LUMORA_SKIP_WITHOUT_PACK();
  for (Vec2 screen : {Vec2{2048, 1536}, Vec2{1920, 1080}}) {
    auto h = openScene(4, 1, HarnessOptions().withScreen(screen));
    const std::string tab = "UI/buttons/tab", home = "UI/buttons/homeBTN", level = "UI/buttons/levelBTN";

    // The tab waits while the level picker is up, a tile flies or letters pulse.
    for (const char* busy : {"level_selection_popup", "tween", "grow"}) {
      h->set(busy, true);
      h->frame();
      h->tapPicture(tab);
      EXPECT_EQ(h->state()["scene_menu"], false) << busy;
      h->set(busy, false);
      h->frame();
    }
    h->tapPicture(tab);
    EXPECT_EQ(h->state()["scene_menu"], true);
    EXPECT_EQ(h->state()["scene_menu_slidedown"], true);

    // Home and level show only while the menu is fully up.
    h->set("scene_menu", false);
    h->set("scene_menu_slidedown", false);
    h->set("scene_menu_slidedown_y", -200.0);
    h->frame();
    EXPECT_FALSE(pictureDrawn(*h, home));
    EXPECT_FALSE(pictureDrawn(*h, level));
    h->set("scene_menu_slidedown_y", -395.0);
    h->frame();
    h->tapPicture(level);
    EXPECT_EQ(h->state()["level_selection_popup"], true);
    h->set("level_selection_popup", false);
    h->frame();

    h->object("VideoManager").localPosition = {0, 0, 9.99f};
    h->set("AllThreeFound", 1);
    h->tapPicture(home);
    EXPECT_EQ(h->state()["currentScreenName"], "Home");
    EXPECT_EQ(h->state()["AllThreeFound"], 0);
    EXPECT_EQ(h->object("VideoManager").localPosition, (Vec3{0, -1000, 10}));
  }
}

}  // namespace
}  // namespace lumora::testing
