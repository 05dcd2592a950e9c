// An audio channel on its own SDL2_mixer channel. The playback position is exact: an effect
// callback on the mixer's channel counts the bytes of the clip that actually pass the mixer, so
// the sentence highlighting follows what is heard, not a guess from the wall clock.
//
// A streamed clip (the music) plays on the mixer's one music stream instead, decoded as it plays;
// its position is the stream decoder's, up to one decoded block (a tenth of a second) ahead of
// what is heard, which only the sentences' highlighting would mind, and they are whole clips.
// The stream belongs to the channel that played on it last: another channel playing a streamed
// clip takes it.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/audio.hpp"
#include "platform/media/media_resources.hpp"

namespace lumora::sdl {

class SdlAudioChannel final : public ClipChannel {
 public:
  // Opens the mixer when needed (the system's output, else a silent one) and takes the next
  // mixer channel of the process.
  SdlAudioChannel();
  ~SdlAudioChannel() override;
  SdlAudioChannel(const SdlAudioChannel&) = delete;
  SdlAudioChannel& operator=(const SdlAudioChannel&) = delete;

  void setClip(const AudioClip* clip) override;
  void setVolume(float volume) override;
  void play() override;
  void stop() override;
  bool isPlaying() const override;
  double time() const override;

  int mixerChannel() const { return m_channel; }

 private:
  // Runs on the audio thread for every block of this channel's clip that the mixer takes.
  static void countMixed(int channel, void* stream, int length, void* self);
  void playStreamed();
  // This channel's streamed clip is on the music stream.
  bool ownsMusic() const;

  int m_channel = -1;
  const media::MixClip* m_chunk = nullptr;  // the clip as decoded by the mixer; null for others
  const media::StreamedClip* m_music = nullptr;  // the clip as the mixer streams it; null for others
  std::atomic<std::uint64_t> m_mixedBytes{0};
};

}  // namespace lumora::sdl
