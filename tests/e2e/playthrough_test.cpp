// The whole book played through the control mode as a child plays it, on the pack this build
// made and a fresh data folder, with taps, drags and the back key only: the home film, play, every
// scene of the four levels (each object touched on an opaque pixel of its picture, each sentence
// word of levels 3 and 4 in the sentence, each word spelled by dragging its tiles into the wells,
// the distractors of level 4 refused), the colour film, the arrows, the level-end screen and the
// overlay. `state` only tells where things are drawn and what the app did. Along the way the
// progress file, the analytics log and the missing resources are checked, and one screenshot of
// each kind of screen is kept in the build folder (artefacts/playthrough/). Then the program is
// started again on the same data folder, where play on the finished book starts it over.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "content/book.hpp"
#include "tests/e2e/drawn_items.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/e2e/pack_pictures.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

namespace book = lumora::content;

const fs::path kPack = LUMORA_PACK_DIR;
const fs::path kArtefacts = fs::path(LUMORA_BINARY_DIR) / "artefacts" / "playthrough";

constexpr int kLevels = 4;
constexpr const char* kTile = "objectHolder_box_blue";
constexpr const char* kWell = "UI/scenes/letter_well";
constexpr const char* kObject = "objectHolder_scene";

std::string number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The scene key as the analytics log spells it.
// A progress file of 48 lines of "0" with some lines (1-based) replaced.
std::string progressFileText(const std::map<int, std::string>& lines) {
  std::string text;
  for (int line = 1; line <= 48; ++line) text += (lines.count(line) ? lines.at(line) : "0") + "\n";
  return text;
}

std::string eventKey(int scene) {
  std::string key(book::kThumbnailArray[static_cast<std::size_t>(scene)]);
  std::replace(key.begin(), key.end(), '-', '_');
  return key;
}

class Playthrough : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kPack / "scene.json") || !fs::exists(kPack / "skin.json"))
      GTEST_SKIP() << "no content pack at " << kPack;
    fs::remove_all(kArtefacts);  // what this run shows, nothing older
    fs::create_directories(kArtefacts);
  }

  void start() {
    // A phone's landscape screen: canvas units are not screen pixels, and the canvas has margins.
    app = std::make_unique<ControlProcess>(std::vector<std::string>{
        "--assets", kPack.string(), "--data-dir", data().string(), "--screen", "1920x1080", "--seed", "11"});
  }
  fs::path data() const { return root.path() / "data"; }

  // --- what the app shows and keeps ---

  // The state, with the checks that hold at every look: no resource asked for in vain, and a
  // progress file of 48 valid lines.
  json look() {
    json s = app->state();
    ++looks;
    EXPECT_TRUE(s["_missing"].empty()) << s["_missing"].dump();
    marks();
    return s;
  }

  // The progress file's 48 marks; one failure naming what is wrong when it is not 48 lines of
  // "0" or "1", each ending in a line feed.
  std::vector<int> marks() {
    const std::string text = lumora::testing::fileText(data() / "myDB.txt");
    std::vector<int> values;
    std::string fault;
    for (std::size_t at = 0; at < text.size() && fault.empty();) {
      const std::size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (end == std::string::npos)
        fault = "the last line has no line feed";
      else if (line != "0" && line != "1")
        fault = "line " + std::to_string(values.size() + 1) + " is \"" + line + "\"";
      values.push_back(line == "1" ? 1 : 0);
      at = end + 1;
    }
    if (fault.empty() && values.size() != 48) fault = std::to_string(values.size()) + " lines";
    if (!fault.empty()) ADD_FAILURE() << "progress file: " << fault << ":\n" << text;
    values.resize(48);
    return values;
  }

  // 1 exactly for the finished scenes (level - 1) * 12 + scene.
  void expectMarks(const std::string& when) {
    const std::vector<int> now = marks();
    for (int line = 0; line < 48; ++line)
      EXPECT_EQ(now[static_cast<std::size_t>(line)], finished.count(line)) << when << ": line " << line + 1;
  }

  void expectEvents(const std::string& when) { EXPECT_EQ(analyticsEventNames(data()), expectedEvents) << when; }

  // One screenshot of each kind of screen, the first time it shows.
  void keep(const std::string& kind) {
    if (!kept.insert(kind).second) return;
    app->ok("screenshot " + (kArtefacts / (kind + ".png")).string());
  }

  // Looks every `step` seconds of app time, after a first wait, until `ready`; fails after
  // `limit` seconds.
  json waitFor(const std::function<bool(const json&)>& ready, double first, double step, double limit,
               const std::string& what) {
    if (first > 0) app->ok("wait " + number(first));
    for (double waited = first; waited <= limit; waited += step) {
      json s = look();
      if (ready(s)) return s;
      app->ok("wait " + number(step));
    }
    ADD_FAILURE() << what << " did not happen within " << limit << " s";
    return look();
  }

  void tapAt(double x, double y) { app->ok("tap " + number(x) + " " + number(y)); }
  void dragFromTo(const DrawnBox& from, const DrawnBox& to) {
    app->ok("drag " + number(from.middleX()) + " " + number(from.middleY()) + " " + number(to.middleX()) + " " +
            number(to.middleY()) + " 8");
  }

  // --- the page ---

  // Touches required entry j of the page: a picture object on an opaque pixel that no other
  // object covers and no button lies over, a sentence-only word where the sentence shows it.
  void touchEntry(const json& s, int scene, int j) {
    const json& row = s["gamescene_points"][scene][j];
    const std::string word = row[0];
    const std::string folder = "UI/scenes/" + std::string(book::kThumbnailArray[static_cast<std::size_t>(scene)]) + "/";
    std::vector<json> objects;
    json mine;
    for (const json& picture : s["_gui"]["pictures"]) {
      const std::string path = picture["path"];
      const bool object = path.find("-spelling") != std::string::npos || path.find("-scene") != std::string::npos;
      if (path.rfind(folder, 0) != 0 || !object) continue;
      objects.push_back(picture);
      if (path.rfind(folder + word + "-", 0) == 0) mine = picture;
    }
    if (mine.is_null()) {
      for (const json& b : allDrawn(s, "buttons", "style", kObject))
        if (b["caption"] == word && b["canvas"][0] == std::stod(row[1].get<std::string>())) return tapOn(*app, b, word);
      ADD_FAILURE() << "\"" << word << "\" is drawn neither as a picture nor in the sentence";
      return;
    }
    std::vector<DrawnBox> otherButtons;
    for (const json& b : s["_gui"]["buttons"])
      if (b["style"] != kObject) otherButtons.emplace_back(b["visible"]);
    const auto at = pictures.opaquePoint(mine, [&](double x, double y) {
      for (const DrawnBox& b : otherButtons)
        if (b.contains(x, y)) return false;
      for (const json& other : objects)
        if (other["path"] != mine["path"] && pictures.alphaAt(other, x, y) > 0) return false;
      return true;
    });
    ASSERT_TRUE(at) << "no free opaque pixel on " << mine["path"];
    tapAt(at->first, at->second);
  }

  // After a touch: the activity of entry j, open and settled, its wells laid out.
  json waitForActivity(int j, std::size_t letters) {
    return waitFor(
        [&](const json& s) {
          return s["gamescene_activity"] == true && s["gamescene_activity_no"] == j && s["jumpIn"] == false &&
                 s["jumpInMid"] == false && allDrawn(s, "pictures", "path", kWell).size() == letters;
        },
        1.9, 0.1, 5, "the spelling of entry " + std::to_string(j));
  }

  // Drags the tiles of `word` into its wells, left to right; at level 4 a distractor first,
  // which no well takes.
  void spell(const json& s, const std::string& word, int level) {
    const std::vector<json> tiles = allDrawn(s, "buttons", "style", kTile);
    std::vector<json> wells = allDrawn(s, "pictures", "path", kWell);
    std::sort(wells.begin(), wells.end(), [](const json& a, const json& b) { return a["screen"][0] < b["screen"][0]; });
    const std::size_t extra = level == 4 ? 3 : 0;
    ASSERT_EQ(tiles.size(), word.size() + extra) << word;
    ASSERT_EQ(wells.size(), word.size()) << word;
    std::vector<bool> used(tiles.size());
    if (level == 4) {
      std::set<std::string> distractors;
      for (std::size_t k = word.size(); k < tiles.size(); ++k) {
        const std::string letter = tiles[k]["caption"];
        EXPECT_EQ(word.find(letter), std::string::npos) << letter << " in " << word;
        distractors.insert(letter);
      }
      EXPECT_EQ(distractors.size(), 3u) << word;
      dragFromTo(DrawnBox(tiles[word.size()]["screen"]), DrawnBox(wells[0]["screen"]));
      app->ok("wait 0.6");  // it flies home
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
      std::size_t k = 0;
      while (k < tiles.size() && (used[k] || tiles[k]["caption"] != std::string(1, word[i]))) ++k;
      ASSERT_LT(k, tiles.size()) << "no tile " << word[i] << " for " << word;
      used[k] = true;
      dragFromTo(DrawnBox(tiles[k]["screen"]), DrawnBox(wells[i]["screen"]));
      app->ok("frames 3");
    }
  }

  // Finds and spells entry j; the state once the picture is back on the page.
  json findAndSpell(int level, int scene, int j) {
    const std::string word(book::kGamescenePoints[static_cast<std::size_t>(scene)][static_cast<std::size_t>(j)][0]);
    touchEntry(look(), scene, j);
    json s = waitForActivity(j, word.size());
    keep(level == 4 ? "spelling_with_distractors" : s["spellingTexture"] == "" ? "spelling_a_sentence_word" : "spelling");
    spell(s, word, level);
    s = waitFor([](const json& t) { return t["gamescene_activity"] == false && t["jumpBack"] == false && t["jumpBackMid"] == false; },
                5, 0.25, 12, "the end of \"" + word + "\"");
    EXPECT_EQ(s["dictionary"]["Answer_found_blue_" + std::to_string(j)], word.size()) << word;
    return s;
  }

  // A word left with one letter placed, by the back key: nothing of it is kept.
  void startAndLeave(int scene, int j) {
    const std::string word(book::kGamescenePoints[static_cast<std::size_t>(scene)][static_cast<std::size_t>(j)][0]);
    touchEntry(look(), scene, j);
    const json s = waitForActivity(j, word.size());
    const std::vector<json> tiles = allDrawn(s, "buttons", "style", kTile);
    std::vector<json> wells = allDrawn(s, "pictures", "path", kWell);
    std::sort(wells.begin(), wells.end(), [](const json& a, const json& b) { return a["screen"][0] < b["screen"][0]; });
    dragFromTo(DrawnBox(tiles[0]["screen"]), DrawnBox(wells[0]["screen"]));
    app->ok("wait 0.5");
    app->ok("back");
    const json back = waitFor([](const json& t) { return t["gamescene_activity"] == false && t["jumpBack"] == false; }, 0, 0.25,
                              3, "the way back from \"" + word + "\"");
    EXPECT_EQ(back["dictionary"]["Answer_found_blue_" + std::to_string(j)], 0) << word;
    EXPECT_EQ(back["currentScreenName"], "gamescene");
  }

  // Plays the open scene to its arrows and takes the right one.
  void playScene(int level, int scene, bool enteredByArrow) {
    const std::string where = "level " + std::to_string(level) + " scene " + std::to_string(scene);
    SCOPED_TRACE(where);
    json s = look();
    ASSERT_EQ(s["currentScreenName"], "gamescene");
    ASSERT_EQ(s["currentGameNo"], scene);
    ASSERT_EQ(s["level_selection"], level);
    ASSERT_EQ(s["sceneCompleted"], false);
    keep("scene_page");
    if (enteredByArrow) {
      expectedEvents.push_back("Level_" + std::to_string(level) + "_Played");
      expectedEvents.push_back("Level_" + std::to_string(level) + "_" + eventKey(scene) + "_Played");
    }
    expectEvents("on entering " + where);
    expectMarks("on entering " + where);
    const int required = (level <= 2 ? book::kObjectWordCount : book::kAllWordCount)[static_cast<std::size_t>(scene)];
    ASSERT_EQ(s["wordinscene_count"][scene], required);

    if (level == 1 && scene == 1) startAndLeave(scene, 0);
    for (int j = 0; j < required; ++j) {
      const std::size_t letters = book::kGamescenePoints[static_cast<std::size_t>(scene)][static_cast<std::size_t>(j)][0].size();
      // A word said twice is spelled once: its twin completes with it.
      if (s["dictionary"]["Answer_found_blue_" + std::to_string(j)] == letters) continue;
      s = findAndSpell(level, scene, j);
    }
    EXPECT_EQ(s["AllThreeFound"], required);

    // The page fades to colour, the scene's film plays and its sentence is read with it.
    const std::string key(book::kThumbnailArray[static_cast<std::size_t>(scene)]);
    s = waitFor([](const json& t) { return t["_film"]["playing"] == true && t["frameReady1"] == true; }, 2, 0.25, 6,
                "the scene film");
    EXPECT_EQ(s["alphaValue"], 0) << "the black-and-white page has faded";
    EXPECT_EQ(fs::path(s["_film"]["source"].get<std::string>()).filename(), key + ".mp4");
    EXPECT_EQ(s["_audio"][4]["clip"], "Sounds/phrases/" + key);
    EXPECT_EQ(s["startPhraseReading"], true);
    keep("scene_film");
    s = waitFor([](const json& t) { return t["sceneCompleted"] == true && t["dropDownArrow"] == false; }, 5, 0.5, 20,
                "the arrows");
    keep("scene_done");
    EXPECT_EQ(s["scene_completion"]["Level" + std::to_string(level) + "_status"][scene], 1);
    finished.insert((level - 1) * 12 + scene);
    expectedEvents.push_back("Level_" + std::to_string(level) + "_Played");  // the page has faded
    expectedEvents.push_back("Level_" + std::to_string(level) + "_Played");  // the film is ready
    expectedEvents.push_back("Level_" + std::to_string(level) + "_" + eventKey(scene) + "_Completed");
    expectEvents("at the end of " + where);
    expectMarks("at the end of " + where);
    ASSERT_EQ(allDrawn(s, "buttons", "style", "leftArrow").size(), 1u);
    tapOn(*app, lastDrawn(s, "buttons", "style", "rightArrow"), "the right arrow");
    app->ok("frames 2");
  }

  json playWithAWrongDrop(int scene);

  void waitForPlayButton() {
    waitFor([](const json& s) { return !lastDrawn(s, "buttons", "style", "playBTN").is_null(); }, 0, 0.5, 10,
            "the play button");
  }

  lumora::testing::TempFolder root{"e2e-playthrough"};
  std::unique_ptr<ControlProcess> app;
  PackPictures pictures{kPack};
  std::set<int> finished;  // progress lines (0..47) of the finished scenes
  std::vector<std::string> expectedEvents;
  std::set<std::string> kept;
  int looks = 0;
};

// The last scene of level 1 played by touch with a letter dropped on the wrong well, then the way home: the
// learning log holds exactly that play, and the grown-up's progress view and its saved report show
// the same figures. (No screenshots: the whole book's test keeps those.)
// Level 1's `scene` by touch: its first word with one refused drop first (its second letter on
// the first well), then every word; returns once the arrows are down.
json Playthrough::playWithAWrongDrop(int scene) {
  const std::string first(book::kGamescenePoints[static_cast<std::size_t>(scene)][0][0]);
  EXPECT_NE(first[0], first[1]) << "the wrong drop needs two different letters";
  touchEntry(look(), scene, 0);
  json s = waitForActivity(0, first.size());
  std::vector<json> wells = allDrawn(s, "pictures", "path", kWell);
  std::sort(wells.begin(), wells.end(), [](const json& a, const json& b) { return a["screen"][0] < b["screen"][0]; });
  for (const json& tile : allDrawn(s, "buttons", "style", kTile))
    if (tile["caption"] == std::string(1, first[1])) {
      dragFromTo(DrawnBox(tile["screen"]), DrawnBox(wells[0]["screen"]));
      break;
    }
  app->ok("wait 0.6");
  EXPECT_EQ(look()["learningRefusedDrops"], json::parse(R"([{"tile":")" + std::string(1, first[1]) + R"(","well":")" +
                                                        std::string(1, first[0]) + R"("}])"));
  spell(look(), first, 1);
  waitFor([](const json& t) { return t["gamescene_activity"] == false && t["jumpBackMid"] == false; }, 5, 0.25, 12,
          "the end of the first word");
  for (int j = 1; j < book::kObjectWordCount[static_cast<std::size_t>(scene)]; ++j) findAndSpell(1, scene, j);
  return waitFor([](const json& t) { return t["sceneCompleted"] == true && t["dropDownArrow"] == false; }, 5, 0.5, 30,
                 "the arrows");
}

class LearningPlay : public Playthrough {
 protected:
  void SetUp() override {
    if (!fs::exists(kPack / "scene.json") || !fs::exists(kPack / "skin.json"))
      GTEST_SKIP() << "no content pack at " << kPack;
  }

  std::vector<json> logLines() {
    std::vector<json> lines;
    std::istringstream in(lumora::testing::fileText(data() / "learning.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
};

TEST_F(LearningPlay, TheLogHoldsWhatWasPlayedAndTheViewAndReportShowIt) {
  // Every scene of level 1 but the first is finished already, so this scene finishes the level.
  fs::create_directories(data());
  std::string saved = "0\n";
  for (int line = 2; line <= 48; ++line) saved += line <= 12 ? "1\n" : "0\n";
  std::ofstream(data() / "myDB.txt") << saved;
  start();
  waitForPlayButton();
  tapOn(*app, lastDrawn(look(), "buttons", "style", "playBTN"), "the play button");
  app->ok("frames 2");
  constexpr int scene = 0;
  const int required = book::kObjectWordCount[scene];
  const std::string first(book::kGamescenePoints[scene][0][0]);
  ASSERT_GE(first.size(), 2u);
  ASSERT_NE(first[0], first[1]) << "the wrong drop needs two different letters";

  json s = playWithAWrongDrop(scene);
  tapOn(*app, lastDrawn(s, "buttons", "style", "homeBTN"), "the home button");
  app->ok("frames 2");
  EXPECT_EQ(look()["learningBookOpen"], false);

  const std::vector<json> lines = logLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(required) + 4) << lumora::testing::fileText(data() / "learning.jsonl");
  EXPECT_EQ(lines.front()["event"], "bookOpened");
  for (int j = 0; j < required; ++j) {
    const json& line = lines[static_cast<std::size_t>(j) + 1];
    EXPECT_EQ(line["event"], "wordSpelled");
    EXPECT_EQ(line["word"], book::kGamescenePoints[scene][static_cast<std::size_t>(j)][0]);
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["scene"], scene);
    EXPECT_GT(line["seconds"].get<double>(), 0.5) << "from the opening to the last drop";
    EXPECT_EQ(line["refused"].size(), j == 0 ? 1u : 0u);
  }
  EXPECT_EQ(lines[static_cast<std::size_t>(required) + 1]["event"], "sceneFinished");
  EXPECT_EQ(lines[static_cast<std::size_t>(required) + 2]["event"], "levelFinished");
  EXPECT_EQ(lines[static_cast<std::size_t>(required) + 2]["level"], 1);
  const json& closed = lines.back();
  EXPECT_EQ(closed["event"], "bookClosed");
  double previous = 0;
  for (const json& line : lines) {
    EXPECT_GE(line["played"].get<double>(), previous) << line.dump();
    previous = line["played"];
    EXPECT_EQ(line.dump().find("Child"), std::string::npos) << "no name in the log";
  }

  // The grown-up's view of it: the options screen, "Progress", the parent gate answered key by key;
  // then "Save report" tapped where it is drawn.
  waitForPlayButton();  // the home screen's icons answer once its film has played
  tapOn(*app, lastDrawn(look(), "pictures", "path", "UI/home/settings"), "the settings button");
  app->ok("frames 2");
  tapOn(*app, lastDrawn(look(), "buttons", "style", "progressBTN"), "Progress");
  app->ok("frames 2");
  s = look();
  const std::vector<json> keys = allDrawn(s, "buttons", "style", "parentgate_keys");
  ASSERT_EQ(keys.size(), 11u) << "the parent gate is up";
  for (const char* digit : {"random_badge1", "random_badge2", "random_badge3", "random_badge4"})
    tapOn(*app, keys[s[digit].get<std::size_t>()], digit);
  s = waitFor([](const json& t) { return t["currentScreenName"] == "ProgressView"; }, 1, 0.25, 3, "the progress view");
  ASSERT_EQ(s["currentScreenName"], "ProgressView");
  const json figures = s["progressFigures"];
  for (int other = 0; other < 12; ++other) EXPECT_EQ(figures["grid"][0][other], "done") << other;
  EXPECT_EQ(figures["grid"][1][0], "not yet");
  EXPECT_EQ(figures["wordsThisWeek"], required);
  EXPECT_EQ(figures["hardestWords"], json::parse(R"([{"word":")" + first + R"(","refusedDrops":1}])"));
  EXPECT_EQ(figures["confusedPairs"][0]["times"], 1);
  const double minutes = closed["played"].get<double>() / 60;
  EXPECT_NEAR(figures["minutesPerDay"][13].get<double>(), minutes, 1e-9);
  const std::string shown = textsDrawn(s);
  for (const std::string& text : {first + "   1", std::string(1, first[1]) + " -> " + std::string(1, first[0]) + "   1",
                                  "Words spelled this week: " + std::to_string(required)})
    EXPECT_NE(shown.find(text), std::string::npos) << text << " in " << shown;
  tapOn(*app, lastDrawn(s, "buttons", "caption", "Save report"), "Save report");
  app->ok("frames 2");
  s = look();
  const std::string savedTo = s["reportSavedTo"];
  const std::string today = figures["days"][13];
  const std::string base = "report-1-" + today;
  EXPECT_EQ(savedTo, "Saved " + (data() / (base + ".html")).string() + " and " + base + ".csv.");
  EXPECT_NE(textsDrawn(s).find(savedTo), std::string::npos) << "the view says where it wrote the report";
  const std::string html = lumora::testing::fileText(data() / (base + ".html"));
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http"), std::string::npos);
  EXPECT_NE(html.find("<li>" + first + ": 1</li>"), std::string::npos) << html;
  EXPECT_NE(html.find("<h2>Words spelled this week</h2>\n<p>" + std::to_string(required) + "</p>"), std::string::npos);
  const std::string csv = lumora::testing::fileText(data() / (base + ".csv"));
  EXPECT_NE(csv.find("scene,level 1 scene 1,done\n"), std::string::npos) << csv;
  char minutesText[32];
  std::snprintf(minutesText, sizeof minutesText, "%.1f", minutes);
  EXPECT_NE(csv.find("minutes played," + today + "," + minutesText + "\n"), std::string::npos) << csv;
  app->ok("back");
  EXPECT_EQ(look()["currentScreenName"], "Options");
  app->ok("quit");
  EXPECT_EQ(app->waitForExit(), 0);
}

// Two children on one device, as a family would set it up: a grown-up adds the second child
// behind the gate on the options screen, typing a name on the on-screen keyboard; the second child
// chooses itself on Play and finishes scene 1 by touch. That mark and that play go to the second
// child's files alone, the first child's old progress file stays byte for byte, the progress view
// tells the two apart, and the next start finds both.
class ChildrenPlay : public Playthrough {
 protected:
  void SetUp() override {
    if (!fs::exists(kPack / "scene.json") || !fs::exists(kPack / "skin.json"))
      GTEST_SKIP() << "no content pack at " << kPack;
  }

  void tapDrawn(const char* list, const char* key, const std::string& value) {
    tapOn(*app, lastDrawn(look(), list, key, value), value);
    app->ok("frames 2");
  }
  // The asked digits typed on the gate's keypad where it is drawn, as a grown-up reads them.
  void answerGate() {
    const json s = look();
    const std::vector<json> keys = allDrawn(s, "buttons", "style", "parentgate_keys");
    ASSERT_EQ(keys.size(), 11u);
    for (const char* digit : {"random_badge1", "random_badge2", "random_badge3", "random_badge4"})
      tapOn(*app, keys[s[digit].get<std::size_t>()], digit);
    app->ok("wait 1.5");
  }
  void openOptionsFromHome() {
    waitForPlayButton();
    tapDrawn("pictures", "path", "UI/home/settings");
    ASSERT_EQ(look()["currentScreenName"], "Options");
  }
};

TEST_F(ChildrenPlay, TheSecondChildsPlayGoesToItsOwnFilesAndTheFirstChildsMarksStay) {
  fs::create_directories(data());
  const std::string oldMarks = progressFileText({{4, "1"}, {5, "1"}});
  std::ofstream(data() / "myDB.txt", std::ios::binary) << oldMarks;
  start();
  openOptionsFromHome();
  tapDrawn("buttons", "style", "childrenBTN");
  ASSERT_EQ(look()["parentgate_no"], 7);
  answerGate();
  ASSERT_EQ(look()["currentScreenName"], "Children");
  tapDrawn("pictures", "path", "UI/children/add");
  tapDrawn("pictures", "path", "UI/children/avatar-cat");
  for (const char* key : {"UI/keyboard/key_z", "UI/keyboard/key_shift", "UI/keyboard/key_lwr_o", "UI/keyboard/key_lwr_e"})
    tapDrawn("pictures", "path", key);
  tapDrawn("buttons", "style", "childNameDone");
  json s = look();
  ASSERT_EQ(s["children"].size(), 2u);
  EXPECT_EQ(s["children"][1]["name"], "Zoe");
  EXPECT_NE(textsDrawn(s).find("Zoe"), std::string::npos) << "the list shows the new name";
  EXPECT_EQ(lumora::testing::fileText(data() / "myDB.txt"), oldMarks);
  tapDrawn("buttons", "style", "leftArrowGrey");
  tapDrawn("buttons", "style", "done");

  // Play asks who is reading; the child who played last is framed.
  waitForPlayButton();
  tapDrawn("buttons", "style", "playBTN");
  s = look();
  ASSERT_EQ(s["currentScreenName"], "ChildChooser");
  EXPECT_NE(textsDrawn(s).find("Zoe"), std::string::npos);
  tapDrawn("pictures", "path", "UI/children/avatar-cat");
  s = look();
  ASSERT_EQ(s["currentChild"], 2);
  ASSERT_EQ(s["currentScreenName"], "gamescene");
  ASSERT_EQ(s["currentGameNo"], 0) << "a child who never played starts at the first scene";
  s = playWithAWrongDrop(0);

  EXPECT_EQ(lumora::testing::fileText(data() / "children/2/myDB.txt"), progressFileText({{1, "1"}}));
  EXPECT_EQ(lumora::testing::fileText(data() / "myDB.txt"), oldMarks);
  const std::string zoesLog = lumora::testing::fileText(data() / "children/2/learning.jsonl");
  const std::string first(book::kGamescenePoints[0][0][0]);
  EXPECT_NE(zoesLog.find(R"("word":")" + first + R"(")"), std::string::npos) << zoesLog;
  EXPECT_NE(zoesLog.find(R"("refused":[{"tile":")" + std::string(1, first[1])), std::string::npos) << zoesLog;
  EXPECT_EQ(lumora::testing::fileText(data() / "learning.jsonl").find("wordSpelled"), std::string::npos)
      << "nothing of Zoe's play in the first child's log";
  for (const std::string log : {"children/2/learning.jsonl", "analytics.jsonl"})
    EXPECT_EQ(lumora::testing::fileText(data() / log).find("Zoe"), std::string::npos) << "no name in " << log;

  // The progress view, behind its own gate, shows Zoe's mark for Zoe alone.
  tapOn(*app, lastDrawn(s, "buttons", "style", "homeBTN"), "the home button");
  app->ok("frames 2");
  openOptionsFromHome();
  tapDrawn("buttons", "style", "progressBTN");
  ASSERT_EQ(look()["parentgate_no"], 8);
  answerGate();
  s = look();
  ASSERT_EQ(s["currentScreenName"], "ProgressView");
  EXPECT_EQ(s["progressChild"], 2);
  EXPECT_EQ(s["progressFigures"]["grid"][0][0], "done");
  EXPECT_EQ(s["progressFigures"]["grid"][0][3], "not yet");
  tapDrawn("buttons", "style", "left");
  s = look();
  EXPECT_EQ(s["progressChild"], 1);
  EXPECT_EQ(s["progressFigures"]["grid"][0][0], "not yet");
  EXPECT_EQ(s["progressFigures"]["grid"][0][3], "done");
  EXPECT_EQ(s["progressFigures"]["grid"][0][4], "done");
  app->ok("quit");
  EXPECT_EQ(app->waitForExit(), 0);

  // The next start: both children, Zoe last to play, each child's marks where they were.
  start();
  s = look();
  EXPECT_EQ(s["children"].size(), 2u);
  EXPECT_EQ(s["currentChild"], 2);
  EXPECT_EQ(s["levelManager"]["Level1_scene_complete"][0], 1);
  EXPECT_EQ(lumora::testing::fileText(data() / "myDB.txt"), oldMarks);
  app->ok("quit");
  EXPECT_EQ(app->waitForExit(), 0);
}

TEST_F(Playthrough, TheWholeBookByTouchThenPlayOnTheFinishedBookStartsItAgain) {
  const auto wallStart = std::chrono::steady_clock::now();
  start();
  app->ok("frames 30");
  json s = look();
  EXPECT_EQ(s["currentScreenName"], "Home");
  EXPECT_EQ(s["_film"]["playing"], true);
  EXPECT_TRUE(lastDrawn(s, "buttons", "style", "playBTN").is_null()) << "no play button while the home film runs";
  keep("home_film");
  waitForPlayButton();
  EXPECT_FALSE(lastDrawn(look(), "pictures", "path", "UI/home/Lumora").is_null()) << "the title comes with the play button";
  keep("home");
  expectMarks("on a fresh start");
  tapOn(*app, lastDrawn(look(), "buttons", "style", "playBTN"), "the play button");
  app->ok("frames 2");

  for (int level = 1; level <= kLevels; ++level) {
    for (int scene = 0; scene < book::kSceneCount; ++scene) {
      playScene(level, scene, scene > 0);
      if (HasFatalFailure()) return;
    }
    s = look();
    if (level == kLevels) break;
    // The level-end screen; the back key does nothing there.
    EXPECT_EQ(s["currentScreenName"], "roadBlockscreen");
    EXPECT_EQ(s["roadBlockscreen"], false);
    expectedEvents.push_back("RoadBlock_Screen");
    expectEvents("at the end of level " + std::to_string(level));
    EXPECT_EQ(allDrawn(s, "buttons", "style", "replay").size(), 1u);
    keep("level_end_screen");
    app->ok("back");
    EXPECT_EQ(look()["currentScreenName"], "roadBlockscreen");
    tapOn(*app, lastDrawn(s, "buttons", "style", "playnext"), "playnext");
    app->ok("frames 2");
  }

  // The last scene of the book: the overlay over the page, with its three buttons.
  EXPECT_EQ(s["roadBlockscreen"], true);
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  for (const char* style : {"roadblockBuyBTN", "roadblockReplayBTN", "roadblockPlaymoreBTN"})
    EXPECT_FALSE(lastDrawn(s, "buttons", "style", style).is_null()) << style;
  keep("level_end_overlay");
  expectEvents("at the end of the book");
  EXPECT_EQ(finished.size(), 48u);
  const double bookSeconds = s["_now"].get<double>();
  app->ok("quit");
  EXPECT_EQ(app->waitForExit(), 0);

  // Again on the same data folder: the book is finished, so play wipes it and starts it over.
  start();
  waitForPlayButton();
  expectMarks("after the restart");
  tapOn(*app, lastDrawn(look(), "buttons", "style", "playBTN"), "the play button");
  app->ok("frames 2");
  s = look();
  finished.clear();
  expectMarks("after play on the finished book");
  EXPECT_EQ(s["currentScreenName"], "gamescene");
  EXPECT_EQ(s["currentGameNo"], 0);
  EXPECT_EQ(s["level_selection"], 1);
  EXPECT_EQ(s["roadBlockscreen"], false);
  EXPECT_FALSE(allDrawn(s, "pictures", "path", "UI/scenes/sam-sat/Sam-bw-spelling").empty());
  expectEvents("after the restart");
  keep("book_started_again");
  app->ok("quit");
  EXPECT_EQ(app->waitForExit(), 0);

  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  RecordProperty("book_app_seconds", number(bookSeconds));
  RecordProperty("wall_seconds", number(wallSeconds));
  std::cout << "the book took " << bookSeconds << " s of app time; the test " << wallSeconds << " s of wall time, "
            << looks << " looks at the state\n";
}

}  // namespace
