// The app clock: "now" is sampled once per frame by the host, so every routine, animation and
// GUI pass of a frame sees the same time. In control mode the host advances it virtually.
#pragma once

#include <cstdint>

namespace lumora {

class FrameClock {
 public:
  // Called by the host at the start of each frame with the duration of the previous frame.
  void beginFrame(double frameSeconds) {
    m_frameTime = frameSeconds;
    m_now += frameSeconds;
    ++m_frame;
  }
  double now() const { return m_now; }          // seconds since start-up
  double frameTime() const { return m_frameTime; }
  std::int64_t frameCount() const { return m_frame; }

 private:
  double m_now = 0;
  double m_frameTime = 0;
  std::int64_t m_frame = 0;
};

}  // namespace lumora
