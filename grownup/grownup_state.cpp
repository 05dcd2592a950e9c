// The grown-up area's state as named fields: the settings (held in memory only), the parent gate,
// the about and play-more pages and the newsletter popup. Their screens live beside this file.
#include "app/ui.hpp"

namespace lumora {
namespace {
[[maybe_unused]] const bool kRows = [] {
  UiRegistry& r = UiRegistry::instance();
  r.field("Dtext", &UI::Dtext);
  r.field("bgMusiconoff", &UI::bgMusiconoff);
  r.field("soundeffectsonoff", &UI::soundeffectsonoff);
  r.field("onoff", &UI::onoff);
  r.field("spellingOptions", &UI::spellingOptions);
  r.field("resetPopup", &UI::resetPopup);
  r.field("parentgate_no", &UI::parentgate_no);
  r.field("playmore", &UI::playmore);
  r.field("bannerSlide", &UI::bannerSlide);
  r.field("AboutscrollPosition", &UI::AboutscrollPosition);
  r.field("keyboard_enable", &UI::keyboard_enable);
  r.field("popupEnable", &UI::popupEnable);
  return true;
}();
}  // namespace
}  // namespace lumora
