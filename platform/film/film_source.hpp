// What the film worker needs of a decoder: open a file, hand out its pictures in presentation
// order. The FFmpeg decoder lives in a module of its own (film_decoder_module.cpp), loaded while
// films are played: starting the app never waits for the FFmpeg libraries to load, and between
// films they take no memory.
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

// A decoder from the module and the module's hold: the module stays loaded while `module`, or a
// copy of it, lives (declared first, so the decoder goes before it).
struct LoadedFilmSource {
  std::shared_ptr<const void> module;
  std::unique_ptr<FilmSource> source;  // null when the module cannot be loaded
};

// A decoder polling `cancel` inside its blocking reads, loading the module if it is not loaded;
// no source when it cannot be loaded, with the reason in `problem`. Safe to call from any thread.
// While the module's loading is deferred, waits until it is allowed (no source, with no problem,
// when `cancel` comes first). Once the last hold of the module goes (decoders, and the pictures
// they decoded, see holdModuleWith), the module and FFmpeg's libraries are unloaded on a thread of
// their own, never on the thread that let go.
LoadedFilmSource makeFilmSource(const std::atomic<bool>& cancel, std::string& problem);
// That thread's name.
inline constexpr const char* kFilmModuleThreadName = "film-module";
// Whether the module is unloaded at all. Builds with AddressSanitizer keep it once loaded: its leak
// check takes what an unloaded library's own data pointed to for leaked memory.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kFilmDecoderUnloads = false;
#else
inline constexpr bool kFilmDecoderUnloads = true;
#endif
// Loads the module on that thread, for a film about to be played; it stays loaded until the next
// film has taken it.
void loadFilmDecoderAhead();
// Waits until that thread has done what it was asked and ended: no loading or unloading is under
// way, and no thread of the module's is left, when the process ends (the C library's exit must
// not meet either).
void settleFilmDecoder();
// Holds films back from the decoder until allowFilmDecoder() (and its loading with them).
void deferFilmDecoder();
void allowFilmDecoder();

// Makes `frame`, a picture the module decoded, hold the module as long as it holds its pixels.
void holdModuleWith(FilmFrame& frame, std::shared_ptr<const void> module);
// `frame` with its pixels copied into memory of its own (serial and index kept): a picture to keep
// on show without holding the module.
FilmFrame ownCopy(const FilmFrame& frame);

}  // namespace lumora::film

// The module's one entry point, looked up by name.
extern "C" lumora::film::FilmSource* lumora_make_film_source(const std::atomic<bool>* cancel);
