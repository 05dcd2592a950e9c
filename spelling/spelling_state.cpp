// The spelling activity's state as named fields. The activity's behaviour lives beside this file.
#include "app/ui.hpp"

namespace lumora {
namespace {
// The lambda runs while the program's static objects are initialised, so the rows are added
// without a call from elsewhere. The constant itself is never read.
[[maybe_unused]] const bool kRows = [] {
  UiRegistry& r = UiRegistry::instance();
  // Member pointers tie a row to no particular UI object. Renaming a member stops the compile
  // here, but the string beside it must be changed by hand.
  r.field("gamescene_activity", &UI::gamescene_activity);
  r.field("gamescene_activity_no", &UI::gamescene_activity_no);
  r.field("box_draggable", &UI::box_draggable);
  r.field("tween", &UI::tween);
  r.field("startwordReading", &UI::startwordReading);
  r.field("Letter_elapsedTimer", &UI::Letter_elapsedTimer);
  r.field("letterReadingtmp", &UI::letterReadingtmp);
  r.field("shareOffset", &UI::shareOffset);
  r.field("grow", &UI::grow);
  r.field("fadeIn", &UI::fadeIn);
  r.field("jumpInMid", &UI::jumpInMid);
  r.field("jumpIn", &UI::jumpIn);
  r.field("jumpBackMid", &UI::jumpBackMid);
  r.field("jumpBack", &UI::jumpBack);
  r.field("startMarker", &UI::startMarker);
  r.field("middleMarker", &UI::middleMarker);
  r.field("endMarker", &UI::endMarker);
  r.field("startTime", &UI::startTime);
  r.field("journeyLength", &UI::journeyLength);
  r.field("tweenSpeed", &UI::tweenSpeed);
  // Gives the constant a value to be initialised with.
  return true;
}();
}  // namespace
}  // namespace lumora
