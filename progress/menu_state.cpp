// The level picker's and scene menu's state as named fields. Their screens live beside this file.
#include "app/ui.hpp"

namespace lumora {
namespace {
[[maybe_unused]] const bool kRows = [] {
  UiRegistry& r = UiRegistry::instance();
  r.field("scene_menu", &UI::scene_menu);
  r.field("scene_menu_slidedown", &UI::scene_menu_slidedown);
  r.field("scene_menu_slideup", &UI::scene_menu_slideup);
  r.field("scene_menu_slidedown_y", &UI::scene_menu_slidedown_y);
  r.field("sceneMenyYpos", &UI::sceneMenyYpos);
  r.field("sceneMenu_startTime", &UI::sceneMenu_startTime);
  r.field("MenuscrollPosition", &UI::MenuscrollPosition);
  r.field("level_selection_popup", &UI::level_selection_popup);
  return true;
}();
}  // namespace
}  // namespace lumora
