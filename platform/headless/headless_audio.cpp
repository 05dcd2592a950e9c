/*
 * Derives playback from the clock: play() notes the start time and later queries compare the
 * elapsed time with the clip's length, so nothing needs ticking.
 */
#include "headless_audio.hpp"

#include <cmath>

namespace lumora {

void HeadlessAudioChannel::play() {
  if (!clip()) return;
  m_startedAt = m_clock.now();
  takeLoopForPlay();
  m_playing = true;
}

bool HeadlessAudioChannel::isPlaying() const {
  if (!m_playing || !clip()) return false;
  // A looping clip of length 0 counts as not playing, which also keeps time() from taking a
  // remainder by zero.
  if (playLoops()) return clip()->length() > 0;
  return elapsed() < clip()->length();
}

double HeadlessAudioChannel::time() const {
  if (!isPlaying()) return 0;
  return playLoops() ? std::fmod(elapsed(), clip()->length()) : elapsed();
}

}  // namespace lumora
