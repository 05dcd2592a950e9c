// A decoded film frame in planar YUV 4:2:0, as the film player hands it to a renderer for upload.
#pragma once

#include <cstdint>
#include <vector>

namespace lumora {

struct FilmFrame {
  int width = 0, height = 0;
  int pitchY = 0, pitchU = 0, pitchV = 0;
  std::vector<std::uint8_t> y, u, v;
  std::int64_t index = -1;  // frame number since the film started; -1 when empty
  // Differs for every picture a player puts on show, across films too: a renderer uploads when it
  // changes (the index restarts with each film and the frame's address may stay the same).
  std::uint64_t serial = 0;
};

// What a renderer asks the film surface's player for: the frame on show, if any.
class FilmFrameSource {
 public:
  virtual ~FilmFrameSource() = default;
  virtual const FilmFrame* currentFrame() const = 0;
};

}  // namespace lumora
