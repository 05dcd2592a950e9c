// Which scene change each frame belongs to. After every frame the app's state is compared with the
// frame before; a change opens a window of the frame it showed in and the frames of the next half
// second, and the longest frame of that window is the change's cost: whatever the change loads
// (pictures, sounds, a film's first picture) lands in one of them.
#pragma once

#include <string>
#include <vector>

#include "app/ui.hpp"
#include "process_memory.hpp"
#include "realtime_desktop.hpp"

namespace lumora::bench {

struct SceneChange {
  std::string kind;   // "scene opens", "activity opens", "reveal", "film starts", "level end", ...
  std::string where;  // "level 2 scene 5", "home", ...
  long frame = 0;     // the frame it showed in
  FrameTime worst;    // the longest frame of its window
};

class SceneChangeWatch {
 public:
  static constexpr int kWindowFrames = 31;  // the change's own frame and half a second after it

  // After each frame, with that frame's time.
  void afterFrame(const UI& ui, const FrameTime& time);

  const std::vector<SceneChange>& changes() const { return m_changes; }
  // The longest frame that lay in no change's window.
  const FrameTime& worstOtherFrame() const { return m_worstOther; }
  // The frame after which the process held the most memory, the change last opened before it,
  // and where the memory was then (read again whenever the peak has grown by a megabyte).
  struct Peak {
    std::size_t residentBytes = 0;
    long frame = 0;
    std::string after;
    MappingBytes mappings;
    // The allocator's count then: bytes in use in its pools, kept free in them, in blocks of their own.
    std::size_t heapInUse = 0, heapFree = 0, heapBlocks = 0;
  };
  const Peak& residentPeak() const { return m_peak; }
  long frames() const { return m_frame; }

 private:
  struct Snapshot {
    std::string screen;
    int scene = -1, level = -1;
    bool activity = false, reveal = false, filmPlaying = false, levelEndOverlay = false, playMore = false,
         menu = false, picker = false;
    int gate = 0;
  };
  static Snapshot snapshotOf(const UI& ui);
  void open(const std::string& kind, const std::string& where);

  Snapshot m_last;
  bool m_first = true;
  long m_frame = 0;
  std::vector<SceneChange> m_changes;
  std::vector<std::pair<std::size_t, int>> m_open;  // change index, frames left in its window
  FrameTime m_worstOther;
  Peak m_peak;
  std::size_t m_mappingsReadAt = 0;
};

}  // namespace lumora::bench
