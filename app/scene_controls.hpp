// Where the scene screen's fixed controls sit on the canvas: the three buttons along the top edge
// (over the page and the spelling activity) and the spelling activity's back button. Left-anchored
// ones move left and the menu tab right by the side margin m of screens wider than 4:3.
#pragma once

#include "platform/geometry.hpp"

namespace lumora::sceneControls {

inline Rect homeButton(float m) { return {56 - m, 49, 140, 140}; }
inline Rect levelButton(float m) { return {229 - m, 49, 140, 140}; }
inline Rect menuTab(float m) { return {m + 1763, 0, 218, 199}; }
inline Rect backButton(float m, float canvasHeight) { return {-m + 32, canvasHeight - 220, 207, 157}; }

}  // namespace lumora::sceneControls
