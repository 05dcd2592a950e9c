// What the film worker needs of a decoder: open a file, hand out its pictures in presentation
// order. The FFmpeg decoder lives in a module of its own (film_decoder_module.cpp) that the worker
// loads on first use, so starting the app never waits for the FFmpeg libraries to load.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/film_frame.hpp"

namespace lumora::film {

class FilmSource {
 public:
  virtual ~FilmSource() = default;

  // Opens the file and its best video stream; false with the reason in problem().
  virtual bool open(const std::string& path) = 0;

  enum class Result { Picture, End };
  // Decodes the next picture into `frame` (which then holds the picture's buffers) and sets
  // `seconds` to its presentation time from the first picture. End also covers a cancel and an
  // unreadable rest of the file; problem() then says what went wrong, if anything did.
  virtual Result next(FilmFrame& frame, double& seconds) = 0;

  // Seconds one picture stays on show, from the stream's frame rate.
  virtual double frameDuration() const = 0;
  // Why the film could not be opened or was cut short; "" while all is well.
  virtual const std::string& problem() const = 0;
};

// A decoder from the loaded module, polling `cancel` inside its blocking reads; null when the
// module cannot be loaded, with the reason in `problem`. Safe to call from any thread.
// While the module's loading is deferred, waits until it is allowed (null, with no problem, when
// `cancel` comes first).
std::unique_ptr<FilmSource> makeFilmSource(const std::atomic<bool>& cancel, std::string& problem);
// Holds the module's loading back until allowFilmDecoder(); it only takes effect before the first
// film has loaded it.
void deferFilmDecoder();
void allowFilmDecoder();

}  // namespace lumora::film

// The module's one entry point, looked up by name.
extern "C" lumora::film::FilmSource* lumora_make_film_source(const std::atomic<bool>* cancel);
