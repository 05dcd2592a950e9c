// Playback on the app clock: event order, pacing, dropping, determinism and picture contents.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "film_fixtures.hpp"

namespace lumora::test {
namespace {

TEST(FilmPlayback, RaisesPreparedThenEachFrameThenEndOnce) {
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, patternFilm());
  FilmLog log(player);
  FrameClock clock;
  player.play();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  playToEnd(player, clock, log);

  // Playback starts at the first update (update 1); a 10 fps picture lasts six 1/60 s frames
  // and the last one has its full tenth of a second before the end.
  std::vector<std::string> expected = {"1:prepared"};
  // Frame 3, for example, is due 0.3 s after update 1, which is 18 steps later, so its entry is
  // "19:frame 3".
  for (int frame = 0; frame < 10; ++frame) expected.push_back(std::to_string(1 + 6 * frame) + ":frame " + std::to_string(frame));
  expected.push_back("61:end");
  EXPECT_EQ(log.entries, expected);

  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(player.isPrepared());
  ASSERT_NE(player.currentFrame(), nullptr);
  EXPECT_EQ(player.currentFrame()->index, 9);  // the last picture stays on show
  // Half a second of further updates must add no entry, neither a second end nor a repeated frame.
  for (int i = 0; i < 30; ++i) step(player, clock, log);
  EXPECT_EQ(log.entries.size(), expected.size());
}

TEST(FilmPlayback, ShowsTheLastFrameDueOnTheAppClock) {
  struct Case {
    double start, at;
    std::int64_t index;
  };
  // Film time counts from the first update, not from the clock's zero: 100.25 after a start at 100
  // is 0.25 s in, which at 10 fps is frame 2. At 0.99 the last picture is still within its tenth
  // of a second, so the film has not ended.
  const Case cases[] = {{0, 0.05, 0}, {0, 0.1, 1}, {0, 0.25, 2}, {0, 0.99, 9}, {100, 100.25, 2}, {7.5, 7.5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << ", at " << c.at);
    FfmpegFilmPlayer player("/films");
    onVirtualClock(player, patternFilm());
    player.play();
    player.update(c.start);
    player.update(c.at);
    ASSERT_NE(player.currentFrame(), nullptr);
    EXPECT_EQ(player.currentFrame()->index, c.index);
    EXPECT_TRUE(player.isPlaying());
  }
}

TEST(FilmPlayback, DropsFramesTheClockHasRunPast) {
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, patternFilm());
  FilmLog log(player);
  player.play();
  player.update(0);
  // Frame 1 was due at 0.1 and frame 2 at 0.2, so this update goes straight to frame 2 and frame 1
  // never raises an event.
  player.update(0.25);
  EXPECT_EQ(withoutSteps(log.entries), (std::vector<std::string>{"prepared", "frame 0", "frame 2"}));
  player.update(5);  // far past the end: the last picture and the end together
  EXPECT_EQ(withoutSteps(log.entries), (std::vector<std::string>{"prepared", "frame 0", "frame 2", "frame 9", "end"}));
  EXPECT_FALSE(player.isPlaying());
}

TEST(FilmPlayback, FrameReadyEventsOnlyWhenAskedFor) {
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, patternFilm());
  FilmLog log(player);
  // The log's constructor switches these events on, so this has to come after it.
  player.sendFrameReadyEvents = false;
  FrameClock clock;
  player.play();
  playToEnd(player, clock, log);
  EXPECT_EQ(withoutSteps(log.entries), (std::vector<std::string>{"prepared", "end"}));
}

TEST(FilmPlayback, PlayAgainRestartsFromTheFirstFrame) {
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, patternFilm());
  FilmLog log(player);
  player.play();
  player.update(0);
  player.update(0.45);
  // Playing again in mid-film drops the picture and the prepared state at once, without waiting
  // for an update.
  player.play();
  EXPECT_EQ(player.currentFrame(), nullptr);
  EXPECT_FALSE(player.isPrepared());
  // This update is the new zero, so the one at 0.6 is 0.1 s into the film and shows frame 1.
  player.update(0.5);
  player.update(0.6);
  EXPECT_EQ(withoutSteps(log.entries),
            (std::vector<std::string>{"prepared", "frame 0", "frame 4", "prepared", "frame 0", "frame 1"}));
}

// A scripted run must not depend on how fast the worker happens to be: a larger film, uneven
// frame times and a jump, twice over, with the picture on show after every update.
TEST(FilmPlayback, DeterministicRunsShowTheSameFramesAndEvents) {
  const std::string film = makeFilm("busy", "testsrc2=size=320x240:rate=24", 48);
  auto run = [&] {
    FfmpegFilmPlayer player("/films");
    onVirtualClock(player, film);
    FilmLog log(player);
    FrameClock clock;
    player.play();
    // One round of these steps takes about 0.37 s, and the 0.3 s jump alone runs past some seven
    // pictures at 24 fps. The two-second film is over in under 30 updates, so the cap of 400 only
    // stops a run that never ends.
    const double steps[] = {1.0 / 60, 1.0 / 30, 1.0 / 144, 0.3, 1.0 / 60};
    for (int i = 0; player.isPlaying() && i < 400; ++i) {
      step(player, clock, log, steps[i % 5]);
      const FilmFrame* frame = player.currentFrame();
      // An update with no picture on show is logged as -1, so a run that shows its first picture
      // late differs from one that does not.
      log.entries.push_back("shown " + std::to_string(frame ? frame->index : -1));
    }
    return log.entries;
  };
  const std::vector<std::string> first = run();
  EXPECT_EQ(first, run());
  EXPECT_EQ(first.front(), "1:prepared");
  // The entry after each update is its "shown" line, so the end event is the last but one.
  EXPECT_NE(first.at(first.size() - 2).find(":end"), std::string::npos);
}

// Expected limited-range BT.601 values, as the renderer's YUV upload reads them.
struct Yuv {
  double y, u, v;
};
// Takes components from 0 to 255. Luma covers 16 to 235 and chroma is centred on 128: pure red
// gives about 81.5, 90.2 and 240, and any grey gives 128 for both chroma values.
Yuv fromRgb(double r, double g, double b) {
  return {16 + 219 * (0.299 * r + 0.587 * g + 0.114 * b) / 255, 128 + 224 * (-0.168736 * r - 0.331264 * g + 0.5 * b) / 255,
          128 + 224 * (0.5 * r - 0.418688 * g - 0.081312 * b) / 255};
}

// The ASSERTs need a function that returns void and leave only this one, so the caller still
// checks the remaining planes.
void expectPlane(const std::uint8_t* plane, int pitch, int width, int height, double expected, const char* name) {
  ASSERT_NE(plane, nullptr) << name;
  ASSERT_GE(pitch, width) << name;
  int off = 0;
  // Rows start pitch bytes apart, and the pitch may exceed the width, so the bytes past the width
  // are not compared. The margin of 2.5 leaves room for rounding and lossy encoding.
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) off += std::abs(plane[row * pitch + x] - expected) > 2.5;
  // Counting first gives one failure for a bad plane instead of one for each sample.
  EXPECT_EQ(off, 0) << name << " samples off " << expected << ", e.g. " << int(plane[0]);
}

TEST(FilmPlayback, FramesCarryThePicturesColours) {
  struct Case {
    const char* name;
    const char* colour;
    int r, g, b;
    const char* pixelFormat;
    int width, height;
  };
  const Case cases[] = {
      {"black", "black", 0, 0, 0, "yuv420p", 64, 48},
      {"white", "white", 255, 255, 255, "yuv420p", 64, 48},
      {"red", "red", 255, 0, 0, "yuv420p", 64, 48},
      {"red444", "red", 255, 0, 0, "yuv444p", 64, 48},           // converted to 4:2:0
      {"blue_full_range", "0x3366cc", 0x33, 0x66, 0xcc, "yuvj420p", 64, 48},  // full range to limited
      {"odd444", "red", 255, 0, 0, "yuv444p", 63, 47},           // odd sizes round the chroma up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = std::string("color=c=") + c.colour + ":size=" + std::to_string(c.width) + "x" +
                               std::to_string(c.height) + ":rate=10,format=" + c.pixelFormat;
    FfmpegFilmPlayer player("/films");
    // The case name becomes the file name, which is also the key of the film cache, so two cases
    // must not share a name.
    onVirtualClock(player, makeFilm(c.name, source, 3, c.pixelFormat));
    player.play();
    player.update(0);
    const FilmFrame* frame = player.currentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, c.width);
    EXPECT_EQ(frame->height, c.height);
    // Half the size rounded up: 63 by 47 gives 32 by 24, the same as 64 by 48. Rounding down would
    // leave the last column and row of an odd picture unchecked.
    const int chromaWidth = (c.width + 1) / 2, chromaHeight = (c.height + 1) / 2;
    EXPECT_GE(frame->pitchU, chromaWidth);
    EXPECT_GE(frame->pitchV, chromaWidth);
    const Yuv expected = fromRgb(c.r, c.g, c.b);
    expectPlane(frame->y, frame->pitchY, c.width, c.height, expected.y, "Y");
    expectPlane(frame->u, frame->pitchU, chromaWidth, chromaHeight, expected.u, "U");
    expectPlane(frame->v, frame->pitchV, chromaWidth, chromaHeight, expected.v, "V");
  }
}

}  // namespace
}  // namespace lumora::test
