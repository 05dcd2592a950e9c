// What the spelling activity's files share: the word being spelled and its entry, the found
// counts with the repeated-word twins, the rectangle arithmetic of the picture's motions, and the
// end of a word's reading (reached from the reading and from the back key).
#pragma once

#include <string>

#include "app/current_scene.hpp"
#include "app/ui.hpp"
#include "content/book_rules.hpp"

namespace lumora::spelling {

using content::twinOf;

// A tile and a well are this many canvas units square.
inline constexpr float kTileSize = 250;

// The word being spelled.
const std::string& activityWord(const UI& ui);
int activityLength(const UI& ui);
// The word's letters plus the three distractors at level 4.
int tileCount(const UI& ui);
// What well k shows: its letter at levels 1 and 2, nothing above.
std::string wellCaption(const UI& ui, int k);

// The sentence word's rectangle in the sentence line, row `spellingTextcoord` of the layout table.
Rect sentenceWordRect(const UI& ui);


// Rectangles as the motion registers hold them: (x, y, width, height).
Vec4 asMarker(const Rect& r);
Rect asRect(const Vec4& m);
// a + (b - a) * f per component with f clamped to 0..1; exactly b once f reaches 1, so a motion
// that has run its course always stands on its target.
Vec4 lerpMarker(const Vec4& a, const Vec4& b, float f);
// Distances over x, y and width (3) or over all four components (4).
float distance3(const Vec4& a, const Vec4& b);
float distance4(const Vec4& a, const Vec4& b);

// The word has been read (or the child left it finished): the activity closes and the picture
// starts its jump back to the page; the scene's spelled words are counted again.
void endWordReading(UI& ui);

}  // namespace lumora::spelling
