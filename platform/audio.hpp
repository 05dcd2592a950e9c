// An audio channel plays one clip at a time. Its position is exact: it counts the samples that
// actually left the mixer (desktop) or follows the app clock (headless).
#pragma once

#include "resources.hpp"

namespace lumora {

class AudioChannel {
 public:
  virtual ~AudioChannel() = default;
  // Replaces the channel's clip (stopping it); nullptr leaves the channel without a clip.
  virtual void setClip(const AudioClip* clip) = 0;
  virtual const AudioClip* clip() const = 0;
  virtual void setVolume(float volume) = 0;  // 0..1
  virtual float volume() const = 0;
  virtual void setLoop(bool loop) = 0;
  // Starts the clip from its beginning; nothing without a clip.
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  // Playback position in seconds of the current clip (0 when stopped).
  virtual double time() const = 0;
};

}  // namespace lumora
