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

// The music streams: its position follows time as a whole clip's does, it loops and stops like
// one, and plays beside the whole clips of other channels.
TEST_F(AudioChannelTest, StreamedMusicPlaysLoopsAndStopsLikeAWholeClip) {
  channel.setClip(resources.music("Sounds/long"));
  ASSERT_NE(dynamic_cast<const media::StreamedClip*>(channel.clip()), nullptr);
  SdlAudioChannel words;
  words.setClip(resources.clip("Sounds/long"));
  const auto start = Clock::now();
  channel.play();
  words.play();
  waitFor(0.4);
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_TRUE(words.isPlaying());
  const double elapsed = since(start);
  // The stream's position is its decoder's: a decoded block (here about 0.1 s) ahead at most.
  EXPECT_GT(channel.time(), elapsed - 0.15);
  EXPECT_LT(channel.time(), elapsed + 0.2);
  channel.stop();
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_EQ(channel.time(), 0);
  EXPECT_TRUE(words.isPlaying());

  channel.setClip(resources.music("Sounds/tick"));
  channel.setLoop(true);
  channel.play();
  waitFor(0.35);
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_LT(channel.time(), 0.1);
  channel.setLoop(false);
  channel.play();
  waitFor(0.25);
  EXPECT_FALSE(channel.isPlaying()) << "a streamed clip played once ends by itself";
}

// The mixer has one music stream: the channel that plays a streamed clip last has it, and the
// one it was taken from has stopped, so the app starts it again when it wants it.
TEST_F(AudioChannelTest, AStreamedClipTakesTheMusicStreamFromAnotherChannel) {
  SdlAudioChannel other;
  channel.setClip(resources.music("Sounds/long"));
  other.setClip(resources.music("Sounds/short"));
  channel.play();
  waitFor(0.1);
  other.play();
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_EQ(channel.time(), 0);
  EXPECT_TRUE(other.isPlaying());
  channel.stop();  // no longer its stream: the other goes on
  EXPECT_TRUE(other.isPlaying());
  other.setClip(nullptr);
  EXPECT_FALSE(other.isPlaying());
}

}  // namespace
}  // namespace lumora::sdl
