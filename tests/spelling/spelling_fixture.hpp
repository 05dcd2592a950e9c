// Spelling activities on the content pack this build made, opened the way the scene page opens
// them (the picked entry in topGraphic, a sentence word's rectangle laid out over the sentence,
// then delayObjectSelect's 0.7 s) and played with the finger: tiles are pressed where they are
// drawn, dragged and released. The screen is 2048 x 1536, so screen pixels are canvas units.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/ui_harness.hpp"

namespace lumora::testing {

// A sound that began, on the words (2) or the effects (3) channel.
struct Heard {
  double at = 0;  // app seconds
  std::string clip;
};

class SpellingTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // A fresh app on the scene screen of `scene` at `level`, with the sentence laid out.
  void enterScene(int scene, int level, std::uint32_t seed = 1);
  // Picks entry `entry` as a tap would and waits until the picture has settled.
  void open(int entry);
  // enterScene, then open.
  void open(int scene, int entry, int level, std::uint32_t seed = 1) {
    enterScene(scene, level, seed);
    open(entry);
  }

  UI& ui() { return m_h->ui(); }
  UiHarness& harness() { return *m_h; }
  const std::string& word() const;
  Vec2 tile(int k) const;  // top-left
  Vec2 home(int k) const;
  Vec2 well(int k) const;  // top-left
  bool wellFilled(int k) const;
  int found(int entry) const;

  // Where the last repaint drew tile k and well w, in screen pixels.
  Rect drawnTile(int k) const;
  Rect drawnWell(int w) const;

  // Presses tile k in the middle of where it is drawn, drags it so that its top-left comes to
  // `topLeft` and lets go.
  void drag(int k, Vec2 topLeft, int steps = 6);
  // Drags tile k onto well w (a few units off its corner, as a finger would) and lets it land.
  void place(int k, int w);
  // Spells the whole word left to right and lets the last tile land.
  void spell();

  void frames(int count);
  void wait(double seconds);
  // The sounds heard since the last call, in order.
  std::vector<Heard> heard();
  std::vector<std::string> clipsHeard();

 private:
  void listen();
  std::unique_ptr<UiHarness> m_h;
  std::vector<Heard> m_heard;
  std::string m_lastClip[2];
  double m_lastTime[2] = {0, 0};
};

// The entry index of every findable word of a scene at a level (objects, then sentence words).
int requiredEntries(int scene, int level);

}  // namespace lumora::testing
