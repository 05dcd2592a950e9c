// The desktop film player: FFmpeg decodes the film on a worker thread into a small queue of
// YUV 4:2:0 pictures; the main thread shows them as the app clock reaches them.
//
// Supports: any file FFmpeg can read with a video stream (H.264 MP4 is what the content uses);
// pictures in any pixel layout (converted to 4:2:0 when needed); pacing by the app clock, so a
// virtual clock plays films exactly; a deterministic mode for scripted runs.
// Does not support: sound tracks (ignored), seeking, looping, pausing, playback speed.
//
// Pacing: playback starts at the `now` of the update() that finds the film prepared; from then on
// the picture on show is the last one whose presentation time is <= now - start. Pictures the
// clock has run past are dropped. The last picture stays on show after the end.
//
// Events are raised only inside update(), so they arrive on the main thread between frames, in
// this order: onPrepared once, onFrameReady(index) for each new picture shown (when
// sendFrameReadyEvents is set), onEndReached once when the last picture has had its time. A film
// that cannot be opened or decoded writes one line to stderr and raises only onEndReached.
// Handlers may call setSource(), play() or stop(); the rest of that update is then skipped.
#pragma once

#include <memory>
#include <string>

#include "platform/film.hpp"
#include "platform/film_frame.hpp"

namespace lumora {

class FfmpegFilmPlayer final : public FilmPlayer, public FilmFrameSource {
 public:
  explicit FfmpegFilmPlayer(std::string streamingAssetsPath);
  // The decoder module loads in a film's worker (unless loaded ahead) and holds the dynamic
  // loader's lock for tens of milliseconds, which stalls anything else loading or looking up symbols meanwhile (a
  // graphics driver drawing its first frame does). A host defers it over such a moment: films
  // played meanwhile wait in their worker (a player stopped or destroyed meanwhile is not held
  // up). Not for deterministic players, whose update() would wait too. Process-wide.
  static void deferDecoderLoading();
  static void allowDecoderLoading();
  // Stops the worker and waits for it, safe mid-film; and, when its pictures were the last hold of
  // the decoder's module, for the module to be unloaded.
  ~FfmpegFilmPlayer() override;
  FfmpegFilmPlayer(const FfmpegFilmPlayer&) = delete;
  FfmpegFilmPlayer& operator=(const FfmpegFilmPlayer&) = delete;

  // Loads the decoder's module ahead, off the main thread (it is loaded while films play and
  // unloaded once the last picture of one that ended is copied out of its memory).
  void expectFilm() override;
  // A different path stops the film in progress; the same path changes nothing.
  void setSource(const std::string& path) override;
  const std::string& source() const override;
  void play() override;  // (re)starts the source from its first picture; isPlaying() from now on
  void stop() override;  // ends playback without events and clears the picture on show
  bool isPlaying() const override;
  bool isPrepared() const override;
  std::string streamingAssetsPath() const override;

  // The picture on show, or nullptr before the first one (and after stop()). Main thread only.
  const FilmFrame* currentFrame() const override;

  // Once per frame on the main thread, with the app clock's now in seconds.
  void update(double now);

  // Told the source path of a film whose file is not there, when it is played (inside play()),
  // so the platform can list it with the pack's other missing files. The film then ends at once,
  // as one that cannot be opened does.
  std::function<void(const std::string& path)> onMissingFile;
  // Told the source path of a film whose file would not open or decode, and why, when it ends
  // (after its log line).
  std::function<void(const std::string& path, const std::string& problem)> onDamagedFile;

  // Off (the default): update() never blocks; a picture the worker has not decoded yet waits for
  // a later update. On (virtual clock): update() waits for the picture that is due, so every run
  // of a script shows the same pictures and raises the same events.
  void setDeterministic(bool deterministic);
  bool deterministic() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace lumora
