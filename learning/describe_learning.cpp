// The learning folder's rows of the registry: what the log keeps of the word being spelled and of
// the book, and the progress view, its figures read as the view shows them.
#include "app/ui.hpp"
#include "learning/learning_report.hpp"

namespace lumora {

namespace {

using nlohmann::json;

json figuresJson(const learning::LearningFigures& f) {
  json grid = json::array();
  for (const auto& level : f.grid) {
    json row = json::array();
    for (learning::SceneMark mark : level) row.push_back(learning::markText(mark));
    grid.push_back(std::move(row));
  }
  json words = json::array(), pairs = json::array();
  for (const auto& word : f.hardestWords) words.push_back({{"word", word.word}, {"refusedDrops", word.refusedDrops}});
  for (const auto& pair : f.confusedPairs) pairs.push_back({{"tile", pair.tile}, {"well", pair.well}, {"times", pair.times}});
  return {{"grid", std::move(grid)},         {"wordsThisWeek", f.wordsThisWeek}, {"hardestWords", std::move(words)},
          {"confusedPairs", std::move(pairs)}, {"minutesPerDay", f.minutesPerDay}, {"days", f.days}};
}

}  // namespace

void describeLearning(UiRegistry& r) {
  r.readOnly("learningBookOpen", [](const UI& ui) { return json(ui.learning.bookOpen); });
  r.readOnly("learningWord", [](const UI& ui) { return json(ui.learning.wordLogged ? "" : ui.learning.wordBeingSpelled); });
  r.readOnly("learningRefusedDrops", [](const UI& ui) {
    json drops = json::array();
    for (const auto& drop : ui.learning.refusedDrops) drops.push_back({{"tile", drop.tile}, {"well", drop.well}});
    return drops;
  });
  // When the word and the book were opened (app clock) and the hints of the page's entries: what
  // the next event is worked out from. Play alone writes them, as it does the log.
  r.readOnly("wordOpenedAt", [](const UI& ui) { return json(ui.learning.wordOpenedAt); });
  r.readOnly("bookOpenedAt", [](const UI& ui) { return json(ui.learning.bookOpenedAt); });
  r.readOnly("hintsShown", [](const UI& ui) { return json(ui.learning.hintsShown); });
  r.readOnly("hintsPageVisit", [](const UI& ui) { return json(ui.learning.hintsPageVisit); });

  r.readOnly("progressChild", [](const UI& ui) { return json(ui.learning.progressChild); });
  r.readOnly("progressFigures", [](const UI& ui) { return figuresJson(ui.learning.progressFigures); });
  r.readOnly("reportSavedTo", [](const UI& ui) { return json(ui.learning.reportSavedTo); });
  LUMORA_OPERATION(r, openProgressView);
  LUMORA_OPERATION(r, closeProgressView);
  LUMORA_OPERATION(r, showProgressOf);
  LUMORA_OPERATION(r, saveReport);
}

}  // namespace lumora
