// The children of one device, driven as a child and a grown-up would: Play, the chooser, the
// grown-up's list; and what each leaves in the data folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

namespace fs = std::filesystem;
constexpr double kPastTheFilm = 1.0;  // the fixture's home film lasts half a second

HarnessOptions withPictures() { return HarnessOptions().withFilms().withInterfacePictures(); }

void tapStyle(UiHarness& h, const std::string& style) { h.tapButtonWithStyle(style); }

std::vector<int> ids(const nlohmann::json& s) {
  std::vector<int> out;
  for (const auto& child : s["children"]) out.push_back(child["id"]);
  return out;
}

// Home, past the film, then Play.
void pressPlay(UiHarness& h) {
  h.waitSeconds(kPastTheFilm);
  tapStyle(h, "playBTN");
}

TEST(Children, AFolderWithoutTheListIsOneChildAndPlayGoesStraightIn) {
  UiHarness h(withPictures().withDataFile("myDB.txt", UiHarness::lines48({{1, "1"}})));
  EXPECT_EQ(ids(h.state()), std::vector<int>{1});
  pressPlay(h);
  EXPECT_EQ(h.state()["currentScreenName"], "gamescene");
  EXPECT_EQ(h.state()["currentGameNo"], 1);
  EXPECT_FALSE(h.dataFileExists("children.json"));
  EXPECT_FALSE(h.dataFileExists("children"));
}

// Child 2 is chosen by a tap on its avatar; each child's marks go to its own file only.
TEST(Children, TwoChildrenEachPlayTheirOwnBook) {
  const std::string oldMarks = UiHarness::lines48({{1, "1"}, {2, "1"}});
  UiHarness h(withPictures().withDataFile("myDB.txt", oldMarks));
  h.call("addChild", {"cat", "Sam"});
  EXPECT_EQ(h.readDataFile("myDB.txt"), oldMarks);
  EXPECT_EQ(h.readDataFile("children/2/myDB.txt"), UiHarness::lines48());

  pressPlay(h);
  ASSERT_EQ(h.state()["currentScreenName"], "ChildChooser");
  // The last child to play is framed.
  const auto frame = h.drawnPicture("UI/children/frame"), fox = h.drawnPicture("UI/children/avatar-fox");
  ASSERT_TRUE(frame && fox);
  EXPECT_TRUE(frame->canvas.contains(gui::middleOf(fox->canvas)));

  h.tapPicture("UI/children/avatar-cat");
  nlohmann::json s = h.state();
  EXPECT_EQ(s["currentChild"], 2);
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  EXPECT_EQ(s["currentGameNo"], 0);  // Sam's first unfinished scene
  EXPECT_EQ(s["firsttimeUser"], false);
  // Sam finishes scene 0 of level 1: the store writes Sam's file.
  s["levelManager"]["Level1_scene_complete"][0] = 1;
  h.set("levelManager", s["levelManager"]);
  h.call("updateDatabase");
  EXPECT_EQ(h.readDataFile("children/2/myDB.txt"), UiHarness::lines48({{1, "1"}}));
  EXPECT_EQ(h.readDataFile("myDB.txt"), oldMarks);

  // Home, Play, the fox: child 1 goes on from its own first unfinished scene.
  h.call("hitHome");
  pressPlay(h);
  ASSERT_EQ(h.state()["currentScreenName"], "ChildChooser");
  h.tapPicture("UI/children/avatar-fox");
  s = h.state();
  EXPECT_EQ(s["currentChild"], 1);
  EXPECT_EQ(s["currentGameNo"], 2);
  EXPECT_EQ(s["levelManager"]["Level1_scene_complete"][0], 1);
  EXPECT_EQ(s["levelManager"]["Level1_scene_complete"][1], 1);
  EXPECT_EQ(h.readDataFile("children/2/myDB.txt"), UiHarness::lines48({{1, "1"}}));
  EXPECT_NE(h.readDataFile("children.json").find("\"current\": 1"), std::string::npos);
}

TEST(Children, BackOnTheChooserReturnsHomeAndItsHomeButtonToo) {
  UiHarness h(withPictures());
  h.call("addChild", {"cat", ""});
  for (bool byKey : {true, false}) {
    pressPlay(h);
    ASSERT_EQ(h.state()["currentScreenName"], "ChildChooser");
    if (byKey)
      h.back();
    else
      tapStyle(h, "homeBTN");
    EXPECT_EQ(h.state()["currentScreenName"], "Home");
    EXPECT_EQ(h.state()["currentChild"], 1);
  }
}

// The grown-up's list by touch: a child added with an avatar and a name typed on the keyboard,
// renamed, then removed with its files moved aside.
TEST(Children, TheGrownUpsListAddsRenamesAndRemovesByTouch) {
  UiHarness h(withPictures());
  h.call("openChildrenList");
  h.frame();
  h.tapPicture("UI/children/add");
  h.tapPicture("UI/children/avatar-owl");
  ASSERT_EQ(h.state()["childrenPopup"], "name");
  h.tapPicture("UI/keyboard/key_m");  // a name begins in capitals
  h.tapPicture("UI/keyboard/key_shift");
  h.tapPicture("UI/keyboard/key_lwr_o");
  EXPECT_EQ(h.state()["childNameDraft"], "Mo");
  tapStyle(h, "childNameDone");
  nlohmann::json s = h.state();
  ASSERT_EQ(ids(s), (std::vector<int>{1, 2}));
  EXPECT_EQ(s["children"][1]["name"], "Mo");
  EXPECT_EQ(s["children"][1]["avatar"], "owl");
  EXPECT_EQ(s["childrenPopup"], "");

  h.tapPicture("UI/children/avatar-owl");
  ASSERT_EQ(h.state()["childrenPopup"], "card");
  tapStyle(h, "childRename");
  h.tapPicture("UI/keyboard/key_bkspace");
  h.tapPicture("UI/keyboard/key_lwr_e");
  tapStyle(h, "childNameDone");
  EXPECT_EQ(h.state()["children"][1]["name"], "Me");

  tapStyle(h, "childRemove");
  ASSERT_EQ(h.state()["childrenPopup"], "remove");
  tapStyle(h, "childRemoveYes");
  s = h.state();
  EXPECT_EQ(ids(s), std::vector<int>{1});
  EXPECT_TRUE(h.dataFileExists("children/removed/2/myDB.txt"));
  EXPECT_FALSE(h.dataFileExists("children/2"));
  EXPECT_EQ(s["childrenNote"], "Their files were moved to children/removed/2.");
  // The one child left has no Remove on its card.
  h.tapPicture("UI/children/avatar-fox");
  EXPECT_FALSE(h.drawn().buttonWithStyle("childRemove"));
  h.back();
  EXPECT_EQ(h.state()["childrenPopup"], "");
  h.back();
  EXPECT_EQ(h.state()["currentScreenName"], "Options");
}

// While a popup is up the list beneath answers nothing: a tap on another child's avatar under
// the mask changes nothing.
TEST(Children, APopupTakesEveryTouch) {
  UiHarness h(withPictures());
  h.call("addChild", {"cat", ""});
  h.call("addChild", {"pig", ""});
  h.call("openChildrenList");
  h.frame();
  h.tapPicture("UI/children/avatar-pig");
  ASSERT_EQ(h.state()["childrenSelected"], 3);
  h.tap({120, 700});  // beside the card, over the fox
  EXPECT_EQ(h.state()["childrenSelected"], 3);
  EXPECT_EQ(h.state()["childrenPopup"], "card");
}

TEST(Children, RemovingChildOneMovesItsFilesAndAnotherChildPlays) {
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48({{3, "1"}})));
  h.call("addChild", {"cat", ""});
  h.call("removeChild", {1});
  const nlohmann::json s = h.state();
  EXPECT_EQ(ids(s), std::vector<int>{2});
  EXPECT_EQ(s["currentChild"], 2);
  EXPECT_FALSE(h.dataFileExists("myDB.txt"));
  EXPECT_EQ(h.readDataFile("children/removed/1/myDB.txt"), UiHarness::lines48({{3, "1"}}));
  EXPECT_EQ(s["levelManager"]["Level1_scene_complete"][2], 0);
  // The last child stays; a new child never takes a removed child's id.
  h.call("removeChild", {2});
  EXPECT_EQ(ids(h.state()), std::vector<int>{2});
  h.call("addChild", {"dog", ""});
  EXPECT_EQ(ids(h.state()), (std::vector<int>{2, 3}));
}

TEST(Children, ResettingOneChildLeavesTheOthersMarks) {
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48({{1, "1"}}))
                  .withDataFile("children.json", R"({"children": [{"id": 1, "name": "", "avatar": "fox", "created": "2027-01-01"},
                      {"id": 2, "name": "", "avatar": "cat", "created": "2027-01-01"}], "current": 1})")
                  .withDataFile("children/2/myDB.txt", UiHarness::lines48({{5, "1"}})));
  h.call("resetChild", {2});
  EXPECT_EQ(h.readDataFile("children/2/myDB.txt"), UiHarness::lines48());
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}}));
  EXPECT_EQ(h.state()["levelManager"]["Level1_scene_complete"][0], 1);
  h.call("resetChild", {1});
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
  EXPECT_EQ(h.state()["levelManager"]["Level1_scene_complete"][0], 0);
}

// A damaged list is kept aside like the progress file's copies, and every child with a progress
// file on disk plays: child 1 and the child folders with a myDB.txt, in id order.
TEST(Children, ADamagedListIsKeptAsideAndTheChildrenOnDiskPlay) {
  const std::string damaged = R"({"children": [{"id": 7, "name": "Ada", "avatar": "owl", "created": "2027-01-01"}, {"id": "x"}], "current": 7)";
  UiHarness h(HarnessOptions()
                  .withDataFile("myDB.txt", UiHarness::lines48())
                  .withDataFile("children.json", damaged)
                  .withDataFile("children.json.bad", "an older copy")
                  .withDataFile("children/3/myDB.txt", UiHarness::lines48({{2, "1"}}))
                  .withDataFile("children/12/myDB.txt", UiHarness::lines48())
                  .withDataFile("children/04/myDB.txt", UiHarness::lines48())
                  .withDataFile("children/5/notes.txt", "no progress file"));
  const nlohmann::json s = h.state();
  EXPECT_EQ(ids(s), (std::vector<int>{1, 3, 12}));
  EXPECT_EQ(h.readDataFile("children.json.bad"), "an older copy");
  EXPECT_EQ(h.readDataFile("children.json.bad.2"), damaged);
  EXPECT_EQ(s["currentChild"], 1);
  // Rewritten whole: the next start reads it as it is.
  const std::string rewritten = h.readDataFile("children.json");
  EXPECT_NE(rewritten.find("\"id\": 12"), std::string::npos);
  EXPECT_EQ(rewritten.find("Ada"), std::string::npos);
}

TEST(Children, AtMostThirtyChildrenAndOnlyTheBooksAvatars) {
  UiHarness h;
  h.call("addChild", {"dragon", "X"});
  EXPECT_EQ(h.state()["children"].size(), 1u);
  for (int i = 0; i < 31; ++i) h.call("addChild", {"cat", ""});
  EXPECT_EQ(h.state()["children"].size(), 30u);
  EXPECT_FALSE(h.dataFileExists("children/31"));
}

}  // namespace
}  // namespace lumora::testing
