/*
 * Cuts a setting into layers once, then paints any moment of the film from them. The constructor
 * walks the pieces from back to front: neighbouring still pieces share one frame-sized picture,
 * and a moving piece gets a small one of its own. paint() stacks these pictures in that order,
 * placing the moving ones by poseAt(), and placeAt() applies the same pose to a single canvas
 * point. Layers keep pointers to the setting's pieces, so the setting must outlive the composer.
 */
#include "scene_compose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene_paint.hpp"

namespace bookmaker::scene {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// A motion at one moment: move by (dx, dy), turn and scale about the pivot (canvas units).
struct Pose {
  double dx = 0, dy = 0, angle = 0, scaleX = 1, scaleY = 1;
  double pivotX = 0, pivotY = 0;
};

Pose poseAt(const Piece& piece, double seconds) {
  const Box& box = piece.box;
  Pose pose;
  const bool aloft = piece.anchor == Anchor::Middle;
  pose.pivotX = box.x + box.w / 2;
  // Canvas y grows downwards, so bottom() is the floor: a standing piece tilts and swells with its
  // foot fixed, one in the air about its centre.
  pose.pivotY = aloft ? box.y + box.h / 2 : box.bottom();
  // A piece with a phase waits that long before it starts, so every motion is at rest at time 0.
  const double u = std::max(0.0, seconds - piece.phase);
  const double turn = 2 * std::numbers::pi;
  switch (piece.motion) {
    case Motion::Still: break;
    // Negative dy lifts. A piece 100 units high is 4 units up at u = 0.3, a quarter of the 1.2 s
    // period.
    case Motion::Bob: pose.dy = -0.04 * box.h * std::sin(turn * u / 1.2); break;
    // The absolute value turns each half wave into a hop, so the piece lands every 0.7 s and never
    // sinks below its floor.
    case Motion::Hop: pose.dy = -0.14 * box.h * std::abs(std::sin(std::numbers::pi * u / 0.7)); break;
    case Motion::Sway: pose.angle = 3.5 * kDegree * std::sin(turn * u / 2); break;
    case Motion::Rock: pose.angle = 6 * kDegree * std::sin(turn * u); break;
    case Motion::Shake: pose.angle = 4 * kDegree * std::sin(turn * u / 0.4); break;
    case Motion::Breathe: pose.scaleX = pose.scaleY = 1 + 0.035 * std::sin(turn * u / 2); break;
    // Spin and Drift don't swing back: with no phase, the 4 s film ends at 48 degrees and at 140
    // units.
    case Motion::Spin: pose.angle = 12 * kDegree * u; break;
    case Motion::Drift: pose.dx = 35 * u; break;
    case Motion::Flutter:
      pose.dx = 90 * std::sin(turn * u / 4);
      pose.dy = -45 * std::sin(turn * u);
      pose.scaleX = 1 - 0.35 * std::abs(std::sin(turn * u * 2.5));
      break;
    case Motion::Float:
      pose.dy = -50 * std::sin(turn * u / 2);
      pose.scaleX = pose.scaleY = 1 + 0.08 * std::sin(turn * u / 2);
      break;
  }
  return pose;
}

}  // namespace

std::pair<double, double> placeAt(const Piece& piece, double seconds, double x, double y) {
  const Pose pose = poseAt(piece, seconds);
  // Scale, turn, then shift, as in paint(). paint() turns in pixels, so the two agree while both
  // page scales are equal.
  const double sx = (x - pose.pivotX) * pose.scaleX, sy = (y - pose.pivotY) * pose.scaleY;
  return {sx * std::cos(pose.angle) - sy * std::sin(pose.angle) + pose.pivotX + pose.dx,
          sx * std::sin(pose.angle) + sy * std::cos(pose.angle) + pose.pivotY + pose.dy};
}

FilmComposer::FilmComposer(const Setting& setting, int width, int height)
    : m_scaleX(width / kPage.w), m_scaleY(height / kPage.h) {
  std::vector<const Piece*> order = setting.back();
  for (const Piece* piece : setting.objects()) order.push_back(piece);
  for (const Piece* piece : setting.front()) order.push_back(piece);

  Context run(nullptr, cairo_destroy);
  auto closeRun = [&] { run.reset(); };
  for (const Piece* piece : order) {
    if (piece->motion == Motion::Still) {
      if (!run) {
        m_layers.push_back({makeSurface(width, height)});
        run = drawOn(m_layers.back().picture);
        viewCanvas(run.get(), kPage, width, height);
      }
      paintPiece(run.get(), *piece, Ink::Colour, setting.night);
      continue;
    }
    // The next still piece must open a new layer above this one; added to the old run it would be
    // painted underneath.
    closeRun();
    // A moving piece gets its own picture, aligned to whole pixels so that at rest it lands
    // exactly where the still drawing would.
    constexpr int kPad = 4;
    // At a scale of 0.5, a box at x 260 starts at pixel (260 + 639) * 0.5 = 449.5, so left is 449
    // - 4 = 445.
    const int left = static_cast<int>(std::floor((piece->box.x - kPage.x) * m_scaleX)) - kPad;
    const int top = static_cast<int>(std::floor(piece->box.y * m_scaleY)) - kPad;
    // The extra pixel covers a box that starts between pixels: 190 wide from 449.5, it touches 191
    // columns.
    const int w = static_cast<int>(std::ceil(piece->box.w * m_scaleX)) + 2 * kPad + 1;
    const int h = static_cast<int>(std::ceil(piece->box.h * m_scaleY)) + 2 * kPad + 1;
    Layer layer{makeSurface(w, h), piece, left, top};
    Context cr = drawOn(layer.picture);
    cairo_translate(cr.get(), -left, -top);
    cairo_scale(cr.get(), m_scaleX, m_scaleY);
    cairo_translate(cr.get(), -kPage.x, -kPage.y);
    paintPiece(cr.get(), *piece, Ink::Colour, setting.night);
    m_layers.push_back(std::move(layer));
  }
}

void FilmComposer::paint(double seconds, const Surface& frame) const {
  Context cr = drawOn(frame);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  for (const auto& layer : m_layers) {
    cairo_save(cr.get());
    if (layer.moving) {
      const Pose pose = poseAt(*layer.moving, seconds);
      const double px = (pose.pivotX - kPage.x) * m_scaleX, py = pose.pivotY * m_scaleY;
      // Cairo applies the last call first: pivot to the origin, scale, turn, then back to the
      // pivot plus the motion. At rest these cancel out.
      cairo_translate(cr.get(), px + pose.dx * m_scaleX, py + pose.dy * m_scaleY);
      cairo_rotate(cr.get(), pose.angle);
      cairo_scale(cr.get(), pose.scaleX, pose.scaleY);
      cairo_translate(cr.get(), -px, -py);
    }
    cairo_set_source_surface(cr.get(), layer.picture.get(), layer.left, layer.top);
    cairo_paint(cr.get());
    cairo_restore(cr.get());
  }
}

}  // namespace bookmaker::scene
