// Walks the app over the pack this build made: every screen and overlay, every scene at every
// level, every scene film, every word, letter sound and letter name the book can ask for, every
// effect. Whatever the app asks the resource loader for must be there and usable: `_missing` and
// `_damaged` stay empty.
// Skipped when the build made no pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/book.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;
namespace book = lumora::content;

namespace {

// Drops apostrophes, commas, spaces and full stops wherever they stand and keeps everything else,
// letter case included: "Sam's," becomes "Sams".
std::string stripped(std::string_view word) {
  std::string out;
  for (char c : word)
    if (c != '\'' && c != ',' && c != ' ' && c != '.') out += c;
  return out;
}

// Every text the app passes to `words` and every letter it passes to `Phonemes`.
std::set<std::string> spokenWords() {
  // A set, so a word that occurs in several scenes is asked for once. Sentence words go in
  // stripped, the words to spell go in as the table holds them, and empty table entries are
  // skipped.
  std::set<std::string> words;
  for (int s = 0; s < book::kSceneCount; ++s) {
    for (auto word : book::kGamesceneText[s])
      if (!word.empty()) words.insert(stripped(word));
    for (const auto& entry : book::kGamescenePoints[s])
      if (!entry[0].empty()) words.insert(std::string(entry[0]));
  }
  return words;
}

class PackWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(pack / "scene.json") || !fs::exists(pack / "skin.json"))
      GTEST_SKIP() << "no content pack at " << pack;
  }

  // The tests call this after a long run of steps, so they count on the app keeping earlier
  // entries in both lists. On a failure the comparison prints the entries themselves, and `where`
  // names the part of the walk.
  void expectNothingMissing(ControlProcess& app, const std::string& where) {
    const json state = app.state();
    EXPECT_EQ(state["_missing"], json::array()) << where;
    EXPECT_EQ(state["_damaged"], json::array()) << where;
  }

  const fs::path pack = LUMORA_PACK_DIR;
  // gtest builds a new fixture for each test, so no test sees another's data. The process is a
  // local of the test body and therefore ends before this member is destroyed.
  const lumora::testing::TempFolder data{"e2e-pack-walk"};
};

TEST_F(PackWalk, EveryScreenAndOverlayFindsItsPictures) {
  for (const char* screen : {"2048x1536", "1920x1080"}) {
    // One process per screen size, both on the same data folder.
    ControlProcess app({"--data-dir", data.path().string(), "--screen", screen});
    app.ok("wait 1");
    for (const char* name : {"Home", "Options", "About", "roadBlockscreen", "Level_ScrollChooser", "LevelSelect"}) {
      app.ok(std::string("set currentScreenName \"") + name + "\"");
      // Pictures are asked for when something is drawn, so frames have to run before the next
      // screen replaces this one.
      app.ok("frames 2");
    }
    app.ok("set currentScreenName \"Home\"");
    for (const char* overlay : {"playmore", "scene_menu", "level_selection_popup", "roadBlockscreen", "resetPopup",
                                "popupEnable"}) {
      app.ok(std::string("set ") + overlay + " true");
      app.ok("frames 2");
      // Switched off again so that the next overlay is drawn without this one.
      app.ok(std::string("set ") + overlay + " false");
    }
    for (int gate = 1; gate <= 5; ++gate) {
      app.ok("set parentgate_no " + std::to_string(gate));
      app.ok("frames 2");
    }
    app.ok("set parentgate_no 0");
    expectNothingMissing(app, screen);
  }
}

TEST_F(PackWalk, EverySceneAtEveryLevelAndEveryFilmPlays) {
  ControlProcess app({"--data-dir", data.path().string()});
  app.ok("set currentScreenName \"gamescene\"");
  for (int level = 1; level <= 4; ++level) {
    app.ok("set level_selection " + std::to_string(level));
    for (int scene = 0; scene < book::kSceneCount; ++scene) {
      app.ok("set currentGameNo " + std::to_string(scene));
      // The page comes first, then its spelling activity: with 4 levels and 12 scenes that makes
      // 96 views.
      for (bool activity : {false, true}) {
        app.ok(std::string("set gamescene_activity ") + (activity ? "true" : "false"));
        app.ok("frames 2");
      }
    }
  }
  // Checked before the films start, so a failure here points to the pages; the film loop has its
  // own checks.
  expectNothingMissing(app, "scene pages and spelling activities");

  // The loop above ends with the activity open, and the films are to run from the page.
  app.ok("set gamescene_activity false");
  for (int scene = 0; scene < book::kSceneCount; ++scene) {
    const std::string key(book::kThumbnailArray[scene]);
    app.ok("set currentGameNo " + std::to_string(scene));
    app.ok("call delayPlayAnimation");
    app.ok("wait 2");
    const json film = app.state()["_film"];
    // For scene 0 the key is "sam-sat", so the source must be StreamingAssets/sam-sat.mp4 in this
    // very pack. Comparing the whole path also shows that the film of the previous scene is not
    // still loaded.
    EXPECT_EQ(fs::path(film["source"].get<std::string>()), pack / "StreamingAssets" / (key + ".mp4"));
    EXPECT_TRUE(film["prepared"].get<bool>()) << key << " film opens";
    EXPECT_GE(film["frame"].get<long>(), 0) << key << " film shows frames";
  }
}

TEST_F(PackWalk, EverySoundTheBookCanAskForIsThere) {
  ControlProcess app({"--data-dir", data.path().string()});
  for (const std::string& word : spokenWords()) app.ok("call words \"" + word + "\"");

  // Taken from the same words, with capital and small letters as separate entries.
  std::set<char> letters;
  for (const std::string& word : spokenWords()) letters.insert(word.begin(), word.end());
  // Two options times two states of `grow`: four requests per letter, so a recording that only one
  // combination uses is asked for too.
  for (int option : {1, 2})
    for (bool grow : {false, true}) {
      app.ok("set spellingOptions " + std::to_string(option));
      app.ok(std::string("set grow ") + (grow ? "true" : "false"));
      for (char letter : letters) app.ok(std::string("call Phonemes \"") + letter + "\"");
    }
  app.ok("set grow false");

  for (const char* effect : {"jumpToSpelling", "tileMatch", "tileDropped", "tileMismatch", "jumpFromSpelling",
                             "colorScene", "wiggle", "slide_whistle_up_02", "enterNextScene",
                             "playful_reveal_sweep_01"})
    app.ok(std::string("call Sound_Effects \"") + effect + "\"");
  app.ok("call nextPage_sound");
  app.ok("call playClickSound");

  for (auto key : book::kThumbnailArray) {
    // The wait has to outlast the longest sentence; otherwise the next request is dropped and the
    // clip below is still the previous key's.
    app.ok("wait 4");  // a sentence request while one plays is ignored
    app.ok("call Phrases \"" + std::string(key) + "\"");
    app.ok("frames 1");
    // Channel 4 holds the sentences, so this index depends on the order of the channels in
    // `_audio`.
    const json phrase = app.state()["_audio"][4];
    EXPECT_EQ(phrase["clip"], "Sounds/phrases/" + std::string(key));
    EXPECT_TRUE(phrase["playing"].get<bool>()) << key;
  }
  expectNothingMissing(app, "sounds");
}

}  // namespace
