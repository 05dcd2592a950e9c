#include "headless_audio.hpp"

#include <cmath>

#include "platform/geometry.hpp"

namespace lumora {

void HeadlessAudioChannel::setClip(const AudioClip* clip) {
  stop();
  m_clip = clip;
}

void HeadlessAudioChannel::setVolume(float volume) { m_volume = clamp01(volume); }

void HeadlessAudioChannel::play() {
  if (!m_clip) return;
  m_startedAt = m_clock.now();
  m_playLoops = m_loop;
  m_playing = true;
}

bool HeadlessAudioChannel::isPlaying() const {
  if (!m_playing || !m_clip) return false;
  if (m_playLoops) return m_clip->length() > 0;
  return elapsed() < m_clip->length();
}

double HeadlessAudioChannel::time() const {
  if (!isPlaying()) return 0;
  return m_playLoops ? std::fmod(elapsed(), m_clip->length()) : elapsed();
}

}  // namespace lumora
