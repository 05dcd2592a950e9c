// An audio channel without a sound device: it keeps the clip, volume, loop switch, playing state
// and position exactly as a real channel would, on the app clock. A clip plays for its real
// length from the frame it was started in, so scripted runs see the same sentence timing as a
// child hears it, at any speed of the virtual clock.
#pragma once

#include "platform/audio.hpp"
#include "platform/clock.hpp"

namespace lumora {

class HeadlessAudioChannel final : public AudioChannel {
 public:
  explicit HeadlessAudioChannel(const FrameClock& clock) : m_clock(clock) {}

  void setClip(const AudioClip* clip) override;
  const AudioClip* clip() const override { return m_clip; }
  void setVolume(float volume) override;
  float volume() const override { return m_volume; }
  void setLoop(bool loop) override { m_loop = loop; }
  void play() override;
  void stop() override { m_playing = false; }
  // False once the clip's length has passed, unless it was started looping.
  bool isPlaying() const override;
  // Seconds into the clip (wrapping when looping); 0 when not playing.
  double time() const override;

  bool loop() const { return m_loop; }

 private:
  double elapsed() const { return m_clock.now() - m_startedAt; }

  const FrameClock& m_clock;
  const AudioClip* m_clip = nullptr;
  float m_volume = 1;
  bool m_loop = false;
  bool m_playLoops = false;  // the loop switch as it was when the clip started
  bool m_playing = false;
  double m_startedAt = 0;
};

}  // namespace lumora
