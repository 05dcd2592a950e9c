// The grown-up area's rows of the registry: the settings (held in memory only), the parent gate,
// the about and play-more pages, the keyboard and newsletter popup, analytics and the review prompt.
#include "app/ui.hpp"

namespace lumora {

void describeGrownup(UiRegistry& r) {
  LUMORA_FIELD(r, Dtext).range(0, 4);
  LUMORA_FIELD(r, bgMusiconoff);
  LUMORA_FIELD(r, soundeffectsonoff);
  LUMORA_FIELD(r, onoff);
  LUMORA_FIELD(r, spellingOptions).range(1, 2);
  LUMORA_FIELD(r, resetPopup);

  LUMORA_FIELD(r, parentgate_no).range(0, kResetGate);
  LUMORA_FIELD(r, parentgate_questionlabel);
  LUMORA_FIELD(r, parentgate_answerlabel);
  LUMORA_FIELD(r, random_badge1).range(0, 10);
  LUMORA_FIELD(r, random_badge2).range(0, 10);
  LUMORA_FIELD(r, random_badge3).range(0, 10);
  LUMORA_FIELD(r, random_badge4).range(0, 10);
  LUMORA_FIELD(r, pgate_ans_1).range(0, 10);
  LUMORA_FIELD(r, pgate_ans_2).range(0, 10);
  LUMORA_FIELD(r, pgate_ans_3).range(0, 10);
  LUMORA_FIELD(r, pgate_ans_4).range(0, 10);
  LUMORA_FIELD(r, waitSate_enabled);
  LUMORA_FIELD(r, bShake);
  LUMORA_FIELD(r, shakeAmount);
  LUMORA_FIELD(r, findbookNo).range(0, 11);
  LUMORA_FIELD(r, bookNo);
  LUMORA_OPERATION(r, parentgate_quest);
  LUMORA_OPERATION(r, parentgate_checkAnswer);

  LUMORA_FIELD(r, playmore);
  LUMORA_FIELD(r, bannerSlide);
  LUMORA_FIELD(r, bannerSlidePos);
  LUMORA_FIELD(r, bannerstartTime);
  LUMORA_FIELD(r, bannerstartMarker);
  LUMORA_FIELD(r, bannerendMarker);
  LUMORA_FIELD(r, bannerjourneyLength);
  r.readOnly("bannerTimer", [](const UI& ui) { return nlohmann::json(ui.bannerTimer); });
  LUMORA_FIELD(r, AboutscrollPosition);
  LUMORA_OPERATION(r, playMorePage);
  LUMORA_OPERATION(r, openBannerlink);
  LUMORA_OPERATION(r, openBookslink);
  LUMORA_OPERATION(r, openApplink);
  LUMORA_OPERATION(r, changeBanner);
  LUMORA_OPERATION(r, resetBannerPos);

  LUMORA_FIELD(r, keyboard_enable);
  LUMORA_FIELD(r, keybdtype);
  LUMORA_FIELD(r, key_index).range(0, 1);
  LUMORA_FIELD(r, caps);
  LUMORA_FIELD(r, go_email);
  LUMORA_FIELD(r, popupEnable);
  LUMORA_FIELD(r, emailsubState).range(0, 2);
  LUMORA_OPERATION(r, HTTPClient);

  r.readOnly("_reviewManager", [](const UI& ui) { return nlohmann::json(ui._reviewManager != nullptr); });
  r.readOnly("_playReviewInfo", [](const UI& ui) {
    return ui._playReviewInfo ? nlohmann::json{{"id", ui._playReviewInfo->id}} : nlohmann::json();
  });
  LUMORA_OPERATION(r, pushAnalyticsEvent);
  LUMORA_OPERATION(r, RequestReviews);
}

}  // namespace lumora
