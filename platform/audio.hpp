// An audio channel plays one clip at a time. Its position is exact: it counts the samples that
// actually left the mixer (desktop) or follows the app clock (headless).
#pragma once

#include "geometry.hpp"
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

// What a channel keeps the same way whatever plays it: the clip, the volume clamped to 0..1 and
// the loop switch, which a play takes as it stands when the clip starts. A backend adds playing
// and position.
class ClipChannel : public AudioChannel {
 public:
  void setClip(const AudioClip* clip) override {
    stop();
    m_clip = clip;
  }
  const AudioClip* clip() const final { return m_clip; }
  void setVolume(float volume) override { m_volume = clamp01(volume); }
  float volume() const final { return m_volume; }
  void setLoop(bool loop) final { m_loop = loop; }

 protected:
  // Takes the loop switch for the play starting now; true when that play loops.
  bool takeLoopForPlay() { return m_playLoops = m_loop; }
  bool playLoops() const { return m_playLoops; }

 private:
  const AudioClip* m_clip = nullptr;
  float m_volume = 1;
  bool m_loop = false;
  bool m_playLoops = false;
};

}  // namespace lumora
