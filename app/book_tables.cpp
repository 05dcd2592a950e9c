// The book's per-level required counts, and the grown-up area's tables as named fields: the
// keypad and keyboard from content/, the shop links and banner titles from the settings file.
#include "app/ui.hpp"
#include "content/book.hpp"
#include "content/grownup_tables.hpp"

namespace lumora {

// Levels 1 and 2 ask only for the pictured objects; the higher levels ask for every word.
void UI::checkForWordCount() {
  wordinscene_count = (level_selection == 1 || level_selection == 2) ? content::kObjectWordCount : content::kAllWordCount;
}

void UI::fillGrownupTables() {
  for (std::size_t i = 0; i < parentgate_key_array.size(); ++i)
    parentgate_key_array[i] = {std::string(content::kGateKeys[i].name), std::string(content::kGateKeys[i].word)};
  for (std::size_t i = 0; i < keybd_row1.size(); ++i)
    keybd_row1[i] = {std::string(content::kKeyboardRows[i][0]), std::string(content::kKeyboardRows[i][1])};
  for (std::size_t i = 0; i < keybd_conv.size(); ++i)
    keybd_conv[i] = {std::string(content::kKeyboardTypes[i].name), std::string(content::kKeyboardTypes[i].types)};
  // Our own book-set titles until the settings name the maker's; the last banner repeats the first.
  for (std::size_t i = 0; i < crossSellBanner.size(); ++i)
    crossSellBanner[i][0] = content::kBookSetTitles[i % content::kBookSetTitles.size()];
}

}  // namespace lumora
