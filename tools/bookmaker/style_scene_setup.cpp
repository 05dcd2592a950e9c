// scene.json: the objects the scene supplies (the component's own object, the film surface, the
// still picture, the click sound), the number of scenes walked, the fonts, the play-more page's
// canvas strips with their click mask, and the plan of pictures to decode ahead
// (prefetch_plan.cpp).
//
// The page, top to bottom: the banner strip (952 high: five banners side by side in a scroll
// view, the fifth repeating the first so the glide wraps), the title strip (159 high) and the
// books-and-apps strip (425 high) along the bottom edge.
#include "content/book.hpp"
#include "interface_pictures.hpp"
#include "style_sheet.hpp"

namespace bookmaker {
namespace {

using nlohmann::json;

json node(const std::string& name, double w, double h, json anchor, json pivot, double x, double y) {
  return {{"name", name},     {"active", true},  {"size", json::array({w, h})},
          {"anchor", anchor}, {"pivot", pivot},  {"position", json::array({x, y})}};
}
const json kTopLeft = json::array({0, 0});
const json kCentre = json::array({0.5, 0.5});

json bannerStrip() {
  json strip = node("bannerStrip", kBannerWidth, kBannerHeight, kTopLeft, kTopLeft, 0, 0);
  strip["component"] = "adjustBannerScrollView";
  // A glow kept centred behind the banners whatever the screen width (the fitting moves every
  // "bannerContent" object to the middle of its parent).
  json backdrop = node("bannerContentBackdrop", kPlayMoreBackdropWidth, kBannerHeight, json::array({0, 0.5}), kCentre,
                       kBannerWidth / 2.0, 0);
  backdrop["picture"] = std::string(kBannerBackdrop);
  // The scroll view and each banner's cell are as wide as the strip (the fitting sizes every
  // "maskG" object), so the bar's quarter steps land on whole banners; each banner picture sits
  // in the middle of its cell.
  json view = node("banner_maskG", kBannerWidth, kBannerHeight, kTopLeft, kTopLeft, 0, 0);
  view["horizontalScroll"] = true;
  view["scrollBar"] = "bannerScroll";
  json list = node("bannerList", double(kBannerWidth) * kBannerCount, kBannerHeight, kTopLeft, kTopLeft, 0, 0);
  for (int i = 0; i < kBannerCount; ++i) {
    const std::string n = std::to_string(i + 1);
    json cell = node("bannerCell" + n + "_maskG", kBannerWidth, kBannerHeight, kTopLeft, kTopLeft, 0, 0);
    json banner = node("bannerContent" + n, kBannerWidth, kBannerHeight, json::array({0, 0.5}), kCentre,
                       kBannerWidth / 2.0, 0);
    banner["picture"] = bannerPicture(i);
    banner["call"] = "openBannerlink";
    banner["arg"] = i;
    cell["children"] = json::array({banner});
    list["children"].push_back(cell);
  }
  view["children"] = json::array({list});
  strip["children"] = json::array({backdrop, view});
  return strip;
}

json booksAndAppsStrip() {
  const json bottomLeft = json::array({0, 1});
  json strip = node("booksAndAppsStrip", 2048, 425, bottomLeft, bottomLeft, 0, 0);
  strip["component"] = "adjustBooksAndAppsScrollView";
  strip["horizontalScroll"] = true;
  strip["scrollBar"] = "booksScroll";
  // The content lays its items side by side; each item picture carries its share of the gap.
  json shelf = node("booksAndAppsList", shelfWidth(), 425, kTopLeft, kTopLeft, 0, 0);
  shelf["picture"] = std::string(kShelfBackdrop);
  const double top = 425 - kShelfItemHeight - 20;
  auto place = [&](const std::string& name, const std::string& picture, const char* call, int arg) {
    json item = node(name, kShelfItemWidth, kShelfItemHeight, kTopLeft, kTopLeft, 0, top);
    item["picture"] = picture;
    item["call"] = call;
    item["arg"] = arg;
    shelf["children"].push_back(item);
  };
  for (int i = 0; i < kBookCount; ++i) place("book" + std::to_string(i + 1), bookPicture(i), "openBookslink", i);
  for (int i = 0; i < kAppCount; ++i) place("app" + std::to_string(i + 1), appPicture(i), "openApplink", i + 1);
  strip["children"] = json::array({shelf});
  return strip;
}

}  // namespace

json sceneSetup() {
  const double screenWide = kPlayMoreBackdropWidth;  // wider than the visible canvas of any screen up to 2.4:1
  json background = node("playMoreBackground", screenWide, 1536, kCentre, kCentre, 0, 0);
  background["picture"] = std::string(kPlayMoreBackground);
  json title = node("playMoreTitle", 2048, kTitleStripHeight, json::array({0.5, 0}), json::array({0.5, 0}), 0,
                    kBannerHeight);
  title["picture"] = std::string(kPlayMoreTitle);
  json clickMask = node("clickMask", screenWide, 1536, kCentre, kCentre, 0, 0);
  clickMask["active"] = false;

  return {
      {"totalScenes", lumora::content::kTotalScenes},
      {"font1", "Fonts/Andika-Regular.ttf"},
      {"font2", "Fonts/Andika-Bold.ttf"},
      {"objects",
       json::array({{{"name", "UI"}, {"audioChannels", 5}},
                    // The renderer starts on: the app only ever switches it on (on the scene
                    // screen), and the home intro film must show on the very first visit home.
                    {{"name", "VideoManager"}, {"film", true}, {"renderer", true}},
                    {{"name", "homeTemp"}},
                    {{"name", "buttonClick"}, {"audioClip", "Sounds/Effects/buttonClick"}, {"volume", 1.0}}})},
      {"canvasHolder", json::array({background, bannerStrip(), title, booksAndAppsStrip()})},
      {"clickMask", clickMask},
      {"scrollBars", json::array({"bannerScroll", "booksScroll"})},
      {"prefetch", prefetchPlan()},
  };
}

}  // namespace bookmaker
