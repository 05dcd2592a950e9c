/*
 * Cuts a bordered quad into at most nine pieces with matching texture parts, so edges and centre
 * stretch while corners keep their size.
 */
#include <algorithm>

#include "draw_list.hpp"

namespace lumora::gui {

int nineSlices(const QuadCommand& quad, std::array<Slice, 9>& slices) {
  const Offset& b = quad.border;
  const Texture* texture = quad.texture;
  // Without a border, or a texture size to divide by, the quad stays one slice.
  if (!b.any() || !texture || texture->width() <= 0 || texture->height() <= 0) {
    slices[0] = {quad.rect, quad.uv};
    return 1;
  }
  const Rect& r = quad.rect;
  const Rect& uv = quad.uv;
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // Borders too wide for the rect shrink: 20 + 20 in a width of 20 gives 0.5, so 10 each and no
  // middle column.
  const float sx = std::min(1.0f, b.left + b.right > 0 ? r.width / (b.left + b.right) : 1.0f);
  const float sy = std::min(1.0f, b.top + b.bottom > 0 ? r.height / (b.top + b.bottom) : 1.0f);
  const float xs[] = {r.x, r.x + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
  const float ys[] = {r.y, r.y + b.top * sy, r.yMax() - b.bottom * sy, r.yMax()};
  // Unscaled, so a shrunk corner still shows its whole border.
  const float us[] = {uv.x, uv.x + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
  const float vs[] = {uv.y, uv.y + b.top / th, uv.yMax() - b.bottom / th, uv.yMax()};
  int count = 0;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const Rect dest{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      // Skipping packs the rest; entries past the returned count are not written.
      if (dest.width <= 0 || dest.height <= 0) continue;
      slices[static_cast<std::size_t>(count++)] = {
          dest, {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}};
    }
  return count;
}

}  // namespace lumora::gui
