// The grown-up area's rows of the registry: its tables, the settings (held in memory only), the
// parent gate, the about and play-more pages, the keyboard and newsletter popup, analytics and the
// review prompt.
#include "app/ui.hpp"

namespace lumora {

// Adds the grown-up rows to the registry it is given, group by group: tables and settings, gate,
// play-more and about pages, keyboard and newsletter, review. Index fields carry a range that
// matches the table they index, so resizing a table in GrownupState means changing its range here
// too.
void describeGrownup(UiRegistry& r) {
  LUMORA_FIELD(r, grownup, parentgate_key_array);
  LUMORA_FIELD(r, grownup, keybd_row1);
  LUMORA_FIELD(r, grownup, keybd_conv);
  LUMORA_FIELD(r, grownup, buybooks);
  LUMORA_FIELD(r, grownup, crossSellBanner);
  LUMORA_FIELD(r, grownup, Dtext).range(0, 4);
  LUMORA_FIELD(r, grownup, bgMusiconoff);
  LUMORA_FIELD(r, grownup, soundeffectsonoff);
  LUMORA_FIELD(r, grownup, onoff);
  LUMORA_FIELD(r, grownup, spellingOptions).range(1, 2);
  LUMORA_FIELD(r, grownup, resetPopup);

  // The upper bound follows kLastGate, now 8, so a gate added at the end widens it once that
  // constant moves.
  LUMORA_FIELD(r, grownup, parentgate_no).range(0, kLastGate);
  LUMORA_FIELD(r, grownup, parentgate_questionlabel);
  LUMORA_FIELD(r, grownup, parentgate_answerlabel);
  // Rows of parentgate_key_array, which has 11, hence 0 to 10; the typed rows in pgate_ans_1 to
  // pgate_ans_4 share the bound.
  LUMORA_FIELD(r, grownup, random_badge1).range(0, 10);
  LUMORA_FIELD(r, grownup, random_badge2).range(0, 10);
  LUMORA_FIELD(r, grownup, random_badge3).range(0, 10);
  LUMORA_FIELD(r, grownup, random_badge4).range(0, 10);
  LUMORA_FIELD(r, grownup, pgate_ans_1).range(0, 10);
  LUMORA_FIELD(r, grownup, pgate_ans_2).range(0, 10);
  LUMORA_FIELD(r, grownup, pgate_ans_3).range(0, 10);
  LUMORA_FIELD(r, grownup, pgate_ans_4).range(0, 10);
  LUMORA_FIELD(r, grownup, waitSate_enabled);
  LUMORA_FIELD(r, grownup, bShake);
  LUMORA_FIELD(r, grownup, shakeAmount);
  LUMORA_FIELD(r, grownup, shake_startTimer);
  LUMORA_FIELD(r, grownup, shake_elapsedTimer);
  LUMORA_FIELD(r, grownup, shakeOffset);
  // Sized for the 12 rows of buybooks; a banner choice, 0 to 4, fits inside it.
  LUMORA_FIELD(r, grownup, findbookNo).range(0, 11);
  LUMORA_FIELD(r, grownup, bookNo);
  LUMORA_OPERATION(r, parentgate_quest);
  LUMORA_OPERATION(r, parentgate_checkAnswer);

  LUMORA_FIELD(r, grownup, playmore);
  LUMORA_FIELD(r, grownup, bannerSlide);
  LUMORA_FIELD(r, grownup, bannerSlidePos);
  LUMORA_FIELD(r, grownup, bannerstartTime);
  LUMORA_FIELD(r, grownup, bannerstartMarker);
  LUMORA_FIELD(r, grownup, bannerendMarker);
  LUMORA_FIELD(r, grownup, bannerjourneyLength);
  // A handle to a running routine, which resetBannerPos needs to cancel it, so it is shown but not
  // set from here.
  r.readOnly("bannerTimer", [](const UI& ui) { return nlohmann::json(ui.grownup.bannerTimer); });
  LUMORA_FIELD(r, grownup, AboutscrollPosition);
  LUMORA_OPERATION(r, playMorePage);
  LUMORA_OPERATION(r, openBannerlink);
  LUMORA_OPERATION(r, openBookslink);
  LUMORA_OPERATION(r, openApplink);
  LUMORA_OPERATION(r, changeBanner);
  LUMORA_OPERATION(r, resetBannerPos);

  LUMORA_FIELD(r, grownup, keyboard_enable);
  LUMORA_FIELD(r, grownup, keybdtype);
  // Picks the column of keybd_row1, whose rows hold two strings each.
  LUMORA_FIELD(r, grownup, key_index).range(0, 1);
  LUMORA_FIELD(r, grownup, caps);
  LUMORA_FIELD(r, grownup, go_email);
  LUMORA_FIELD(r, grownup, popupEnable);
  LUMORA_FIELD(r, grownup, emailsubState).range(0, 2);
  // Counted by the app alone: only the newest sign-up drives the popup.
  r.readOnly("newestSignup", [](const UI& ui) { return nlohmann::json(ui.grownup.newestSignup); });
  LUMORA_OPERATION(r, HTTPClient);

  // The manager is a live shared object with no JSON form here, so the row tells only whether one
  // is held.
  r.readOnly("_reviewManager", [](const UI& ui) { return nlohmann::json(ui.grownup._reviewManager != nullptr); });
  // Gives an object with the id while review info is held, else JSON null: before a request
  // succeeds, and again once the launch has ended, whether it worked or failed.
  r.readOnly("_playReviewInfo", [](const UI& ui) {
    return ui.grownup._playReviewInfo ? nlohmann::json{{"id", ui.grownup._playReviewInfo->id}} : nlohmann::json();
  });
  LUMORA_OPERATION(r, pushAnalyticsEvent);
  LUMORA_OPERATION(r, RequestReviews);
}

}  // namespace lumora
