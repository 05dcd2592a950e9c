// scene.json's prefetch plan: which pictures the app asks for next, so the platform decodes them
// while the child is still busy with the present page. In the book's order:
//   - a page opens (its line-art picture): the colour versions its found words turn into, and
//     the scene's colour still, which the reveal shows;
//   - a scene turns to colour (its still): the next page, or after the last scene the level-end
//     panels and the first page of the next level;
//   - the level-end screen: the first page;
//   - the home screen opens (its film's still before it plays) and its film has played (the
//     still after it): the first page, so a child who taps play at once finds it decoded.
#include "content/book.hpp"
#include "content/interface_catalogue.hpp"
#include "style_sheet.hpp"

namespace bookmaker {
namespace {

using nlohmann::json;
namespace book = lumora::content;

std::string folderOf(int s) { return "UI/scenes/" + std::string(book::kThumbnailArray[static_cast<std::size_t>(s)]) + "/"; }
std::string stillOf(int s) { return "Zent1_1st Frames/" + std::string(book::kThumbnailArray[static_cast<std::size_t>(s)]); }

// A page as it opens: its line art and layers ("...-bw") and its objects ("...-bw-spelling",
// "...-bw-scene"), all in black and white.
json pageOf(int s) { return json::array({folderOf(s) + "*-bw", folderOf(s) + "*-bw-*"}); }

json rule(const std::string& when, const json& pictures) { return {{"when", when}, {"pictures", pictures}}; }

}  // namespace

json prefetchPlan() {
  json plan = json::array();
  for (int s = 0; s < book::kSceneCount; ++s) {
    plan.push_back(rule(folderOf(s) + "background-bw",
                        json::array({stillOf(s), folderOf(s) + "*-color*", folderOf(s) + "background-bw?*"})));
    json next = s + 1 < book::kSceneCount ? pageOf(s + 1)
                                          : json::array({lumora::content::shared::kMask.path,
                                                         lumora::content::levelEnd::kLevelDonePanel.path,
                                                         lumora::content::levelEnd::kBookDonePanel.path});
    plan.push_back(rule(stillOf(s), next));
  }
  plan.push_back(rule(lumora::content::levelEnd::kLevelDonePanel.path, pageOf(0)));
  plan.push_back(rule(lumora::content::home::kReverseStill.path, pageOf(0)));
  plan.push_back(rule(lumora::content::home::kPlayStill.path, pageOf(0)));
  return plan;
}

}  // namespace bookmaker
