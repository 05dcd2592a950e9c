/*
 * Turns differences between two frames' app state into a list of changes, and charges frame times
 * to them. The order in afterFrame() matters: changes are opened first, so the frame that shows
 * one is already in its window and the memory peak can name it. One frame can open several
 * changes, and windows that overlap can share the same worst frame.
 */
#include "scene_changes.hpp"

#include <malloc.h>

#include <algorithm>

namespace lumora::bench {

SceneChangeWatch::Snapshot SceneChangeWatch::snapshotOf(const UI& ui) {
  Snapshot s;
  s.screen = ui.shell.currentScreenName;
  s.scene = ui.shell.currentGameNo;
  s.level = ui.shell.level_selection;
  s.activity = ui.spelling.gamescene_activity;
  s.reveal = ui.reading.fadeOut;
  s.filmPlaying = ui.shell.scrMedia && ui.shell.scrMedia->film && ui.shell.scrMedia->film->isPlaying();
  s.levelEndOverlay = ui.reading.roadBlockscreen;
  s.playMore = ui.grownup.playmore;
  s.menu = ui.progress.scene_menu;
  s.picker = ui.progress.level_selection_popup;
  s.gate = ui.grownup.parentgate_no;
  return s;
}

void SceneChangeWatch::open(const std::string& kind, const std::string& where) {
  m_changes.push_back({kind, where, m_frame, {}});
  // Kept as an index, since a later push_back may move the records.
  m_open.emplace_back(m_changes.size() - 1, kWindowFrames);
}

void SceneChangeWatch::afterFrame(const UI& ui, const FrameTime& time) {
  ++m_frame;
  const Snapshot now = snapshotOf(ui);
  // Scenes count from 0 in the app and from 1 here: index 4 at level 2 reads "level 2 scene 5".
  const std::string scene = "level " + std::to_string(now.level) + " scene " + std::to_string(now.scene + 1);
  const bool inScene = now.screen == kScreenGame;
  if (m_first) {
    open("first frame", now.screen);
  } else {
    const Snapshot& was = m_last;
    if (now.screen != was.screen) open("screen " + now.screen, inScene ? scene : now.screen);
    if (inScene && was.screen == kScreenGame && (now.scene != was.scene || now.level != was.level))
      open("scene opens", scene);
    if (inScene && was.screen != kScreenGame) open("scene opens", scene);
    if (now.activity != was.activity) open(now.activity ? "activity opens" : "activity closes", scene);
    if (now.reveal && !was.reveal) open("reveal", scene);
    if (now.filmPlaying && !was.filmPlaying) open("film starts", inScene ? scene : now.screen);
    if (!now.filmPlaying && was.filmPlaying) open("film ends", inScene ? scene : now.screen);
    if (now.levelEndOverlay && !was.levelEndOverlay) open("level-end overlay", scene);
    if (now.playMore != was.playMore) open(now.playMore ? "play-more opens" : "play-more closes", now.screen);
    if (now.menu && !was.menu) open("scene menu opens", scene);
    if (now.picker && !was.picker) open("level picker opens", scene);
    if (now.gate != was.gate && now.gate != 0) open("gate opens", now.screen);
  }
  m_first = false;
  m_last = now;

  if (time.residentBytes > m_peak.residentBytes) {
    // Measured from the last reading, not the last peak, so slow growth still adds up to a new
    // one. After a reading at 200 MB, peaks of 200.4 and 200.9 leave the mappings as they were;
    // 201.1 reads them again.
    const bool readMappings = time.residentBytes > m_mappingsReadAt + (1u << 20);
    m_peak.residentBytes = time.residentBytes;
    m_peak.frame = m_frame;
    // There is a last change even on the first frame, which opens one itself.
    m_peak.after = m_changes.back().kind + ", " + m_changes.back().where;
    if (readMappings) {
      m_peak.mappings = residentByMapping();
      const struct mallinfo2 heap = ::mallinfo2();
      m_peak.heapInUse = heap.uordblks;
      m_peak.heapFree = heap.fordblks;
      m_peak.heapBlocks = heap.hblkhd;
      m_mappingsReadAt = time.residentBytes;
    }
  }

  bool inWindow = false;
  for (auto& [index, left] : m_open) {
    FrameTime& worst = m_changes[index].worst;
    if (time.seconds > worst.seconds) worst = time;
    // Counted down after the charge, so a change at frame 100 takes in frames 100 to 130.
    --left;
    inWindow = true;
  }
  std::erase_if(m_open, [](const auto& entry) { return entry.second <= 0; });
  if (!inWindow && time.seconds > m_worstOther.seconds) m_worstOther = time;
}

}  // namespace lumora::bench
