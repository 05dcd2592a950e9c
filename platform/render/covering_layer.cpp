/*
 * Finds how much of a frame can be skipped because a later opaque quad hides it.
 * lastCoveringCommand walks the list forwards to note how many clips are open at each command,
 * then backwards, so that the first match is the topmost, testing each candidate with
 * coversOutput.
 */
#include "covering_layer.hpp"

#include <cmath>
#include <variant>

#include "quad.hpp"

namespace lumora::render {

bool coversOutput(const Rect& rect, const gui::Matrix& transform, Vec2 output) {
  // With no turn or skew and both scales positive, two opposite corners are enough to bound the
  // drawn rectangle.
  if (transform.b != 0 || transform.c != 0 || !(transform.a > 0) || !(transform.d > 0)) return false;
  const Vec2 topLeft = transform.apply({rect.x, rect.y});
  const Vec2 bottomRight = transform.apply({rect.xMax(), rect.yMax()});
  // Written as comparisons that a NaN fails.
  return topLeft.x <= 0 && topLeft.y <= 0 && bottomRight.x >= output.x && bottomRight.y >= output.y;
}

std::optional<std::size_t> lastCoveringCommand(const gui::DrawList& list, Vec2 output, const OpaquePicture& opaque) {
  // The clips open before each command, counted from the front, as the renderer plays them.
  std::vector<int> depth(list.commands.size());
  int open = 0;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    depth[i] = open;
    if (std::holds_alternative<gui::ClipPush>(list.commands[i])) ++open;
    // A pop with nothing open is ignored, so the depth never goes below 0.
    if (std::holds_alternative<gui::ClipPop>(list.commands[i]) && open > 0) --open;
  }
  for (std::size_t i = list.commands.size(); i-- > 0;) {
    const auto* quad = std::get_if<gui::QuadCommand>(&list.commands[i]);
    if (!quad || depth[i] != 0 || quad->border.any() || toSdlColor(quad->tint).a != 255) continue;
    if (coversOutput(quad->rect, quad->transform, output) && opaque(quad->texture)) return i;
  }
  return std::nullopt;
}

}  // namespace lumora::render
