// How far a window's pictures are shrunk: the GPU holds no more pixels than the window can show.
#pragma once

namespace lumora::render {

// The power-of-two reduction (0: full size, 1: half, 2: quarter) at which a picture one pixel per
// canvas unit still has at least one pixel per drawable pixel, on a drawable `drawableHeight` tall
// (the canvas is fitted to the height).
int pictureReduction(int drawableHeight);

}  // namespace lumora::render
