/*
 * Plays short clips through a mixer channel and checks the position and state it reports against a
 * steady clock. The suite writes three sound files once; each test then builds its own resources
 * and channel over that folder, sets a clip, plays it and sleeps while the device mixes. The
 * bounds leave room for scheduling and device buffers, so exact positions are checked only at
 * rest, where they are zero.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "../media/fixtures.hpp"
#include "platform/sdl/audio_channel.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::sdl {
namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Channels play on the silent device, which mixes at real-time pace, so positions follow time.
class AudioChannelTest : public ::testing::Test {
 protected:
  // The driver name has to be in the environment before a channel opens audio, and root has to be
  // set before resources is built from it. This runs ahead of the suite's first fixture object, so
  // both hold.
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = std::make_unique<testing::TempFolder>("audio");
    root = folder->path();
    testing::writeWav(root / "Sounds/short.ogg", 0.3);
    testing::writeWav(root / "Sounds/tick.ogg", 0.1);
    testing::writeWav(root / "Sounds/long.ogg", 3.0);
  }
  static void TearDownTestSuite() { folder.reset(); }

  static void waitFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  static inline std::unique_ptr<testing::TempFolder> folder;
  static inline std::filesystem::path root;
  media::MediaResources resources{root};
  SdlAudioChannel channel;
};

TEST_F(AudioChannelTest, PositionCountsWhatLeftTheMixer) {
  channel.setClip(resources.clip("Sounds/long"));
  ASSERT_NE(channel.clip(), nullptr);
  const auto start = Clock::now();
  channel.play();
  EXPECT_TRUE(channel.isPlaying());
  waitFor(0.4);
  const double elapsed = since(start);
  const double position = channel.time();
  // Never ahead of the clock by more than a few device buffers, never far behind it.
  EXPECT_GT(position, elapsed - 0.15);
  EXPECT_LT(position, elapsed + 0.08);
  waitFor(0.2);
  EXPECT_GT(channel.time(), position + 0.1);
}

TEST_F(AudioChannelTest, ClipEndsByItselfAndStopResets) {
  channel.setClip(resources.clip("Sounds/short"));
  channel.play();
  waitFor(0.1);
  EXPECT_TRUE(channel.isPlaying());
  // 0.6 seconds in all, twice the clip's 0.3, so it has run out without a call to stop. The
  // position then falls back to zero instead of staying at the clip's length.
  waitFor(0.5);
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_EQ(channel.time(), 0);

  channel.play();
  waitFor(0.1);
  EXPECT_GT(channel.time(), 0);
  channel.stop();
  EXPECT_FALSE(channel.isPlaying());  // at once: the app checks right after stopping
  EXPECT_EQ(channel.time(), 0);
}

TEST_F(AudioChannelTest, PlayingAgainStartsFromTheBeginning) {
  channel.setClip(resources.clip("Sounds/long"));
  channel.play();
  waitFor(0.3);
  ASSERT_GT(channel.time(), 0.15);
  channel.play();
  EXPECT_LT(channel.time(), 0.05);
  // Playing a clip that had finished must not count twice.
  channel.setClip(resources.clip("Sounds/tick"));
  channel.play();
  waitFor(0.25);
  ASSERT_FALSE(channel.isPlaying());
  channel.setClip(resources.clip("Sounds/long"));
  const auto start = Clock::now();
  channel.play();
  waitFor(0.3);
  // The finished tick lasted 0.1 seconds. Were its length still counted, the position would run
  // about 0.1 ahead of the clock, more than the 0.08 allowed.
  EXPECT_LT(channel.time(), since(start) + 0.08);
}

TEST_F(AudioChannelTest, LoopingWrapsThePosition) {
  channel.setClip(resources.clip("Sounds/tick"));
  channel.setLoop(true);
  channel.play();
  // Three and a half turns of the 0.1 second clip: a position that did not wrap would read about
  // 0.35.
  waitFor(0.35);
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_LT(channel.time(), 0.1);
  channel.stop();
}

TEST_F(AudioChannelTest, SetClipStopsAndNoClipPlaysNothing) {
  channel.setClip(resources.clip("Sounds/long"));
  channel.play();
  channel.setClip(nullptr);
  EXPECT_FALSE(channel.isPlaying());
  channel.play();
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_EQ(channel.clip(), nullptr);
}

TEST_F(AudioChannelTest, ChannelsAreIndependent) {
  SdlAudioChannel other;
  EXPECT_NE(other.mixerChannel(), channel.mixerChannel());
  channel.setClip(resources.clip("Sounds/long"));
  other.setClip(resources.clip("Sounds/long"));
  channel.setVolume(0.5f);
  EXPECT_FLOAT_EQ(channel.volume(), 0.5f);
  channel.play();
  waitFor(0.2);
  // Starts the same clip 0.2 seconds later, so the two positions have to stay apart by over half
  // of that.
  other.play();
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_GT(channel.time(), other.time() + 0.1);
  other.stop();
  EXPECT_TRUE(channel.isPlaying());
}

}  // namespace
}  // namespace lumora::sdl
