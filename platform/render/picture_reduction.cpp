/*
 * Counts how many times a picture can be halved while the canvas height still covers the
 * drawable's.
 */
#include "picture_reduction.hpp"

#include "platform/gui/draw_list.hpp"

namespace lumora::render {

namespace {

constexpr int kMaxReduction = 2;

}  // namespace

int pictureReduction(int drawableHeight) {
  const int canvasHeight = static_cast<int>(gui::kCanvasHeight);
  // Zero or negative heights keep full size.
  int shift = 0;
  while (shift < kMaxReduction && drawableHeight > 0 && (drawableHeight << (shift + 1)) <= canvasHeight) ++shift;
  return shift;
}

}  // namespace lumora::render
