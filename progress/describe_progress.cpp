// The progress rows of the registry: the store and its file, the level picker and the scene menu.
#include "app/ui.hpp"

namespace lumora {

void describeProgress(UiRegistry& r) {
  LUMORA_FIELD(r, progress, levelManager);
  LUMORA_FIELD(r, progress, scene_completion);
  LUMORA_FIELD(r, progress, levelCompletion);
  LUMORA_FIELD(r, progress, DBTextArray);
  LUMORA_FIELD(r, progress, firsttimeUser);
  // What the data folder did with the last save, known only to the store.
  r.readOnly("progressWriteFailed", [](const UI& ui) { return nlohmann::json(ui.progress.progressWriteFailed); });
  r.readOnly("progressFileLeftAlone", [](const UI& ui) { return nlohmann::json(ui.progress.progressFileLeftAlone); });
  // Start-up: a fresh file waits for the host to show the first frame.
  r.readOnly("frameShown", [](const UI& ui) { return nlohmann::json(ui.progress.frameShown); });
  r.readOnly("newFileOwed", [](const UI& ui) { return nlohmann::json(ui.progress.newFileOwed); });
  LUMORA_OPERATION(r, createDatabase);
  LUMORA_OPERATION(r, updateDatabase);
  LUMORA_OPERATION(r, Save);
  LUMORA_OPERATION(r, LoadDB);
  LUMORA_OPERATION(r, ResetAll);

  LUMORA_FIELD(r, progress, scene_menu);
  LUMORA_FIELD(r, progress, scene_menu_slidedown);
  LUMORA_FIELD(r, progress, scene_menu_slideup);
  LUMORA_FIELD(r, progress, scene_menu_slidedown_y);
  LUMORA_FIELD(r, progress, sceneMenyYpos);
  LUMORA_FIELD(r, progress, sceneMenu_startTime);
  LUMORA_FIELD(r, progress, MenuscrollPosition);
  LUMORA_FIELD(r, progress, level_selection_popup);
  LUMORA_OPERATION(r, dropdownReset);
}

}  // namespace lumora
