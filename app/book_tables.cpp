// The book's per-level required counts, and the content tables as named fields.
#include "app/ui.hpp"
#include "content/book.hpp"

namespace lumora {

// Levels 1 and 2 ask only for the pictured objects; the higher levels ask for every word.
void UI::checkForWordCount() {
  wordinscene_count = (level_selection == 1 || level_selection == 2) ? content::kObjectWordCount : content::kAllWordCount;
}

namespace {
[[maybe_unused]] const bool kRows = [] {
  UiRegistry& r = UiRegistry::instance();
  r.field("thumbnail_array", &UI::thumbnail_array);
  r.field("gamescene_text", &UI::gamescene_text);
  r.field("gamescene_points", &UI::gamescene_points);
  r.field("wordinscene_count", &UI::wordinscene_count);
  r.field("gamescene_text_audio", &UI::gamescene_text_audio);
  r.field("levelOrder", &UI::levelOrder);
  r.field("wordRectarray", &UI::wordRectarray);
  r.field("totalScenes", &UI::totalScenes);
  r.operation("checkForWordCount", &UI::checkForWordCount);
  return true;
}();
}  // namespace

}  // namespace lumora
