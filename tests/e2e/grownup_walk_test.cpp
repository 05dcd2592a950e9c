// A grown-up on the pack this build made, through the control mode: taps land on what the last
// frame drew (state's _gui), the gate is answered from its question's words alone, and what the
// app did is read back from state, the analytics log and the progress file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "tests/e2e/lumora_process.hpp"
#include "tests/support/spoken_numbers.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/file_text.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

const fs::path kPack = LUMORA_PACK_DIR;

// A folder without both files counts as no pack.
bool havePack() { return fs::exists(kPack / "scene.json") && fs::exists(kPack / "skin.json"); }

// Gives the answer as the keys to tap, in order from left to right; the gate tests never hard-code
// an answer.
std::string digitsOf(const std::string& question) { return std::to_string(lumora::testing::numberInWords(question)); }

class Grownup : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp keeps gtest from running the test body, so no test here starts the
    // program without a pack.
    if (!havePack()) GTEST_SKIP() << "no content pack at " << kPack;
  }

  // Each start in one test uses the same data folder and settings file under root, so a later run
  // finds what an earlier one left. The new process is built before the old one in app is
  // destroyed, which is why tests that start several runs call app.reset() first; otherwise two
  // programs would share the folder for a while.
  void start(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--assets", kPack.string(), "--data-dir", (root / "data").string(),
                                       "--settings", (root / "settings.json").string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    app = std::make_unique<ControlProcess>(arguments);
  }

  void writeSettings(const json& settings) {
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // its permissions change. Call this before start(), which hands the program the path.
    std::ofstream(root / "settings.json") << settings.dump();
    fs::permissions(root / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
  }

  void writeProgress(const std::string& line) {
    // The program has not run yet when this is called, so the folder has to be made here or the
    // stream would not open.
    fs::create_directories(root / "data");
    std::ofstream out(root / "data" / "myDB.txt");
    for (int i = 0; i < 48; ++i) out << line << "\n";
  }

  std::string progress() {
    return lumora::testing::fileText(root / "data" / "myDB.txt");
  }

  std::vector<std::string> events() { return analyticsEventNames(root / "data"); }

  void waitForTheHomeFilm() {
    // State is looked at before each wait, so a film that is already over costs no waiting;
    // otherwise it steps at most 30 seconds of the program's time.
    for (int second = 0; second < 30; ++second) {
      const json s = app->state();
      if (s["ends"] == true && s["_film"]["playing"] == false) return;
      app->ok("wait 1");
    }
    FAIL() << "the home film never ended";
  }

  // The middle of what the last frame drew, in screen pixels; null when it shows nowhere.
  static json middle(const json& item) {
    const json& box = item["visible"];
    if (!box.is_array() || box[2].get<double>() <= 0 || box[3].get<double>() <= 0) return nullptr;
    // A visible box of [100, 50, 40, 20] gives [120, 60].
    return json::array({box[0].get<double>() + box[2].get<double>() / 2, box[1].get<double>() + box[3].get<double>() / 2});
  }
  // Each match replaces the one before, so the last one in the list, drawn on top of the others,
  // is returned. With no match the result stays null, which tapOn reports as not drawn.
  static json lastDrawn(const json& list, const std::string& key, const std::string& value) {
    json found;
    for (const json& item : list)
      if (item[key] == value && !middle(item).is_null()) found = item;
    return found;
  }
  // Asks for state on each call, so the box is where the picture is now and not where it was
  // before an earlier tap.
  json picture(const std::string& path) { return lastDrawn(app->state()["_gui"]["pictures"], "path", path); }
  json button(const std::string& style) { return lastDrawn(app->state()["_gui"]["buttons"], "style", style); }

  void tapOn(const json& item, const std::string& what) {
    // The assertion leaves this helper at once, so a null item is never searched for its box.
    ASSERT_FALSE(item.is_null()) << what << " is not drawn";
    const json at = middle(item);
    app->ok("tap " + std::to_string(at[0].get<double>()) + " " + std::to_string(at[1].get<double>()));
  }
  void tapPicture(const std::string& path) { tapOn(picture(path), path); }
  // The buttons of a style drawn with their top at canvas y.
  json buttonsAt(const std::string& style, double y) {
    // Starts as an empty array and not as null, so callers can compare its size with 0.
    json found = json::array();
    // Kept in a variable because the loop walks a reference into it; a temporary could be gone
    // before the first button is read.
    const json state = app->state();
    for (const json& b : state["_gui"]["buttons"])
      if (b["style"] == style && b["canvas"][1] == y) found.push_back(b);
    return found;
  }

  // Reads the question and taps its digits where the keys are drawn.
  void answerTheGate() {
    const std::string question = app->state()["parentgate_questionlabel"];
    // Each tap looks the key up again in fresh state. The question is read once, before the first
    // tap.
    for (char digit : digitsOf(question)) tapPicture(std::string("UI/parentgate/") + digit);
  }

  lumora::testing::TempFolder root{"e2e-grownup"};
  // Declared after root and so destroyed before it: the program has ended before its data folder's
  // owner goes.
  std::unique_ptr<ControlProcess> app;
};

TEST_F(Grownup, TheHelpIconLeadsThroughTheGateToTheAboutScreen) {
  for (int seed = 1; seed <= 12; ++seed) {
    start({"--seed", std::to_string(seed)});
    app->ok("frames 10");
    tapPicture("UI/home/help");  // while the film plays: nothing
    tapPicture("UI/home/settings");
    json s = app->state();
    ASSERT_EQ(s["parentgate_no"], 0);
    ASSERT_EQ(s["currentScreenName"], "Home");
    waitForTheHomeFilm();
    tapPicture("UI/home/help");
    // The number tells what the gate was opened for: 2 from the help icon, 5 from the privacy link
    // in the tests below, and 0 when it is closed.
    ASSERT_EQ(app->state()["parentgate_no"], 2);
    // The log grows over the twelve runs because they share the data folder, so this count is the
    // index of the first event that the answer adds.
    const std::size_t before = events().size();
    answerTheGate();
    // The gate acts some time after the last digit, so the program's clock has to move on before
    // the result is read.
    app->ok("wait 1.1");
    app->ok("frames 3");
    s = app->state();
    EXPECT_EQ(s["currentScreenName"], "About") << "seed " << seed << ": " << s["parentgate_questionlabel"];
    EXPECT_EQ(s["parentgate_no"], 0);
    EXPECT_EQ(s["_review"]["requests"], 1);
    EXPECT_TRUE(s["_missing"].empty()) << s["_missing"];
    const std::vector<std::string> names = events();
    ASSERT_GE(names.size(), before + 2);
    EXPECT_EQ(names[before], "About_Screen");
    EXPECT_EQ(names[before + 1], "Parentgate");
    app.reset();
  }
}

TEST_F(Grownup, ThePrivacyLinkOpensItsAddressBehindTheGateOrNothingWithoutOne) {
  for (bool withAddress : {true, false}) {
    // Written again for each run: the empty object of the second run replaces the address the
    // first one left in the shared folder.
    writeSettings(withAddress ? json{{"links", {{"privacyPolicy", "https://example.org/privacy"}}}} : json::object());
    start({"--seed", "3"});
    // There is no wait for the film here: unlike the help and settings icons, this link is
    // expected to open the gate right after the start.
    app->ok("frames 2");
    tapPicture("UI/about/privacy_policy_text");
    ASSERT_EQ(app->state()["parentgate_no"], 5);
    EXPECT_TRUE(app->state()["_links"].empty()) << "nothing opens before the answer";
    answerTheGate();
    app->ok("wait 1.1");
    const json s = app->state();
    EXPECT_EQ(s["parentgate_no"], 0);
    // Without an address the gate still closes after the right answer, but the list of opened
    // links stays empty.
    EXPECT_EQ(s["_links"], withAddress ? json::array({"https://example.org/privacy"}) : json::array());
    EXPECT_EQ(events().back(), "Privacy_Policy");
    app->ok("frames 5");  // and the app goes on
    EXPECT_EQ(app->state()["currentScreenName"], "Home");
    app.reset();
  }
}

TEST_F(Grownup, AWrongAnswerShakesTheBoxAndAsksAgain) {
  start({"--seed", "9"});
  app->ok("frames 2");
  tapPicture("UI/about/privacy_policy_text");
  const std::string question = app->state()["parentgate_questionlabel"];
  std::string digits = digitsOf(question);
  // Changes only the last digit, so the answer keeps its length and is sure to be wrong: 123
  // becomes 124, and 129 becomes 120.
  digits.back() = digits.back() == '9' ? '0' : static_cast<char>(digits.back() + 1);
  for (char digit : digits) tapPicture(std::string("UI/parentgate/") + digit);
  // The waits add up to a timeline after the last tap: at 1.0 s the box shakes, at 1.44 s the
  // answer still shows, at 1.47 s it is cleared under the old question, and at 1.52 s the shake is
  // over and a new question stands. Changing one wait moves all the later checks.
  app->ok("wait 1.0");
  json s = app->state();
  EXPECT_EQ(s["bShake"], true);
  app->ok("wait 0.44");
  // Converted to a string first, because size() of a JSON string value is 1 whatever its length.
  EXPECT_EQ(app->state()["parentgate_answerlabel"].get<std::string>().size(), 7u);
  app->ok("wait 0.03");
  s = app->state();
  EXPECT_EQ(s["parentgate_answerlabel"], "");
  EXPECT_EQ(s["parentgate_questionlabel"], question);
  app->ok("wait 0.05");
  s = app->state();
  EXPECT_EQ(s["bShake"], false);
  EXPECT_NE(s["parentgate_questionlabel"], question);
  // The gate stays open for the same link, which has not been opened.
  EXPECT_EQ(s["parentgate_no"], 5);
  EXPECT_TRUE(s["_links"].empty());
}

TEST_F(Grownup, TheOptionsScreenAsAGrownUpUsesIt) {
  start();
  waitForTheHomeFilm();
  tapPicture("UI/home/settings");
  ASSERT_EQ(app->state()["currentScreenName"], "Options");
  EXPECT_EQ(events().back(), "Options_Screen");

  // The level arrows: only the right one on "AUTOMATIC", both in between, only the left on "LEVEL 4".
  const auto levelArrows = [this](const char* style) { return buttonsAt(style, 396); };
  for (int step = 0; step <= 4; ++step) {
    EXPECT_EQ(app->state()["Dtext"], step);
    EXPECT_EQ(levelArrows("left").size(), step >= 1 ? 1u : 0u) << step;
    EXPECT_EQ(levelArrows("right").size(), step <= 3 ? 1u : 0u) << step;
    const std::string name = step == 0 ? "AUTOMATIC" : "LEVEL " + std::to_string(step);
    EXPECT_FALSE(picture("UI/Options/" + name).is_null()) << name;
    if (step < 4) tapOn(levelArrows("right")[0], "the right level arrow");
  }

  // Music off stops the music on the next frame.
  ASSERT_EQ(app->state()["_audio"][0]["playing"], true);
  tapOn(buttonsAt("button", 547)[0], "the music toggle");
  app->ok("frames 1");
  json s = app->state();
  EXPECT_EQ(s["bgMusiconoff"], false);
  EXPECT_EQ(s["_audio"][0]["playing"], false);

  // Reset asks the gate, then asks again; "ok" writes zeros and keeps the settings.
  tapOn(button("reset"), "the reset button");
  ASSERT_EQ(app->state()["parentgate_no"], 6);
  EXPECT_EQ(app->state()["resetPopup"], false);
  answerTheGate();
  app->ok("wait 1.1");
  ASSERT_EQ(app->state()["resetPopup"], true);
  EXPECT_FALSE(picture("UI/options/reset_bg").is_null());
  tapOn(button("ok"), "the ok button");
  s = app->state();
  EXPECT_EQ(s["resetPopup"], false);
  std::string zeros;
  for (int i = 0; i < 48; ++i) zeros += "0\n";
  EXPECT_EQ(progress(), zeros);
  EXPECT_EQ(s["Dtext"], 4);
  EXPECT_EQ(s["bgMusiconoff"], false);

  tapOn(button("done"), "the done button");
  EXPECT_EQ(app->state()["currentScreenName"], "Home");
  EXPECT_TRUE(app->state()["_missing"].empty()) << app->state()["_missing"];
}

// A child let loose on the options screen: a thousand taps anywhere (and back to the screen
// through the settings icon whenever one leaves it) never wipe the marks, as only a grown-up
// answering the gate reaches the reset's confirmation.
TEST_F(Grownup, AThousandRandomTapsOnTheOptionsScreenLeaveTheProgressAlone) {
  writeProgress("1");
  const std::string marks = progress();
  start({"--seed", "11"});
  std::mt19937 random(2027);
  std::uniform_real_distribution<double> x(0, 2048), y(0, 1536);
  int gateOpenings = 0;
  bool gateWasOpen = false;
  for (int tap = 0; tap < 1000; ++tap) {
    const json s = app->send("state currentScreenName parentgate_no")["state"];
    if (s["currentScreenName"] != "Options") {
      ASSERT_EQ(s["currentScreenName"], "Home") << "tap " << tap;
      waitForTheHomeFilm();
      tapPicture("UI/home/settings");
      continue;
    }
    const bool gateOpen = s["parentgate_no"] != 0;
    gateOpenings += gateOpen && !gateWasOpen;
    gateWasOpen = gateOpen;
    app->ok("tap " + std::to_string(x(random)) + " " + std::to_string(y(random)));
  }
  EXPECT_GT(gateOpenings, 0) << "the taps never reached the reset button";
  EXPECT_EQ(progress(), marks);
  EXPECT_EQ(app->state()["levelManager"]["Level1_scene_complete"], json(std::vector<int>(12, 1)));
}

// A child let loose on Play's chooser and the home screen of a device that three children share:
// a thousand taps, half of them on what is drawn, never add, rename or remove anyone (only the
// grown-up's list behind the gate does). A tap that leaves the two screens is followed by the way
// home, a gate it opens by its close button, the play-more page by the back key.
TEST_F(Grownup, AThousandRandomTapsOnTheChooserAndHomeChangeNoChild) {
  const json children = json::parse(R"([{"id": 1, "name": "", "avatar": "fox", "colour": "sun", "created": "2027-01-01"},
      {"id": 2, "name": "Ada", "avatar": "owl", "colour": "mint", "created": "2027-01-01"},
      {"id": 3, "name": "Ben", "avatar": "frog", "colour": "sky", "created": "2027-01-02"}])");
  writeProgress("0");
  for (const char* folder : {"children/2", "children/3"}) {
    fs::create_directories(root / "data" / folder);
    fs::copy_file(root / "data" / "myDB.txt", root / "data" / folder / "myDB.txt");
  }
  std::ofstream(root / "data" / "children.json") << json{{"children", children}, {"current", 1}}.dump();
  start({"--seed", "5"});
  waitForTheHomeFilm();
  std::mt19937 random(19);
  std::uniform_real_distribution<double> x(0, 2048), y(0, 1536);
  int onChooser = 0, chosen = 0;
  std::map<std::string, int> seen;
  for (int tap = 0; tap < 1000; ++tap) {
    const json s = app->send("state currentScreenName children parentgate_no playmore")["state"];
    ASSERT_EQ(s["children"], children) << "after tap " << tap;
    const std::string screen = s["currentScreenName"];
    ++seen[screen + (s["parentgate_no"] != 0 ? " gate" : "") + (s["playmore"] == true ? " play-more" : "")];
    // A gate (the help icon's, the privacy link's) holds the taps among its keys: closed again;
    // and the play-more page is left by the back key.
    if (s["parentgate_no"] != 0) {
      tapOn(button("close"), "the gate's close button");
      continue;
    }
    if (s["playmore"] == true) {
      app->ok("back");
      waitForTheHomeFilm();
      continue;
    }
    if (screen != "Home" && screen != "ChildChooser") {
      chosen += screen == "gamescene";
      app->ok("call hitHome");
      waitForTheHomeFilm();
      continue;
    }
    onChooser += screen == "ChildChooser";
    const json drawn = app->send("state _gui")["state"]["_gui"];
    std::vector<json> things;
    for (const char* list : {"buttons", "pictures"})
      for (const json& item : drawn[list]) things.push_back(item["visible"]);
    if (random() % 2 == 0 && !things.empty()) {
      const json& box = things[random() % things.size()];
      std::uniform_real_distribution<double> dx(0, box[2].get<double>()), dy(0, box[3].get<double>());
      app->ok("tap " + std::to_string(box[0].get<double>() + dx(random)) + " " + std::to_string(box[1].get<double>() + dy(random)));
    } else {
      app->ok("tap " + std::to_string(x(random)) + " " + std::to_string(y(random)));
    }
  }
  EXPECT_GT(onChooser, 50) << "the taps must have spent time on the chooser: " << json(seen).dump();
  EXPECT_GT(chosen, 0) << "a tap on an avatar plays";
  EXPECT_EQ(app->state()["children"], children);
  EXPECT_FALSE(fs::exists(root / "data" / "children" / "removed"));
  std::ifstream list(root / "data" / "children.json");
  EXPECT_EQ(json::parse(list)["children"], children);
}

TEST_F(Grownup, PlayOnAFinishedBookStartsItAgainFromTheFirstScene) {
  // Has to come before start(), so that the program finds all 48 entries finished.
  writeProgress("1");
  start();
  waitForTheHomeFilm();
  tapOn(button("playBTN"), "the play button");
  const json s = app->state();
  std::string zeros;
  for (int i = 0; i < 48; ++i) zeros += "0\n";
  EXPECT_EQ(progress(), zeros);
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  // Levels count from 1 but scenes from 0, so this pair is the very first scene.
  EXPECT_EQ(s["level_selection"], 1);
  EXPECT_EQ(s["currentGameNo"], 0);
}

TEST_F(Grownup, OnAWideScreenTheSettingsIconKeepsItsDistanceFromTheRightEdge) {
  for (const char* screen : {"2048x1536", "1920x1080"}) {
    start({"--screen", screen});
    waitForTheHomeFilm();
    const json icon = picture("UI/home/settings");
    ASSERT_FALSE(icon.is_null());
    // std::stod stops at the "x", so this is the width alone. The height is cut out at position 5,
    // which needs a width of four digits.
    const double width = std::stod(screen);
    const double scale = std::stod(std::string(screen).substr(5)) / 1536.0;
    // The canvas is 1536 units high. At 1920x1080 the scale is 1080 / 1536 = 0.703125 and the
    // canvas is 1920 / 0.703125 = 2730.67 units wide, 682.67 more than 2048. Half of that, 341.33,
    // is added to the icon's 1874, which makes 2215.33.
    EXPECT_NEAR(icon["canvas"][0].get<double>(), width == 1920 ? 2215.33 : 1874, 0.01) << screen;
    const double gap = width - (icon["screen"][0].get<double>() + icon["screen"][2].get<double>());
    // The distance is 26 canvas units, so 26 pixels on the first screen and about 18.28 on the
    // second.
    EXPECT_NEAR(gap, 26 * scale, 0.05) << screen;
    EXPECT_TRUE(app->state()["_missing"].empty());
    app.reset();
  }
}

}  // namespace
