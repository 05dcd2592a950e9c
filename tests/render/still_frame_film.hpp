// A film player for renderer tests: one grey-white 8x8 frame decoded (frame.index -1 for none).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/film.hpp"
#include "platform/film_frame.hpp"

namespace lumora::render {

// A film player that has one grey-white frame decoded.
class StillFrameFilm final : public FilmPlayer, public FilmFrameSource {
 public:
  StillFrameFilm() {
    holdPlanes(frame, 8, 8, planes);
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

  // Its one picture; a test may change the planes in place.
  std::shared_ptr<FilmPlanes> planes =
      std::make_shared<FilmPlanes>(FilmPlanes{std::vector<std::uint8_t>(64, 235), std::vector<std::uint8_t>(16, 128),
                                              std::vector<std::uint8_t>(16, 128)});
  FilmFrame frame;

 private:
  std::string m_source;
};

}  // namespace lumora::render
