// The play-more page: the film behind it, its two canvas strips (our book sets on the banner strip,
// books and sibling apps on the shelf below) with the banner strip gliding on by itself every
// 10 s, the close button, and the strips' three link operations, each of which asks a grown-up
// first (the parent gate).
#include <algorithm>

#include "app/log.hpp"
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {

constexpr double kBannerInterval = 10;  // seconds from one glide to the next
constexpr float kBannerStep = 0.25f;    // one banner of five: a quarter of the bar
constexpr float kGlidePerSecond = 0.5f; // share of the glide per second: two seconds a banner
constexpr float kBarEnd = 0.999f;       // a bar beyond this stands at its last banner

constexpr int kBanners = 5, kBooks = 12, kFirstApp = 1, kLastApp = 3;

bool within(int i, int low, int high, const char* what) {
  if (i >= low && i <= high) return true;
  appLog(std::string(what) + " " + std::to_string(i) + " is not on the strip; ignored");
  return false;
}

}  // namespace

void UI::playMorePage() {
  platform.cameraProjection = Projection::Perspective;
  playFilm("Home/Anim_01.mp4");
  pushAnalyticsEvent("Play_More_Screen");
  platform.resources.releaseUnused();
  resetBannerPos();
  grownup.playmore = true;
  hideCanvas(true);  // also fits both strips to the screen
  shell.blockCanvasTaps(false);
  for (const char* name : {"bannerScroll", "booksScroll"})
    if (ScrollBar* bar = platform.canvases.bar(name)) bar->value = 0;
  grownup.bannerTimer = platform.routines.every(kBannerInterval, kBannerInterval, [this] { changeBanner(); });
}

void UI::resetBannerPos() {
  platform.routines.cancel(grownup.bannerTimer);
  grownup.bannerTimer = 0;
}

// The back key and the close button both end the page: no strip stays over the screen beneath
// and no glide runs on behind it.
void UI::closePlayMorePage() {
  resetBannerPos();
  grownup.playmore = false;
  grownup.bannerSlide = false;
  hideCanvas(false);
}

void UI::drawPlayMoreClose() {
  gui::Gui& g = platform.gui;
  const Rect close{shell.BGStretchRatio + 1900, 45, 118, 111};
  // The page itself is the canvas strips; its modal block holds the screens beneath still.
  g.beginModal(gui::Key("playMore"));
  g.drawTexture(close, platform.resources.texture(content::playMore::kClose.path));
  const bool closed = g.button(close, "", shell.skin.button());
  g.endModal();
  if (!closed) return;
  playClickSound();
  closePlayMorePage();
  grownup.parentgate_no = 0;
  hitHome();
}

void UI::changeBanner() {
  grownup.bannerSlide = true;
  grownup.bannerstartTime = static_cast<float>(platform.clock.now());
  ScrollBar* bar = platform.canvases.bar("bannerScroll");
  if (!bar) return;
  if (bar->value > kBarEnd) bar->value = 0;  // the fifth banner repeats the first
  grownup.bannerstartMarker = {bar->value, 0};
  grownup.bannerendMarker = {bar->value + kBannerStep, 0};
  grownup.bannerjourneyLength = grownup.bannerendMarker.x - grownup.bannerstartMarker.x;
}

// While the glide flag stays up the bar is set in every frame, so a drag across the strip does not
// hold; a glide that began off a banner's place stops at the last banner, never beyond it.
void UI::advanceBannerSlide() {
  ScrollBar* bar = platform.canvases.bar("bannerScroll");
  if (!bar) return;
  const float now = static_cast<float>(platform.clock.now());
  const float t = std::clamp(kGlidePerSecond * (now - grownup.bannerstartTime), 0.0f, 1.0f);
  grownup.bannerSlidePos.x = grownup.bannerstartMarker.x + (grownup.bannerendMarker.x - grownup.bannerstartMarker.x) * t;
  if (bar->value > kBarEnd) grownup.bannerSlide = false;
  bar->value = std::min(grownup.bannerSlidePos.x, 1.0f);
}

void UI::openBannerlink(int i) {
  if (!within(i, 0, kBanners - 1, "banner")) return;
  playClickSound();
  openParentGate(4);
  grownup.findbookNo = i;
}

void UI::openBookslink(int i) {
  if (!within(i, 0, kBooks - 1, "book")) return;
  playClickSound();
  grownup.findbookNo = i;
  openParentGate(1);
}

void UI::openApplink(int i) {
  if (!within(i, kFirstApp, kLastApp, "app")) return;
  playClickSound();
  openParentGateForApp(i);
}

}  // namespace lumora
