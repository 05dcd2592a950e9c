// Entering a scene: the sentence laid out afresh, found counts and hints cleared, the search for
// the first unfinished scene, the completion flag of the whole book and the level-start cue.
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {
std::string statusKey(int level) { return "Level" + std::to_string(level) + "_status"; }

// A scene counts as finished only when its status is exactly 1.
bool finished(const UI& ui, int level, int scene) {
  auto it = ui.scene_completion.find(statusKey(level));
  return it != ui.scene_completion.end() && scene >= 0 && scene < 12 && it->second[static_cast<std::size_t>(scene)] == 1;
}
}  // namespace

void UI::resetWordArray() {
  skin.style(content::scenePage::kSentenceWordStyle).fontSize = static_cast<float>(sentenceFontsize);
  wordRectarray = {};
}

void UI::init_AnswerFound() {
  elapsedTimer = 0;
  AllThreeFound = 0;
  for (int k = 0; k <= 5; ++k) dictionary["Answer_found_blue_" + std::to_string(k)] = 0;
}

void UI::init_Wiggle() {
  const float now = static_cast<float>(platform.clock.now());
  wiggleObject = 10;
  wiggle_elapsedTimer = 0;
  wiggle_startTimer = now;
  elapsedTimer = 0;
  startTime = now;
  idle_elapsedTimer = 0;
  idle_startTimer = now;
}

void UI::checkforAll4Completed() {
  bool all = true;
  for (int level = 1; level <= 4 && all; ++level)
    for (int scene = 0; scene < totalScenes && all; ++scene) all = finished(*this, level, scene);
  levelCompletion["All4Completed"] = all;
}

// Searches the levels from levelNo on, wrapping round to level 1; another level number keeps the
// order of the last search.
void UI::checkforInCompletedScene(int levelNo) {
  if (levelNo >= 1 && levelNo <= 4)
    for (int i = 0; i < 4; ++i) levelOrder[static_cast<std::size_t>(i)] = (levelNo - 1 + i) % 4 + 1;
  for (int level : levelOrder)
    for (int scene = 0; scene < totalScenes; ++scene)
      if (!finished(*this, level, scene)) {
        currentGameNo = scene;
        level_selection = level;
        level_check = level - 1;
        return;
      }
}

Routine UI::waitAndSlide() {
  co_await wait(0.5);
  Sound_Effects("slide_whistle_up_02");
}

}  // namespace lumora
