// Usage events to the analytics service, and the store's rating prompt.
#include <algorithm>

#include "app/log.hpp"
#include "app/ui.hpp"

namespace lumora {

// Event names may carry hyphens (scene keys, "Cross-Sell"); the service gets underscores.
// Blanks, letter case and digits pass unchanged.
void UI::pushAnalyticsEvent(const std::string& name) {
  std::string event = name;
  std::replace(event.begin(), event.end(), '-', '_');
  platform.analytics.logEvent(event, "Event", 1);
}

// Asked on every pass through the gate to the about screen; the review service decides whether a
// prompt is actually shown. Errors end the routine quietly.
Routine UI::RequestReviews() {
  grownup._reviewManager = platform.review.createManager();
  // This routine's own manager: a later request may replace the field meanwhile.
  std::shared_ptr<ReviewManager> manager = grownup._reviewManager;
  if (!manager) {
    appLog("review: the review service gave no manager");
    co_return;
  }
  const ReviewRequestResult request = co_await platform.routines.done(manager->requestReviewFlow());
  if (!request.ok) {
    appLog("review: request failed with code " + std::to_string(request.errorCode));
    co_return;
  }
  grownup._playReviewInfo = request.info;
  const ReviewLaunchResult launch = co_await platform.routines.done(manager->launchReviewFlow(request.info));
  if (!launch.ok) appLog("review: launch failed with code " + std::to_string(launch.errorCode));
  grownup._playReviewInfo.reset();
}

}  // namespace lumora
