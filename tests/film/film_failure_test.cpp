// Films that cannot be played end with end-reached and one log line, so the app never waits
// for a film forever.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "film_fixtures.hpp"

namespace lumora::test {
namespace {

std::string readFile(const std::string& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Repeatable noise, so a damaged file fails the same way on every run.
void scramble(std::string& bytes, std::size_t from) {
  std::uint32_t state = 12345;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    bytes[i] = static_cast<char>(state >> 24);
  }
}

// The pattern film with its index at the front, so the pictures come last in the file.
std::string streamableFilm() { return makeFilm("streamable", "testsrc=size=64x48:rate=10", 10, "yuv420p", "-movflags +faststart"); }

std::string damagedPictures(const std::string& name, double fromFraction) {
  std::string bytes = readFile(streamableFilm());
  const std::size_t pictures = bytes.find("mdat") + 4;
  scramble(bytes, std::max(pictures, static_cast<std::size_t>(static_cast<double>(bytes.size()) * fromFraction)));
  return writeFile(name, bytes);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// Plays the film to its end on the virtual clock; returns the lines it wrote to stderr.
std::vector<std::string> playToEndLogging(FfmpegFilmPlayer& player, FilmLog& log) {
  FrameClock clock;
  testing::internal::CaptureStderr();
  player.play();
  playToEnd(player, clock, log);
  return lines(testing::internal::GetCapturedStderr());
}

struct BadFilm {
  const char* name;
  std::function<std::string()> make;  // the path to play
  const char* reason;                 // part of the log line
};

const std::vector<BadFilm>& badFilms() {
  static const std::vector<BadFilm> films = {
      {"missing file", [] { return (filmFolder() / "no-such-film.mp4").string(); }, "does not exist"},
      {"empty file", [] { return writeFile("empty.mp4", ""); }, "cannot"},
      {"noise", [] {
         std::string bytes(4096, '\0');
         scramble(bytes, 0);
         return writeFile("noise.mp4", bytes);
       }, "cannot"},
      {"cut in half", [] {
         const std::string whole = readFile(patternFilm());
         return writeFile("half.mp4", whole.substr(0, whole.size() / 2));
       }, "cannot"},
      {"sound only", [] { return makeWithFfmpeg("sound.mp4", "-f lavfi -i sine=duration=0.5 -c:a aac"); }, "no video"},
      {"damaged pictures", [] { return damagedPictures("damaged.mp4", 0); }, "damaged"},
  };
  return films;
}

TEST(FilmFailure, AFilmThatCannotBePlayedEndsWithOneLogLine) {
  for (const BadFilm& bad : badFilms()) {
    SCOPED_TRACE(bad.name);
    const std::string path = bad.make();
    FfmpegFilmPlayer player("/films");
    onVirtualClock(player, path);
    FilmLog log(player);
    std::vector<std::string> toldMissing;
    player.onMissingFile = [&](const std::string& film) { toldMissing.push_back(film); };
    const std::vector<std::string> logged = playToEndLogging(player, log);

    // Only a film that is not there is one for the pack's list of missing files.
    EXPECT_EQ(toldMissing, bad.name == std::string("missing file") ? std::vector<std::string>{path}
                                                                   : std::vector<std::string>{});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"1:end"}));  // at the first update
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.currentFrame(), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(bad.reason), std::string::npos) << logged[0];
  }
}

TEST(FilmFailure, PlayWithoutASourceEnds) {
  FfmpegFilmPlayer player("/films");
  FilmLog log(player);
  testing::internal::CaptureStderr();
  player.play();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(log.entries.empty());  // events come from update() only
  player.update(0);
  EXPECT_EQ(lines(testing::internal::GetCapturedStderr()).size(), 1u);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"0:end"}));
  EXPECT_FALSE(player.isPlaying());
}

// Without the virtual clock the end arrives on a later update, still on the calling thread.
TEST(FilmFailure, RealTimeModeReportsTheEndFromUpdate) {
  FfmpegFilmPlayer player("/films");
  FilmLog log(player);
  player.setSource((filmFolder() / "no-such-film.mp4").string());
  testing::internal::CaptureStderr();
  player.play();
  const auto mainThread = std::this_thread::get_id();
  std::thread::id endedOn;
  player.onEndReached = [&] { endedOn = std::this_thread::get_id(); };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (player.isPlaying() && std::chrono::steady_clock::now() < giveUp) {
    player.update(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(lines(testing::internal::GetCapturedStderr()).size(), 1u);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(endedOn, mainThread);
}

// Pictures lost part-way: what could be decoded plays, then the end, and one line says so.
TEST(FilmFailure, AFilmDamagedPartWayPlaysWhatItCanThenEnds) {
  const std::string path = damagedPictures("damaged-late.mp4", 0.75);
  FfmpegFilmPlayer player("/films");
  onVirtualClock(player, path);
  FilmLog log(player);
  const std::vector<std::string> logged = playToEndLogging(player, log);

  const std::vector<std::string> events = withoutSteps(log.entries);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "prepared");
  EXPECT_EQ(events[1], "frame 0");
  EXPECT_EQ(events.back(), "end");
  EXPECT_LT(events.size(), 12u);  // not all ten pictures survived
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(path), std::string::npos);
  EXPECT_NE(logged[0].find("played in part"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace lumora::test
