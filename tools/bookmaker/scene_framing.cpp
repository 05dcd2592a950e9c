#include "scene_framing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/book.hpp"
#include "scene_compose.hpp"
#include "scene_paint.hpp"
#include "scene_pictures.hpp"
#include "scene_setting.hpp"

namespace bookmaker {
namespace {

using namespace scene;

// Pieces are painted alone at this many pixels per canvas unit to find where they are opaque.
constexpr double kPixelsPerUnit = 0.5;
// Outlines and splashes may reach this far past a hand-drawn part's box.
constexpr double kReach = 60;

bool spansThePage(const Piece& piece) { return piece.box.x <= kPageLeft && piece.box.right() >= kPageLeft + kPageWidth; }

// The canvas points (pixel centres) where the piece, painted alone at rest, is not transparent;
// of each row only its two ends, since a turned, scaled or moved row still reaches furthest left
// and right at its ends.
std::vector<std::pair<double, double>> paintedPoints(const Piece& piece, bool night) {
  const Box view{piece.box.x - kReach, piece.box.y - kReach, piece.box.w + 2 * kReach, piece.box.h + 2 * kReach};
  const int width = static_cast<int>(std::ceil(view.w * kPixelsPerUnit));
  const int height = static_cast<int>(std::ceil(view.h * kPixelsPerUnit));
  const Surface surface = makeSurface(width, height);
  {
    Context cr = drawOn(surface);
    cairo_scale(cr.get(), kPixelsPerUnit, kPixelsPerUnit);
    cairo_translate(cr.get(), -view.x, -view.y);
    paintPiece(cr.get(), piece, Ink::Colour, night);
  }
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  std::vector<std::pair<double, double>> points;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x)
      if (row[x] >> 24) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    const double canvasY = view.y + (y + 0.5) / kPixelsPerUnit;
    points.emplace_back(view.x + (first + 0.5) / kPixelsPerUnit, canvasY);
    points.emplace_back(view.x + (last + 0.5) / kPixelsPerUnit, canvasY);
  }
  return points;
}

}  // namespace

std::vector<std::string> sceneFramingProblems() {
  declareSceneDrawings();
  std::vector<std::string> problems;
  // The film's frames, and the still (time 0) with them.
  constexpr int kSamples = 24 * static_cast<int>(kFilmSeconds);
  for (int s = 0; s < lumora::content::kSceneCount; ++s) {
    const Setting setting = settingOf(s);
    for (const Piece& piece : setting.pieces) {
      if (piece.shape != Shape::Emoji && spansThePage(piece)) continue;
      const auto points = paintedPoints(piece, setting.night);
      double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
      const int samples = piece.motion == Motion::Still ? 0 : kSamples;
      for (int k = 0; k <= samples; ++k) {
        const double seconds = kFilmSeconds * k / kSamples;
        for (const auto& [x, y] : points) {
          const double at = placeAt(piece, seconds, x, y).first;
          left = std::min(left, at);
          right = std::max(right, at);
        }
      }
      // A painted pixel is 2 units wide; its centre stands for it.
      const double half = 0.5 / kPixelsPerUnit;
      if (!points.empty() && !framedForEveryScreen(left - half, right + half))
        problems.push_back("scene " + std::to_string(s) + ": " +
                           (piece.shape == Shape::Emoji ? piece.code : std::string("a hand-drawn part")) + " at x " +
                           std::to_string(std::lround(left - half)) + ".." + std::to_string(std::lround(right + half)));
    }
  }
  return problems;
}

}  // namespace bookmaker
