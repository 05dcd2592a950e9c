/*
 * Builds and combines the GUI's 2D affine transforms: the canvas is scaled by screen height and
 * centred sideways, and a product applies its right-hand matrix first.
 */
#include <cmath>
#include <numbers>

#include "draw_list.hpp"

namespace lumora::gui {

Matrix canvasToScreen(Vec2 screen) {
  const float s = screen.y / kCanvasHeight;
  // The scale comes from height alone, so on a screen narrower than the canvas shape the x offset
  // turns negative and both sides overhang equally.
  return {s, 0, 0, s, (screen.x - s * kCanvasWidth) * 0.5f, 0};
}

Matrix Matrix::rotate(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r);
  const float sn = std::sin(r);
  // y grows downward, so a positive angle turns clockwise on screen.
  return {cs, sn, -sn, cs, 0, 0};
}

Matrix Matrix::operator*(const Matrix& o) const {
  return {a * o.a + c * o.b,       b * o.a + d * o.b,
          a * o.c + c * o.d,       b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix Matrix::inverse() const {
  const float det = a * d - b * c;
  if (det == 0) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace lumora::gui
