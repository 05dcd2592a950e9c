// The film player of the film surface. Decoding happens off the main thread; the three events
// are delivered on the main thread between frames, paced by the app clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lumora {

class FilmPlayer {
 public:
  virtual ~FilmPlayer() = default;
  // Full path of the film file (streaming-assets folder + "/" + relative path); "" for none.
  virtual void setSource(const std::string& path) = 0;
  virtual const std::string& source() const = 0;
  // A film is to be played in a moment: the player may get its decoder ready meanwhile, off the
  // main thread, so that the film starts without a stall.
  virtual void expectFilm() {}
  virtual void play() = 0;  // opens the source and starts it from its first frame
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  virtual bool isPrepared() const = 0;
  // The folder that films are read from.
  virtual std::string streamingAssetsPath() const = 0;

  std::function<void()> onPrepared;                     // opened, about to play
  std::function<void(std::int64_t frame)> onFrameReady;  // a frame is shown (when enabled)
  std::function<void()> onEndReached;                   // the last frame has been shown
  bool sendFrameReadyEvents = false;
};

}  // namespace lumora
