/*
 * Drives the app through a harness for the spelling tests: it sets up a scene from the content
 * pack, opens a word, drags tiles with pointer events and records the sounds that start.
 * enterScene() has to come first, because it creates the harness that the other members reach
 * through m_h. State is read from the app's arrays and input is aimed at what was drawn, and
 * drag() and place() check that the two agree. Frames and pointer events are each followed by
 * listen(), which gathers sound starts in m_heard until heard() takes them.
 */
#include "tests/spelling/spelling_fixture.hpp"

#include <filesystem>

#include "content/book.hpp"
#include "content/interface_catalogue.hpp"
#include "content/book_rules.hpp"

namespace lumora::testing {

namespace {

const std::filesystem::path kPack = LUMORA_ASSETS_DIR;

using lumora::content::strippedWord;

}  // namespace

// Levels 1 and 2 count only the object words; from level 3 on the count takes in all words of the
// scene.
int requiredEntries(int scene, int level) {
  return level <= 2 ? content::kObjectWordCount[static_cast<std::size_t>(scene)]
                    : content::kAllWordCount[static_cast<std::size_t>(scene)];
}

void SpellingTest::SetUp() {
  if (!std::filesystem::exists(kPack / "skin.json")) GTEST_SKIP() << "no content pack at " << kPack;
}

// Each call replaces the harness, so references taken earlier from ui() or word() no longer hold.
void SpellingTest::enterScene(int scene, int level, std::uint32_t seed) {
  m_h = std::make_unique<UiHarness>(HarnessOptions().withPack(kPack).withSeed(seed));
  m_heard.clear();
  UI& app = ui();
  app.shell.currentScreenName = std::string(kScreenGame);
  app.shell.currentGameNo = scene;
  app.shell.level_selection = level;
  app.shell.level_check = level - 1;
  app.checkForWordCount();
  app.init_AnswerFound();
  // The sentence as the page lays it out: each word in a box along the strip, and each
  // sentence-only entry given the box of the first of its words not yet taken.
  const auto& cells = app.book.gamescene_text[static_cast<std::size_t>(scene)];
  auto& entries = app.book.gamescene_points[static_cast<std::size_t>(scene)];
  for (std::size_t i = 0; i < cells.size() && !cells[i].empty(); ++i) {
    // Boxes are 260 wide at a step of 280, leaving gaps of 20: the third word spans x 600 to 860.
    const std::array<float, 4> box{40.0f + 280.0f * static_cast<float>(i), app.reading.phraseYpos, 260, 150};
    app.reading.wordRectarray[i] = box;
    for (int j = 0; j < app.book.wordinscene_count[static_cast<std::size_t>(scene)]; ++j) {
      auto& row = entries[static_cast<std::size_t>(j)];
      // An x of "0" marks an entry without a place. Filling it in makes it at least "40", so a
      // repeated word goes on to the next unplaced entry.
      if (row[0] != strippedWord(cells[i]) || row[1] != "0") continue;
      // Columns 1 to 4 take x, y, width and height as whole-number text. The x values are whole,
      // so open() can parse them back and compare them exactly with the boxes.
      for (int c = 0; c < 4; ++c) row[static_cast<std::size_t>(c + 1)] = std::to_string(static_cast<int>(box[static_cast<std::size_t>(c)]));
      break;
    }
  }
  frames(1);
}

// Takes the delayed route of a real pick instead of selecting the word directly. A failed ASSERT
// here returns from open() only; the calling test runs on.
void SpellingTest::open(int entry) {
  UI& app = ui();
  const auto& row = app.book.gamescene_points[static_cast<std::size_t>(app.shell.currentGameNo)][static_cast<std::size_t>(entry)];
  // A sentence word opens from its column in the sentence.
  for (int i = 0; i < 7; ++i)
    if (app.reading.wordRectarray[static_cast<std::size_t>(i)][0] == std::stof(row[1]) && row[2] == "1320") app.reading.spellingTextcoord = i;
  app.reading.topGraphic = entry;
  app.reading.button_lock = true;
  harness().call("delayObjectSelect");
  wait(0.7 + 0.75);  // the wait, then both legs of the jump in
  ASSERT_TRUE(app.spelling.gamescene_activity) << "entry " << entry << " did not open";
  ASSERT_FALSE(app.spelling.jumpIn || app.spelling.jumpInMid);
}

// Follows the activity's own entry number, not the latest pick, so it means the open word only
// once an activity has been opened.
const std::string& SpellingTest::word() const {
  const UI& app = m_h->ui();
  return app.book.gamescene_points[static_cast<std::size_t>(app.shell.currentGameNo)][static_cast<std::size_t>(app.spelling.gamescene_activity_no)][0];
}

// Where the tile is now, whereas home() is where it was dealt; the two are equal straight after a
// deal.
Vec2 SpellingTest::tile(int k) const {
  const auto& at = m_h->ui().spelling.dummybox_array[static_cast<std::size_t>(k)];
  return {at[0], at[1]};
}

Vec2 SpellingTest::home(int k) const {
  const auto& at = m_h->ui().spelling.bluebox_array[static_cast<std::size_t>(k)];
  return {at[0], at[1]};
}

Vec2 SpellingTest::well(int k) const {
  const auto& at = m_h->ui().spelling.answerbox_array[static_cast<std::size_t>(k)];
  return {at[0], at[1]};
}

bool SpellingTest::wellFilled(int k) const { return m_h->ui().spelling.answerbox_array[static_cast<std::size_t>(k)][2] == 1; }

// Looks the key up without inserting it; an entry with no count yet reads as 0.
int SpellingTest::found(int entry) const {
  const auto& counts = m_h->ui().reading.dictionary;
  auto it = counts.find("Answer_found_blue_" + std::to_string(entry));
  return it == counts.end() ? 0 : it->second;
}

// The index advances only on buttons in the tile style, so k counts tiles in drawing order. A
// missing tile fails the test without stopping it and yields an empty rectangle.
Rect SpellingTest::drawnTile(int k) const {
  int index = 0;
  for (const gui::DrawnButton& button : m_h->drawn().buttons)
    if (button.style == content::spelling::kTileStyle && index++ == k) return button.screen;
  ADD_FAILURE() << "tile " << k << " is not drawn";
  return {};
}

Rect SpellingTest::drawnWell(int w) const {
  int index = 0;
  for (const gui::DrawnPicture& picture : m_h->drawn().pictures)
    if (picture.path == content::spelling::kLetterWell.path && index++ == w) return picture.screen;
  ADD_FAILURE() << "well " << w << " is not drawn";
  return {};
}

void SpellingTest::drag(int k, Vec2 topLeft, int steps) {
  const Rect drawn = drawnTile(k);
  EXPECT_EQ((Vec2{drawn.x, drawn.y}), tile(k)) << "tile " << k << " is drawn where its state says";
  // The tile is gripped at its middle and the pointer moves by the distance its corner must go. A
  // 250-unit tile at (100, 1178) sent to (707, 1244) is gripped at (225, 1303) and released at
  // (832, 1369).
  const Vec2 from = gui::middleOf(drawn), to = from + (topLeft - tile(k));
  m_h->down(from);
  listen();
  for (int i = 1; i <= steps; ++i) {
    m_h->move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    listen();
  }
  m_h->up(to);
  listen();
}

void SpellingTest::place(int k, int w) {
  const Rect drawn = drawnWell(w);
  EXPECT_EQ((Vec2{drawn.x, drawn.y}), well(w)) << "well " << w << " is drawn where its state says";
  // Lets go 7 right of and 5 above the well's corner, so the drop is close but not exact.
  drag(k, Vec2{drawn.x, drawn.y} + Vec2{7, -5});
  wait(0.6);  // no flight across the screen takes longer
}

// Tile k belongs in well k because the word's letters are dealt first, in order; level 4's
// distractors come after them and stay untouched.
void SpellingTest::spell() {
  for (int k = 0; k < static_cast<int>(word().size()); ++k) place(k, k);
}

void SpellingTest::frames(int count) {
  for (int i = 0; i < count; ++i) {
    m_h->frame();
    listen();
  }
}

void SpellingTest::wait(double seconds) {
  // Time passes in whole frames of the app's clock. The tiny slack keeps rounding in the summed
  // frame times from adding one more frame.
  const double until = m_h->platform().clock.now() + seconds - 1e-9;
  while (m_h->platform().clock.now() < until) frames(1);
}

// A channel's sound began when its clip changed or its position went back.
void SpellingTest::listen() {
  for (int c = 0; c < 2; ++c) {
    AudioChannel& channel = m_h->channel(2 + c);
    const std::string clip = channel.clip() ? channel.clip()->path() : std::string();
    const double time = channel.time();
    // A position that went back, say from 0.30 to 0.02, means the same clip began again.
    // Subtracting the position from the clock gives the moment it started.
    if (channel.isPlaying() && (clip != m_lastClip[c] || time < m_lastTime[c]))
      m_heard.push_back({m_h->platform().clock.now() - time, clip});
    // A stopped channel forgets its clip, so playing the same one again counts as a new start even
    // if its position has not gone back.
    m_lastClip[c] = channel.isPlaying() ? clip : std::string();
    m_lastTime[c] = time;
  }
}

// Hands over the record and leaves it empty, so a sound is reported once; clipsHeard() drains it
// too.
std::vector<Heard> SpellingTest::heard() { return std::exchange(m_heard, {}); }

std::vector<std::string> SpellingTest::clipsHeard() {
  std::vector<std::string> clips;
  for (const Heard& h : heard()) clips.push_back(h.clip);
  return clips;
}

}  // namespace lumora::testing
