/*
 * Makes small films by running the ffmpeg tool in a folder private to the process, and drives a
 * player through them while a log notes its events. The named films all come from one cached shell
 * call, so tests that share a film pay for one encode. A test puts the player on the virtual
 * clock, attaches a log, calls play and then steps; the log's update counter ties each event to
 * the step that raised it.
 */
#include "film_fixtures.hpp"

#include "platform/film/film_source.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "tests/support/temp_folder.hpp"

namespace lumora::test {

// One folder for the films of the whole test program, removed at its exit.
const std::filesystem::path& filmFolder() {
  static const lumora::testing::TempFolder folder("film");
  return folder.path();
}

std::string makeWithFfmpeg(const std::string& fileName, const std::string& arguments) {
  // The key is the file name alone, so one name must go with one set of arguments: a second call
  // returns the first film whatever it asks for.
  static std::map<std::string, std::string> made;
  if (auto found = made.find(fileName); found != made.end()) return found->second;
  const std::string path = (filmFolder() / fileName).string();
  // The tool and the path are quoted for the shell, but the arguments go in raw because they hold
  // several options. Without -nostdin ffmpeg could read the test program's own input.
  const std::string command =
      std::string("'") + LUMORA_FFMPEG_TOOL + "' -nostdin -loglevel error -y " + arguments + " '" + path + "'";
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "ffmpeg could not make " << fileName << ": " << command;
  made[fileName] = path;
  return path;
}

std::string makeFilm(const std::string& name, const std::string& lavfiSource, int frames,
                     const std::string& pixelFormat, const std::string& extraArguments) {
  return makeWithFfmpeg(name + ".mp4", "-f lavfi -i '" + lavfiSource + "' -frames:v " + std::to_string(frames) +
                                           " -pix_fmt " + pixelFormat + " -c:v libx264 -an " + extraArguments);
}

std::string patternFilm() { return makeFilm("pattern", "testsrc=size=64x48:rate=10", 10); }

std::string writeFile(const std::string& name, const std::string& bytes) {
  const std::string path = (filmFolder() / name).string();
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

void onVirtualClock(FfmpegFilmPlayer& player, const std::string& film) {
  player.setDeterministic(true);
  player.setSource(film);
}

FilmLog::FilmLog(FfmpegFilmPlayer& player) {
  player.sendFrameReadyEvents = true;
  // The handlers hold this log's address, so a copy of the log receives nothing.
  player.onPrepared = [this] { entries.push_back(std::to_string(updates) + ":prepared"); };
  player.onFrameReady = [this](std::int64_t frame) {
    entries.push_back(std::to_string(updates) + ":frame " + std::to_string(frame));
  };
  player.onEndReached = [this] { entries.push_back(std::to_string(updates) + ":end"); };
}

void step(FfmpegFilmPlayer& player, FrameClock& clock, FilmLog& log, double frameSeconds) {
  clock.beginFrame(frameSeconds);
  // Counted before the update, so events raised inside it carry this step's number and the first
  // step is 1.
  ++log.updates;
  player.update(clock.now());
}

void playToEnd(FfmpegFilmPlayer& player, FrameClock& clock, FilmLog& log, double limitSeconds, double frameSeconds) {
  // Measured from the clock's present time, so a second call on the same clock gets its full
  // allowance.
  const double limit = clock.now() + limitSeconds;
  while (player.isPlaying() && clock.now() < limit) step(player, clock, log, frameSeconds);
}

std::vector<std::string> withoutSteps(const std::vector<std::string>& entries) {
  std::vector<std::string> plain;
  // An entry without a colon comes through whole, since npos + 1 wraps round to 0.
  for (const auto& entry : entries) plain.push_back(entry.substr(entry.find(':') + 1));
  return plain;
}

int threadCount() {
  int count = 0;
  // Linux lists one directory here for each thread, with the thread's name in its comm file.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name != film::kFilmModuleThreadName) ++count;
  }
  return count;
}

}  // namespace lumora::test
