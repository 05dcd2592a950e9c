// How the scenes differ in their art: the layers laid over a scene's page picture (the wall, the
// mud, the box), the objects drawn on the page in a version of their own, the spelling picture of
// the book's one wide flat object, the scenes whose sentence leaves the screen's corners free and
// those whose caption is drawn smaller on a tablet. The page, the spelling activity, the
// bookmaker and the pack tests read these, so a scene's art is described once.
#pragma once

#include <array>
#include <string_view>

namespace lumora::content {

// Where a layer lies: over the page picture while the page has not faded, or behind or in front
// of the objects to find.
enum class LayerDepth { Page, Back, Front };
// When a layer shows: until the scene is spelled (while the page clock is under a second), once it
// is spelled, or once the spelled page has faded into the colour still.
enum class LayerShows { UntilSpelled, OnceSpelled, OnceFaded };

struct SceneLayer {
  int scene;
  std::string_view name;  // in the scene's picture folder
  LayerDepth depth;
  LayerShows shows;
  float x, y, width, height;  // canvas units
  bool acrossTheScreen;       // also stretched over the screen's side margins
};

// In drawing order.
inline constexpr std::array<SceneLayer, 8> kSceneLayers{{
    {2, "wall-color", LayerDepth::Front, LayerShows::OnceFaded, 0, 1138, 2048, 398, true},
    {6, "background-bw1", LayerDepth::Page, LayerShows::OnceSpelled, 0, 0, 2048, 1536, true},
    {6, "back-mud-bw", LayerDepth::Back, LayerShows::UntilSpelled, 324, 847, 1623, 412, false},
    {6, "front-mud-bw", LayerDepth::Front, LayerShows::UntilSpelled, 221, 767, 1853, 610, false},
    {10, "box-back-bw", LayerDepth::Back, LayerShows::UntilSpelled, 1291, 748, 621, 258, false},
    {10, "box-back-color", LayerDepth::Back, LayerShows::OnceSpelled, 1291, 748, 621, 258, false},
    {10, "box-front-bw", LayerDepth::Front, LayerShows::UntilSpelled, 1277, 819, 631, 452, false},
    {10, "box-front-color", LayerDepth::Front, LayerShows::OnceSpelled, 1277, 819, 631, 452, false},
}};

// Objects partly hidden by their setting have a page version of their own, in line art and
// colour, or only in colour (the page shows the spelling line art until the word is spelled).
struct OwnPageArt {
  int scene;
  int entry;
  bool lineArt;
  bool colour;
};
inline constexpr std::array<OwnPageArt, 3> kOwnPageArt{{{2, 0, true, true}, {5, 2, true, true}, {6, 0, false, true}}};

// The picture name suffix the page draws for an object, not yet spelled or spelled:
// "-bw-scene"/"-color-scene" for its own page version, else "-bw-spelling"/"-color-spelling".
std::string_view pagePictureSuffix(int scene, int entry, bool spelled);

// A spelling picture's height and top on the canvas: a landscape one is drawn 700 high (the wide,
// flat bed 500), any other 1000.
struct SpellingPicturePlace {
  float height;
  float top;
};
SpellingPicturePlace spellingPicturePlace(int scene, int entry, bool landscape);

// Scenes whose sentence is short enough to leave a 4:3 screen's bottom corners free for the
// completion arrows.
inline constexpr std::array<int, 4> kShortSentenceScenes{0, 1, 2, 8};
bool shortSentence(int scene);

// Scenes whose sentence-word caption a tablet draws 25 units smaller than other scenes'.
inline constexpr std::array<int, 4> kSmallerTabletCaptionScenes{3, 4, 5, 7};
bool smallerTabletCaption(int scene);

}  // namespace lumora::content
