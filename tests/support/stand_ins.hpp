// Stand-ins for a picture and an audio channel, for the tests and benchmarks that need the shape
// of a resource but not its contents: nothing is decoded and nothing plays.
#pragma once

#include <string>
#include <utility>

#include "platform/audio.hpp"
#include "platform/resources.hpp"

namespace lumora::testing {

// A fully opaque picture of a fixed size.
class FlatPicture final : public Texture {
 public:
  FlatPicture(std::string path, int width, int height) : m_path(std::move(path)), m_width(width), m_height(height) {}
  int width() const override { return m_width; }
  int height() const override { return m_height; }
  float alphaAt(int, int) const override { return 1; }
  const std::string& path() const override { return m_path; }

 private:
  std::string m_path;
  int m_width, m_height;
};

// A channel that keeps the clip and the volume it is given and never plays. The volume starts at
// 0.5, so a test sees whether one was set.
class RecordingChannel final : public AudioChannel {
 public:
  void setClip(const AudioClip* clip) override { m_clip = clip; }
  const AudioClip* clip() const override { return m_clip; }
  void setVolume(float volume) override { m_volume = volume; }
  float volume() const override { return m_volume; }
  void setLoop(bool) override {}
  void play() override {}
  void stop() override {}
  bool isPlaying() const override { return false; }
  double time() const override { return 0; }

 private:
  const AudioClip* m_clip = nullptr;
  float m_volume = 0.5f;
};

}  // namespace lumora::testing
