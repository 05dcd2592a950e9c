// A film player for renderer tests: one grey-white 8x8 frame decoded (frame.index -1 for none).
#pragma once

#include <string>

#include "platform/film.hpp"
#include "platform/film_frame.hpp"

namespace lumora::render {

// A film player that has one grey-white frame decoded.
class StillFrameFilm final : public FilmPlayer, public FilmFrameSource {
 public:
  StillFrameFilm() {
    frame.width = 8;
    frame.height = 8;
    frame.pitchY = 8;
    frame.pitchU = frame.pitchV = 4;
    frame.y.assign(64, 235);
    frame.u.assign(16, 128);
    frame.v.assign(16, 128);
    frame.index = 0;
  }
  void setSource(const std::string& path) override { m_source = path; }
  const std::string& source() const override { return m_source; }
  void play() override {}
  void stop() override {}
  bool isPlaying() const override { return true; }
  bool isPrepared() const override { return true; }
  std::string streamingAssetsPath() const override { return {}; }
  const FilmFrame* currentFrame() const override { return frame.index < 0 ? nullptr : &frame; }

  FilmFrame frame;

 private:
  std::string m_source;
};

}  // namespace lumora::render
