// The book's per-level required counts and the level in use.
#include "app/ui.hpp"
#include "content/book.hpp"

namespace lumora {

// Levels 1 and 2 ask only for the pictured objects; the higher levels ask for every word.
void UI::checkForWordCount() {
  book.wordinscene_count = (shell.level_selection == 1 || shell.level_selection == 2) ? content::kObjectWordCount : content::kAllWordCount;
}

void UI::setLevel(int level) {
  shell.level_selection = level;
  shell.level_check = level - 1;
}

// A child's own book opened afresh: the next Play searches from the first scene of level 1, as
// on a fresh start, instead of resuming the scene of the child before.
void UI::startBookAfresh() {
  shell.internalPlay = false;
  shell.openScene(0);
  setLevel(1);
}

}  // namespace lumora
