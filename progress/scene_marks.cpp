// The marks the other folders record as the child plays: a scene finished at a level (its status,
// and the saved mark written to the progress file), and the whole book finished.
#include <algorithm>
#include <cstddef>

#include "app/ui.hpp"
#include "content/book_rules.hpp"

namespace lumora {

namespace {
std::size_t sceneSlot(int scene) { return static_cast<std::size_t>(std::clamp(scene, 0, 11)); }
}  // namespace

void UI::markSceneStatus(int level, int scene, bool finished) {
  progress.scene_completion[content::statusKey(level)][sceneSlot(scene)] = finished ? 1 : 0;
}

void UI::markSceneSaved(int level, int scene, bool saved) {
  progress.levelManager[content::managerKey(level)][sceneSlot(scene)] = saved ? 1 : 0;
}

void UI::markBookFinished(bool finished) { progress.levelCompletion["All4Completed"] = finished; }

}  // namespace lumora
