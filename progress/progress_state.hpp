// The progress store's state (the marks and the file they are saved in), the level picker and
// the scene menu. Its registry rows are in describe_progress.cpp.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/geometry.hpp"

namespace lumora {

struct ProgressState {
  std::map<std::string, std::array<int, 12>> levelManager;      // "LevelN_scene_complete": the saved marks
  std::map<std::string, std::array<int, 12>> scene_completion;  // "LevelN_status": 1 = complete
  std::map<std::string, bool> levelCompletion{{"All4Completed", false}};  // "All4Completed"
  std::vector<std::string> DBTextArray;    // the 48 lines last written
  bool firsttimeUser = true;               // no progress existed at start-up, or it was wiped
  bool scene_menu = false;                 // the scene menu is up
  bool scene_menu_slidedown = false;       // it slides down
  bool scene_menu_slideup = false;         // it slides up
  float scene_menu_slidedown_y = -395;     // its offset: -395 up, 0 down
  float sceneMenyYpos = 395;               // slide distance
  float sceneMenu_startTime = 0;           // start of the slide
  Vec2 MenuscrollPosition;                 // thumbnail strip scroll
  bool level_selection_popup = false;      // the level picker is up
  bool progressWriteFailed = false;    // the data folder refused a save: progress lives in memory
  bool progressFileLeftAlone = false;  // myDB.txt could not be read or copied: never written this run
  bool frameShown = false;   // the host has shown a frame: a fresh file is written at once
  bool newFileOwed = false;  // a fresh file waits for the first frame to be shown
};

}  // namespace lumora
