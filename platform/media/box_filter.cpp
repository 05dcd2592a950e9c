/*
 * Shrinks RGBA pictures by averaging square blocks of pixels. shrunkCopy makes the target surface
 * and boxReduce fills it; both take the output size from reducedSize, so the writes fit the
 * surface.
 */
#include "box_filter.hpp"

#include <cstdint>

namespace lumora::media {

void boxReduce(const Uint8* src, int width, int rows, int srcPitch, int shift, Uint8* dst, int dstPitch) {
  const int block = 1 << shift;
  const int outWidth = reducedSize(width, shift), outRows = reducedSize(rows, shift);
  for (int oy = 0; oy < outRows; ++oy) {
    // With shift 2 and 10 rows, blocks start at rows 0, 4 and 8, and the last one is cut to rows 8
    // and 9.
    const int y0 = oy * block, y1 = y0 + block < rows ? y0 + block : rows;
    Uint8* out = dst + oy * dstPitch;
    for (int ox = 0; ox < outWidth; ++ox) {
      const int x0 = ox * block, x1 = x0 + block < width ? x0 + block : width;
      std::uint32_t r = 0, g = 0, b = 0, a = 0;
      for (int y = y0; y < y1; ++y) {
        const Uint8* p = src + y * srcPitch + x0 * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
          r += p[0] * p[3];
          g += p[1] * p[3];
          b += p[2] * p[3];
          a += p[3];
        }
      }
      const auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
      Uint8* q = out + ox * 4;
      // A fully transparent block has no colour to weigh, and the divisions below would be by
      // zero.
      if (a == 0) {
        q[0] = q[1] = q[2] = q[3] = 0;
        continue;
      }
      const auto opacity = static_cast<float>(a);  // exact: sums stay far below 2^24
      // One opaque red pixel among three transparent ones gives r = 255 * 255 = 65025 and a = 255:
      // red stays 255, while alpha becomes (255 + 2) / 4 = 64.
      q[0] = static_cast<Uint8>(static_cast<float>(r) / opacity + 0.5f);
      q[1] = static_cast<Uint8>(static_cast<float>(g) / opacity + 0.5f);
      q[2] = static_cast<Uint8>(static_cast<float>(b) / opacity + 0.5f);
      q[3] = static_cast<Uint8>((a + count / 2) / count);
    }
  }
}

// Reads the source as four bytes a pixel with alpha last and converts nothing, so rgba must
// already have that layout.
SDL_Surface* shrunkCopy(const SDL_Surface* rgba, int shift) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, reducedSize(rgba->w, shift), reducedSize(rgba->h, shift), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
  if (out)
    boxReduce(static_cast<const Uint8*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch, shift,
              static_cast<Uint8*>(out->pixels), out->pitch);
  return out;
}

}  // namespace lumora::media
