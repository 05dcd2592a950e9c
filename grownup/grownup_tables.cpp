// The grown-up area's tables as named fields: the keypad and keyboard from content/, the shop
// links and banner titles from the settings file.
#include "app/log.hpp"
#include "app/ui.hpp"
#include "content/grownup_tables.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

void UI::fillGrownupTables() {
  const auto& keys = content::parentGate::kKeys;
  for (std::size_t i = 0; i < grownup.parentgate_key_array.size(); ++i)
    grownup.parentgate_key_array[i] = {std::string(keys[i].name), std::string(keys[i].word)};
  const auto& rows = content::keyboard::kRows;
  for (std::size_t i = 0; i < grownup.keybd_row1.size(); ++i) grownup.keybd_row1[i] = {std::string(rows[i][0]), std::string(rows[i][1])};
  for (std::size_t i = 0; i < grownup.keybd_conv.size(); ++i)
    grownup.keybd_conv[i] = {std::string(content::kKeyboardTypes[i].name), std::string(content::kKeyboardTypes[i].types)};

  // The shop links come from the settings file; a book or banner it leaves out opens nothing, and
  // a banner without a title shows ours. A file that lists fewer than five banners gets the first
  // again as the fifth, which the glide needs to wrap round.
  const Settings& settings = platform.settings;
  if (settings.books.size() > grownup.buybooks.size() || settings.banners.size() > grownup.crossSellBanner.size())
    appLog("settings: more books or banners than the play-more page shows; the rest are not used");
  for (std::size_t i = 0; i < grownup.buybooks.size() && i < settings.books.size(); ++i) grownup.buybooks[i] = settings.books[i];
  for (std::size_t i = 0; i < grownup.crossSellBanner.size(); ++i) {
    const std::size_t last = grownup.crossSellBanner.size() - 1;
    const std::size_t source = i == last && settings.banners.size() <= last ? 0 : i;
    const Settings::Banner given = source < settings.banners.size() ? settings.banners[source] : Settings::Banner{};
    const std::string_view ours = content::kBookSetTitles[source % content::kBookSetTitles.size()];
    grownup.crossSellBanner[i] = {given.title.empty() ? std::string(ours) : given.title, given.address};
  }
}

}  // namespace lumora
