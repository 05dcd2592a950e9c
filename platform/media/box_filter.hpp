// Shrinking RGBA pictures by a power of two on the CPU, so a window's GPU copies hold no more
// pixels than it can show; done on whichever thread decodes the picture.
#pragma once

#include <SDL.h>

namespace lumora::media {

// A side of `size` pixels reduced by `shift`: blocks cut by the edge still make a pixel.
constexpr int reducedSize(int size, int shift) { return (size + (1 << shift) - 1) >> shift; }

// Averages each (1 << shift)-pixel square of `rows` rows of `width` RGBA pixels into one pixel of
// `dst`; squares cut by the right or bottom edge average the pixels they have. Colours are weighted
// by their opacity, so what lies under transparent pixels does not bleed into the edges.
void boxReduce(const Uint8* src, int width, int rows, int srcPitch, int shift, Uint8* dst, int dstPitch);

// A new SDL_PIXELFORMAT_RGBA32 surface of `rgba` reduced by `shift` (owned by the caller); nullptr
// when it cannot be made.
SDL_Surface* shrunkCopy(const SDL_Surface* rgba, int shift);

}  // namespace lumora::media
