// A decoded film frame in planar YUV 4:2:0, as the film player hands it to a renderer for upload.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace lumora {

struct FilmFrame {
  int width = 0, height = 0;
  int pitchY = 0, pitchU = 0, pitchV = 0;
  // The planes belong to `pixels`: a decoder shares its own picture with the frame instead of
  // copying it out, and the planes stay valid while any copy of the frame holds it.
  const std::uint8_t* y = nullptr;
  const std::uint8_t* u = nullptr;
  const std::uint8_t* v = nullptr;
  std::shared_ptr<const void> pixels;
  std::int64_t index = -1;  // frame number since the film started; -1 when empty
  // Differs for every picture a player puts on show, across films too: a renderer uploads when it
  // changes (the index restarts with each film and the frame's address may stay the same).
  std::uint64_t serial = 0;
};

// Planes held in memory of the frame's own, for pictures that are made rather than decoded.
struct FilmPlanes {
  std::vector<std::uint8_t> y, u, v;
};

// Points `frame` at `planes` (tightly packed: Y rows of `width`, U and V rows of half, rounded up)
// and makes it their holder.
inline void holdPlanes(FilmFrame& frame, int width, int height, std::shared_ptr<FilmPlanes> planes) {
  frame.width = width;
  frame.height = height;
  frame.pitchY = width;
  frame.pitchU = frame.pitchV = (width + 1) / 2;
  frame.y = planes->y.data();
  frame.u = planes->u.data();
  frame.v = planes->v.data();
  frame.pixels = std::move(planes);
}

// What a renderer asks the film surface's player for: the frame on show, if any.
class FilmFrameSource {
 public:
  virtual ~FilmFrameSource() = default;
  virtual const FilmFrame* currentFrame() const = 0;
};

}  // namespace lumora
