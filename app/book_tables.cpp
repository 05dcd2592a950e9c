// The book's per-level required counts, and the content tables as named fields.
#include "app/ui.hpp"
#include "content/book.hpp"

namespace lumora {

// Levels 1 and 2 ask only for the pictured objects; the higher levels ask for every word.
void UI::checkForWordCount() {
  wordinscene_count = (level_selection == 1 || level_selection == 2) ? content::kObjectWordCount : content::kAllWordCount;
}

}  // namespace lumora
