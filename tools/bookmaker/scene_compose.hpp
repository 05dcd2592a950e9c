// The colour scene as a film: the setting is cut into still runs and moving pieces once, then each
// frame lays them on top of each other with the pieces' motions at that moment. Time 0 is the
// colour still, so the still and the film's first frame are the same picture.
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "scene_setting.hpp"

namespace bookmaker::scene {

// A scene film lasts this long.
inline constexpr double kFilmSeconds = 4;

// Where the canvas point (x, y) of `piece` is `seconds` into the film, moved, turned and scaled
// with the piece.
std::pair<double, double> placeAt(const Piece& piece, double seconds, double x, double y);

class FilmComposer {
 public:
  // Pictures of width x height showing the whole page.
  FilmComposer(const Setting& setting, int width, int height);

  // Paints the scene at `seconds` into `frame` (width x height).
  void paint(double seconds, const Surface& frame) const;

 private:
  struct Layer {
    Surface picture;
    const Piece* moving = nullptr;  // null for a run of still pieces covering the whole frame
    int left = 0, top = 0;          // where the picture sits in the frame, pixels
  };
  std::vector<Layer> m_layers;
  double m_scaleX, m_scaleY;
};

}  // namespace bookmaker::scene
