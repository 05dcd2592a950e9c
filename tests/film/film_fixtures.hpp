// Test films made on the spot with the ffmpeg tool, and a recorder of the player's events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/film/film_player.hpp"

namespace lumora::test {

// This test program's own temp folder, removed when it exits.
const std::filesystem::path& filmFolder();

// Runs the ffmpeg tool (once per process per file) to make `fileName` in the temp folder from
// `arguments` (inputs and options); returns its path.
std::string makeWithFfmpeg(const std::string& fileName, const std::string& arguments);

// Makes `name`.mp4 (once per process) from an ffmpeg lavfi source such as
// "testsrc=size=64x48:rate=10": H.264, no sound, `frames` pictures in `pixelFormat`.
// `extraArguments` go before the output file (e.g. "-movflags +faststart").
std::string makeFilm(const std::string& name, const std::string& lavfiSource, int frames,
                     const std::string& pixelFormat = "yuv420p", const std::string& extraArguments = "");

// The 10-picture, 10 fps, 64x48 test pattern that most tests play.
std::string patternFilm();

// Writes raw bytes to a file in the temp folder and returns its path.
std::string writeFile(const std::string& name, const std::string& bytes);

// Sets the player up on the virtual clock, as control mode runs it, with `film` as its source.
void onVirtualClock(FfmpegFilmPlayer& player, const std::string& film);

// Records "<step>:prepared", "<step>:frame <index>" and "<step>:end", where step is the
// number of updates made through step(). The log must outlive the player it listens to.
struct FilmLog {
  explicit FilmLog(FfmpegFilmPlayer& player);
  std::vector<std::string> entries;
  std::int64_t updates = 0;
};

// One host frame: the clock advances by `frameSeconds`, then the player is updated.
void step(FfmpegFilmPlayer& player, FrameClock& clock, FilmLog& log, double frameSeconds = 1.0 / 60);

// Steps until the film has ended or `limitSeconds` of app time have passed.
void playToEnd(FfmpegFilmPlayer& player, FrameClock& clock, FilmLog& log, double limitSeconds = 5,
               double frameSeconds = 1.0 / 60);

// The entries without their step prefix, e.g. {"prepared", "frame 0", ..., "end"}.
std::vector<std::string> withoutSteps(const std::vector<std::string>& entries);

// Threads of this process right now (the film worker is one while it runs), but for the decoder
// module's own, which comes and goes as the module is loaded ahead and unloaded.
int threadCount();

}  // namespace lumora::test
