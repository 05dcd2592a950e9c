// The progress rows of the registry: the store and its file, the level picker and the scene menu.
#include "app/ui.hpp"

namespace lumora {

void describeProgress(UiRegistry& r) {
  LUMORA_FIELD(r, levelManager);
  LUMORA_FIELD(r, scene_completion);
  LUMORA_FIELD(r, levelCompletion);
  LUMORA_FIELD(r, DBTextArray);
  LUMORA_FIELD(r, firsttimeUser);
  LUMORA_OPERATION(r, createDatabase);
  LUMORA_OPERATION(r, updateDatabase);
  LUMORA_OPERATION(r, Save);
  LUMORA_OPERATION(r, LoadDB);
  LUMORA_OPERATION(r, ResetAll);

  LUMORA_FIELD(r, scene_menu);
  LUMORA_FIELD(r, scene_menu_slidedown);
  LUMORA_FIELD(r, scene_menu_slideup);
  LUMORA_FIELD(r, scene_menu_slidedown_y);
  LUMORA_FIELD(r, sceneMenyYpos);
  LUMORA_FIELD(r, sceneMenu_startTime);
  LUMORA_FIELD(r, MenuscrollPosition);
  LUMORA_FIELD(r, level_selection_popup);
  LUMORA_OPERATION(r, dropdownReset);
}

}  // namespace lumora
