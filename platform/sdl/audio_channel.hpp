// An audio channel on its own SDL2_mixer channel. The playback position is exact: an effect
// callback on the mixer's channel counts the bytes of the clip that actually pass the mixer, so
// the sentence highlighting follows what is heard, not a guess from the wall clock.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audio.hpp"
#include "platform/media/media_resources.hpp"

namespace lumora::sdl {

class SdlAudioChannel final : public AudioChannel {
 public:
  // Opens the mixer when needed (the system's output, else a silent one) and takes the next
  // mixer channel of the process.
  SdlAudioChannel();
  ~SdlAudioChannel() override;
  SdlAudioChannel(const SdlAudioChannel&) = delete;
  SdlAudioChannel& operator=(const SdlAudioChannel&) = delete;

  void setClip(const AudioClip* clip) override;
  const AudioClip* clip() const override { return m_clip; }
  void setVolume(float volume) override;
  float volume() const override { return m_volume; }
  void setLoop(bool loop) override { m_loop = loop; }
  void play() override;
  void stop() override;
  bool isPlaying() const override;
  double time() const override;

  int mixerChannel() const { return m_channel; }

 private:
  // Runs on the audio thread for every block of this channel's clip that the mixer takes.
  static void countMixed(int channel, void* stream, int length, void* self);

  int m_channel = -1;
  const AudioClip* m_clip = nullptr;
  const media::MixClip* m_chunk = nullptr;  // the clip as decoded by the mixer; null for others
  float m_volume = 1;
  bool m_loop = false;
  bool m_playLoops = false;  // the loop switch as it was when the clip started
  std::atomic<std::uint64_t> m_mixedBytes{0};
};

}  // namespace lumora::sdl
