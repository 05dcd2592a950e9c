// The one SDL2_mixer device of the process. Clips are decoded into the device's format when they
// load, so the device is opened before the first clip: on the system's audio output, or on a
// silent device (no sound card, tests, headless runs) that still mixes at real-time pace.
#pragma once

#include <cstdint>
#include <optional>

namespace lumora::media {

struct MixerFormat {
  int frequency = 0;      // sample frames per second
  std::uint16_t format = 0;  // SDL audio format (AUDIO_S16SYS, ...)
  int channels = 0;
  int bytesPerFrame() const;
  double secondsForBytes(std::uint64_t bytes) const;
};

// Opens the mixer once (later calls return the first result). silent = true asks for the silent
// device straight away; otherwise the system's output is tried first and the silent device is
// the fallback, with a log line. False when not even the silent device opens.
bool openMixer(bool silent);
// The opened format; empty while the mixer is closed.
std::optional<MixerFormat> mixerFormat();
// Mixer samples per device buffer; smaller buffers start sounds sooner.
inline constexpr int kMixerBufferFrames = 512;
inline constexpr int kMixerFrequency = 44100;

}  // namespace lumora::media
