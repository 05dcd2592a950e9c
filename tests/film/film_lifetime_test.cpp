// Stopping, replacing and destroying the player mid-film, handlers that change the film, and a
// main thread that never waits for the decoder in real time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "film_fixtures.hpp"
#include "platform/film/film_source.hpp"

namespace lumora::test {
namespace {

using Clock = std::chrono::steady_clock;

std::string whiteFilm() { return makeFilm("white-ten-frames", "color=c=white:size=64x48:rate=10", 10); }

// Updates in real time until `done` or ten seconds; the worker needs a moment to wind down.
template <class Done>
void updateUntil(FfmpegFilmPlayer& player, Done done) {
  const auto start = Clock::now();
  while (!done() && Clock::now() - start < std::chrono::seconds(10)) {
    player.update(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Whether FFmpeg, loaded with the decoder's module, is mapped into this process.
bool decoderMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("liblumora_film_decoder") != std::string::npos || line.find("libavformat") != std::string::npos)
      return true;
  return false;
}

// The module comes and goes on a thread of its own: waits up to ten seconds for it.
bool decoderMappedSoon(bool mapped) {
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (decoderMapped() != mapped && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return decoderMapped() == mapped;
}

TEST(FilmLifetime, TheDecoderIsLoadedWhileAFilmPlaysAndUnloadedOnceItEndsOrStops) {
  if (!film::kFilmDecoderUnloads) GTEST_SKIP() << "this build keeps the decoder's module once loaded";
  ASSERT_FALSE(decoderMapped()) << "nothing has played yet";
  FfmpegFilmPlayer player("/films");
  FrameClock clock;
  FilmLog log(player);
  onVirtualClock(player, whiteFilm());
  player.play();
  step(player, clock, log);
  ASSERT_TRUE(player.isPrepared());
  EXPECT_TRUE(decoderMapped());
  playToEnd(player, clock, log);
  ASSERT_FALSE(player.isPlaying());
  EXPECT_TRUE(decoderMappedSoon(false)) << "the film has ended: the module and FFmpeg's libraries go";
  // The last picture stays on show, read from memory of its own.
  const FilmFrame* last = player.currentFrame();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->index, 9);
  ASSERT_EQ(last->width, 64);
  EXPECT_NEAR(last->y[0], 235, 2);
  EXPECT_NEAR(last->y[last->pitchY * 47 + 63], 235, 2);
  EXPECT_NEAR(last->v[last->pitchV * 23 + 31], 128, 2);

  // Loaded ahead of a film, with none playing; the film takes it, and stopping it lets it go.
  player.expectFilm();
  EXPECT_TRUE(decoderMappedSoon(true)) << "loaded ahead";
  player.play();
  step(player, clock, log);
  ASSERT_TRUE(player.isPrepared());
  player.stop();
  updateUntil(player, [] { return !decoderMapped(); });  // the updates join the stopped film's worker
  EXPECT_FALSE(decoderMapped()) << "the film was stopped";
  EXPECT_EQ(withoutSteps(log.entries), (std::vector<std::string>{"prepared", "frame 0", "frame 1", "frame 2", "frame 3",
                                                                 "frame 4", "frame 5", "frame 6", "frame 7", "frame 8",
                                                                 "frame 9", "end", "prepared", "frame 0"}));
}

TEST(FilmLifetime, ReplacingTheSourceMidFilmPlaysTheNewFilmFromItsStart) {
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, patternFilm());
  FilmLog log(player);
  FrameClock clock;
  player.play();
  while (clock.now() < 0.35) step(player, clock, log);
  ASSERT_EQ(log.entries.back(), "19:frame 3");

  const std::uint64_t oldSerial = player.currentFrame()->serial;
  player.setSource(whiteFilm());
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  EXPECT_EQ(player.currentFrame(), nullptr);  // the old film's picture is gone
  const std::size_t before = log.entries.size();
  step(player, clock, log);
  EXPECT_EQ(log.entries.size(), before);  // nothing more from the old film

  player.play();
  playToEnd(player, clock, log);
  const std::vector<std::string> after = withoutSteps({log.entries.begin() + before, log.entries.end()});
  std::vector<std::string> expected = {"prepared"};
  for (int frame = 0; frame < 10; ++frame) expected.push_back("frame " + std::to_string(frame));
  expected.push_back("end");
  EXPECT_EQ(after, expected);
  ASSERT_NE(player.currentFrame(), nullptr);
  EXPECT_NEAR(player.currentFrame()->y[0], 235, 2);  // the white film's picture
  EXPECT_GT(player.currentFrame()->serial, oldSerial);  // a renderer sees a new picture
}

// The next film's first picture has the same index, and may have the same address, as the one
// it replaces; only the serial tells a renderer that it must upload again.
TEST(FilmLifetime, EveryPictureOnShowHasItsOwnSerial) {
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, patternFilm());
  player.play();
  player.update(0);
  const FilmFrame* first = player.currentFrame();
  ASSERT_NE(first, nullptr);
  const std::uint64_t firstSerial = first->serial;
  player.setSource(whiteFilm());
  player.play();
  player.update(0.1);
  const FilmFrame* next = player.currentFrame();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->index, 0);
  EXPECT_NE(next->serial, firstSerial);
}

TEST(FilmLifetime, SettingTheSameSourceKeepsPlaying) {
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, patternFilm());
  player.play();
  player.update(0);
  player.setSource(patternFilm());
  player.update(0.25);
  EXPECT_TRUE(player.isPlaying());
  ASSERT_NE(player.currentFrame(), nullptr);
  EXPECT_EQ(player.currentFrame()->index, 2);
}

TEST(FilmLifetime, StoppingMidFilmEndsWithoutEventsAndJoinsTheWorker) {
  const int idle = threadCount();
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, patternFilm());
  FilmLog log(player);
  FrameClock clock;
  player.play();
  for (int i = 0; i < 10; ++i) step(player, clock, log);
  EXPECT_EQ(threadCount(), idle + 1);  // the worker, waiting for room in its queue

  player.stop();
  const std::size_t before = log.entries.size();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.currentFrame(), nullptr);
  updateUntil(player, [&] { return threadCount() == idle; });
  EXPECT_EQ(threadCount(), idle);
  EXPECT_EQ(log.entries.size(), before);
}

TEST(FilmLifetime, DestroyingThePlayerAtAnyMomentJoinsItsWorkers) {
  struct Moment {
    const char* name;
    bool deterministic;
    int updates;
  };
  // While the file is being opened, with pictures on show, and with a film replaced twice.
  const Moment moments[] = {{"opening", false, 0}, {"mid-film", true, 10}, {"real time", false, 3}, {"replaced", true, -1}};
  const int idle = threadCount();
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    {
      FfmpegFilmPlayer player("/films");
      player.setDeterministic(moment.deterministic);
      FilmLog log(player);
      FrameClock clock;
      player.setSource(patternFilm());
      player.play();
      for (int i = 0; i < moment.updates; ++i) step(player, clock, log);
      if (moment.updates < 0) {
        step(player, clock, log);
        player.setSource(whiteFilm());
        player.play();
        player.setSource(patternFilm());
        player.play();
      }
    }
    EXPECT_EQ(threadCount(), idle);
  }
}

TEST(FilmLifetime, HandlersMayStopOrReplaceTheFilm) {
  FfmpegFilmPlayer player("/films");
  player.setDeterministic(true);
  FilmLog log(player);
  FrameClock clock;
  player.onFrameReady = [&](std::int64_t frame) {
    log.entries.push_back("frame " + std::to_string(frame));
    if (frame == 3) player.stop();
  };
  player.setSource(patternFilm());
  player.play();
  playToEnd(player, clock, log);
  EXPECT_EQ(withoutSteps(log.entries), (std::vector<std::string>{"prepared", "frame 0", "frame 1", "frame 2", "frame 3"}));
  EXPECT_FALSE(player.isPlaying());

  // The end of one film starting the next, as the home screen's films do.
  int ends = 0;
  player.onFrameReady = nullptr;
  player.onEndReached = [&] {
    if (++ends == 1) {
      player.setSource(whiteFilm());
      player.play();
    }
  };
  log.entries.clear();
  player.setSource(patternFilm());
  player.play();
  playToEnd(player, clock, log);
  playToEnd(player, clock, log);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(withoutSteps(log.entries), (std::vector<std::string>{"prepared", "prepared"}));
  EXPECT_EQ(player.source(), whiteFilm());
  ASSERT_NE(player.currentFrame(), nullptr);
  EXPECT_NEAR(player.currentFrame()->y[0], 235, 2);
}

// The desktop platform defers the decoder over its first frame: films played meanwhile wait, a
// player destroyed meanwhile still joins its worker at once, and the film plays once allowed.
TEST(FilmLifetime, AFilmPlayedWhileTheDecoderIsDeferredWaitsForItThenPlays) {
  struct Deferral {
    Deferral() { FfmpegFilmPlayer::deferDecoderLoading(); }
    ~Deferral() { FfmpegFilmPlayer::allowDecoderLoading(); }
  };
  const int idle = threadCount();
  auto deferral = std::make_unique<Deferral>();
  {
    FfmpegFilmPlayer dropped("/films");
    dropped.setSource(whiteFilm());
    dropped.play();
  }
  EXPECT_EQ(threadCount(), idle);

  FfmpegFilmPlayer player("/films");
  FilmLog log(player);
  player.setSource(whiteFilm());
  player.play();
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::milliseconds(200)) {
    player.update(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  EXPECT_TRUE(log.entries.empty());

  deferral.reset();
  updateUntil(player, [&] { return player.isPrepared(); });
  EXPECT_TRUE(player.isPrepared());
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(withoutSteps(log.entries).front(), "prepared");
}

// A pipe that nobody writes to yet holds the worker in its open: a real-time update must return
// at once all the same, and the film must play once the data comes.
TEST(FilmLifetime, RealTimeUpdatesNeverWaitForTheDecoder) {
  const std::string film = makeFilm("streamable", "testsrc=size=64x48:rate=10", 10, "yuv420p", "-movflags +faststart");
  const std::string pipe = (filmFolder() / "slow-pipe.mp4").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

  FfmpegFilmPlayer player("/films");
  FilmLog log(player);
  player.setSource(pipe);
  player.play();
  for (int i = 0; i < 20; ++i) {
    player.update(i / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  EXPECT_EQ(player.currentFrame(), nullptr);
  EXPECT_TRUE(log.entries.empty());

  std::thread writer([&] {
    std::ifstream in(film, std::ios::binary);
    std::ofstream(pipe, std::ios::binary) << in.rdbuf();
  });
  updateUntil(player, [&] { return !player.isPlaying(); });
  writer.join();

  const std::vector<std::string> events = withoutSteps(log.entries);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "prepared");
  EXPECT_EQ(events[1], "frame 0");
  EXPECT_EQ(events.back(), "end");
  std::int64_t last = -1;
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    const std::int64_t frame = std::stoll(events[i].substr(6));
    EXPECT_GT(frame, last) << events[i];
    last = frame;
  }
  EXPECT_EQ(last, 9);  // the last picture is always shown before the end
}


// A frame shares the decoder's picture rather than copying it: a copy kept by whoever holds it
// must keep its pixels as they were shown, while the decoder goes on, and after it is gone.
TEST(FilmLifetime, AKeptPictureKeepsItsPixelsAfterTheDecoderMovesOnAndCloses) {
  const std::string fadingIn = makeFilm("fade-in", "color=c=white:size=64x48:rate=10,fade=in:0:10", 12);
  std::vector<FilmFrame> kept;
  std::vector<int> lumaWhenShown;
  {
    FfmpegFilmPlayer player("/films");
    onVirtualClock(player, fadingIn);
    FilmLog log(player);
    FrameClock clock;
    player.onFrameReady = [&](std::int64_t) {
      kept.push_back(*player.currentFrame());
      lumaWhenShown.push_back(kept.back().y[0]);
    };
    player.play();
    playToEnd(player, clock, log);
    player.onFrameReady = nullptr;
    player.setSource(patternFilm());  // stopped: the player lets go of its own picture
    player.play();
    playToEnd(player, clock, log);
  }
  ASSERT_EQ(kept.size(), 12u);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kept[i].y[0], lumaWhenShown[i]);
    EXPECT_EQ(kept[i].y[kept[i].pitchY * 47 + 63], lumaWhenShown[i]);
    if (i > 0 && i < 10) {
      EXPECT_GT(lumaWhenShown[i], lumaWhenShown[i - 1]);  // every picture of the fade its own
    }
  }
}

}  // namespace
}  // namespace lumora::test
