/*
 * Plays a clip by one of two routes, chosen in setClip() by the clip's type: decoded chunks go to
 * this object's own mixer channel, streamed clips to the single music stream the process shares.
 * musicOwner records who started that stream last, so the other methods touch it only when this
 * object holds it. For chunks, play() hooks a byte counter onto the channel; the audio thread
 * advances it and time() turns it into seconds.
 */
#include "audio_channel.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/media/mixer.hpp"
#include "platform/media/mixer_library.hpp"

namespace lumora::sdl {

namespace {

// The channel whose streamed clip is on the mixer's music stream, if any (main thread only).
const SdlAudioChannel* musicOwner = nullptr;

// Maps 0..1 onto the mixer's 0..128 by rounding: 0.3 gives 38.4, so 38.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Numbers are handed out once and not given back. The mixer is enlarged only when the number lies
// beyond its channels: with 8 allocated, number 8 makes it grow to 9.
int takeMixerChannel() {
  static int next = 0;
  const int channel = next++;
  if (media::mix().AllocateChannels(-1) <= channel) media::mix().AllocateChannels(channel + 1);
  return channel;
}

}  // namespace

// Without a mixer m_channel stays -1, which the other methods test before they touch a channel.
SdlAudioChannel::SdlAudioChannel() {
  if (media::openMixer(false)) m_channel = takeMixerChannel();
}

SdlAudioChannel::~SdlAudioChannel() {
  if (ownsMusic()) media::mix().HaltMusic();
  // Compared directly rather than through ownsMusic(), which is false once a clip of another type
  // is set; a pointer left here could match a later object at the same address.
  if (musicOwner == this) musicOwner = nullptr;
  if (m_channel < 0) return;
  media::mix().HaltChannel(m_channel);
  // The effect holds a raw pointer to this object, so it must be gone before the memory is.
  media::mix().UnregisterEffect(m_channel, countMixed);
}

// Relaxed order is enough because the count publishes no other data between the threads.
void SdlAudioChannel::countMixed(int, void*, int length, void* self) {
  static_cast<SdlAudioChannel*>(self)->m_mixedBytes.fetch_add(static_cast<std::uint64_t>(length),
                                                              std::memory_order_relaxed);
}

void SdlAudioChannel::setClip(const AudioClip* clip) {
  ClipChannel::setClip(clip);
  m_chunk = dynamic_cast<const media::MixClip*>(clip);
  m_music = dynamic_cast<const media::StreamedClip*>(clip);
}

bool SdlAudioChannel::ownsMusic() const { return m_music && musicOwner == this; }

void SdlAudioChannel::setVolume(float volume) {
  ClipChannel::setVolume(volume);
  if (m_channel >= 0) media::mix().Volume(m_channel, mixerVolume(this->volume()));
  if (ownsMusic()) media::mix().VolumeMusic(mixerVolume(this->volume()));
}

void SdlAudioChannel::play() {
  if (!clip()) return;
  if (m_music && m_channel >= 0) return playStreamed();
  if (m_channel < 0 || !m_chunk) {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: cannot play %s: %s", clip()->path().c_str(),
                m_channel < 0 ? "no mixer" : "not a mixer clip");
    return;
  }
  // Halting a channel that has finished leaves its effects registered, so the counter is taken
  // off explicitly before it goes on again: exactly one counter per play.
  media::mix().HaltChannel(m_channel);
  if (media::mix().UnregisterEffect(m_channel, countMixed) == 0) SDL_ClearError();  // none was there
  // Reset while no counter is registered, so the audio thread cannot add to it in between.
  m_mixedBytes.store(0, std::memory_order_relaxed);
  media::mix().RegisterEffect(m_channel, countMixed, nullptr, this);
  media::mix().Volume(m_channel, mixerVolume(volume()));
  if (media::mix().PlayChannelTimed(m_channel, m_chunk->chunk(), takeLoopForPlay() ? -1 : 0, -1) < 0)
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: cannot play %s: %s", clip()->path().c_str(), Mix_GetError());
}

void SdlAudioChannel::playStreamed() {
  musicOwner = this;
  media::mix().VolumeMusic(mixerVolume(volume()));
  if (media::mix().PlayMusic(m_music->music(), takeLoopForPlay() ? -1 : 0) < 0)
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: cannot play %s: %s", clip()->path().c_str(), Mix_GetError());
}

void SdlAudioChannel::stop() {
  if (ownsMusic()) media::mix().HaltMusic();
  if (m_channel < 0) return;
  media::mix().HaltChannel(m_channel);
  m_mixedBytes.store(0, std::memory_order_relaxed);
}

bool SdlAudioChannel::isPlaying() const {
  if (m_music) return ownsMusic() && media::mix().PlayingMusic() != 0;
  return m_channel >= 0 && media::mix().Playing(m_channel) != 0;
}

double SdlAudioChannel::time() const {
  if (!isPlaying()) return 0;
  if (m_music) return std::max(0.0, media::mix().GetMusicPosition(m_music->music()));
  if (!m_chunk) return 0;
  const auto format = media::mixerFormat();
  if (!format) return 0;
  std::uint64_t bytes = m_mixedBytes.load(std::memory_order_relaxed);
  const std::uint64_t clipBytes = m_chunk->chunk()->alen;
  // A looping clip wraps and a single play stops at its end: after 2500 bytes of a 1000-byte clip
  // the position is byte 500 or byte 1000.
  if (clipBytes > 0) bytes = playLoops() ? bytes % clipBytes : std::min(bytes, clipBytes);
  return format->secondsForBytes(bytes);
}

}  // namespace lumora::sdl
