// An audio channel without a sound device: it keeps the clip, volume, loop switch, playing state
// and position exactly as a real channel would, on the app clock. A clip plays for its real
// length from the frame it was started in, so scripted runs see the same sentence timing as a
// child hears it, at any speed of the virtual clock.
#pragma once

#include "platform/audio.hpp"
#include "platform/clock.hpp"

namespace lumora {

class HeadlessAudioChannel final : public ClipChannel {
 public:
  explicit HeadlessAudioChannel(const FrameClock& clock) : m_clock(clock) {}

  void play() override;
  void stop() override { m_playing = false; }
  // False once the clip's length has passed, unless it was started looping.
  bool isPlaying() const override;
  // Seconds into the clip (wrapping when looping); 0 when not playing.
  double time() const override;

 private:
  double elapsed() const { return m_clock.now() - m_startedAt; }

  const FrameClock& m_clock;
  bool m_playing = false;
  double m_startedAt = 0;
};

}  // namespace lumora
