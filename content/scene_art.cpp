/*
 * Answers questions about a scene's art by linear search through small constexpr tables, nearly
 * all of them in the header. Nothing here keeps state, and a scene or entry without a row is no
 * error: it gets the ordinary spelling picture, size or caption.
 */
#include "content/scene_art.hpp"

#include <algorithm>

namespace lumora::content {

namespace {
struct Entry {
  int scene;
  int entry;
};
// The bed lies wide and flat: at the landscape height it would crowd the wells.
constexpr std::array<Entry, 1> kFlatSpellingPictures{{{4, 0}}};

// Null means the object has no page version, so callers test the pointer before its flags.
const OwnPageArt* ownPageArt(int scene, int entry) {
  const auto* it = std::find_if(kOwnPageArt.begin(), kOwnPageArt.end(),
                                [&](const OwnPageArt& art) { return art.scene == scene && art.entry == entry; });
  return it == kOwnPageArt.end() ? nullptr : it;
}
}  // namespace

std::string_view pagePictureSuffix(int scene, int entry, bool spelled) {
  const OwnPageArt* own = ownPageArt(scene, entry);
  // Each flag is tested apart: {6, 0} has colour only, so it goes from "-bw-spelling" to
  // "-color-scene".
  if (spelled) return own && own->colour ? "-color-scene" : "-color-spelling";
  return own && own->lineArt ? "-bw-scene" : "-bw-spelling";
}

SpellingPicturePlace spellingPicturePlace(int scene, int entry, bool landscape) {
  // Returns before the flat table is searched, so a row there affects landscape pictures only.
  if (!landscape) return {1000, 150};
  const bool flat = std::any_of(kFlatSpellingPictures.begin(), kFlatSpellingPictures.end(),
                                [&](const Entry& e) { return e.scene == scene && e.entry == entry; });
  return flat ? SpellingPicturePlace{500, 350} : SpellingPicturePlace{700, 300};
}

bool shortSentence(int scene) {
  return std::find(kShortSentenceScenes.begin(), kShortSentenceScenes.end(), scene) != kShortSentenceScenes.end();
}

bool smallerTabletCaption(int scene) {
  return std::find(kSmallerTabletCaptionScenes.begin(), kSmallerTabletCaptionScenes.end(), scene) !=
         kSmallerTabletCaptionScenes.end();
}

}  // namespace lumora::content
