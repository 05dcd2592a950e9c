// Shrinking RGBA pictures by a power of two on the CPU, so the GPU holds no more pixels than the
// window can show.
#pragma once

#include <SDL.h>

namespace lumora::render {

// The power-of-two reduction (0: full size, 1: half, 2: quarter) at which a picture one pixel per
// canvas unit still has at least one pixel per drawable pixel, on a drawable `drawableHeight` tall
// (the canvas is fitted to the height).
int pictureReduction(int drawableHeight);

// A side of `size` pixels reduced by `shift`: blocks cut by the edge still make a pixel.
constexpr int reducedSize(int size, int shift) { return (size + (1 << shift) - 1) >> shift; }

// Averages each (1 << shift)-pixel square of `rows` rows of `width` RGBA pixels into one pixel of
// `dst`; squares cut by the right or bottom edge average the pixels they have. Colours are weighted
// by their opacity, so what lies under transparent pixels does not bleed into the edges.
void boxReduce(const Uint8* src, int width, int rows, int srcPitch, int shift, Uint8* dst, int dstPitch);

}  // namespace lumora::render
