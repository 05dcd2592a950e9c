// Painting a scene's pieces onto a picture: which part of the canvas a picture shows, whole pages
// in line art or colour, and single pieces (objects, layers) cut out of the same composition.
#pragma once

#include <filesystem>

#include "scene_setting.hpp"

namespace bookmaker::scene {

// Draws one hand-drawn piece of a setting (scene_shapes.cpp).
void paintShape(cairo_t* cr, const Piece& piece, Ink ink, bool night);

// Draws any piece: an OpenMoji drawing or a hand-drawn part.
void paintPiece(cairo_t* cr, const Piece& piece, Ink ink, bool night);

// Sets the transform so that the canvas box `view` fills a width x height picture.
void viewCanvas(cairo_t* cr, const Box& view, int width, int height);

// The page box: the page rectangle, the full height.
inline constexpr Box kPage{kPageLeft, 0, kPageWidth, kPageHeight};

// The whole page (everything but the objects, or everything) as one picture showing `view`.
Surface pagePicture(const Setting& setting, Ink ink, bool withObjects, const Box& view, int width, int height);

// One piece alone on a transparent picture showing `view`. With `hideBehindFront` the setting's
// front pieces are cut out of it, so on the page it looks as if it stood behind them.
Surface piecePicture(const Setting& setting, const Piece& piece, Ink ink, bool hideBehindFront, const Box& view,
                     int width, int height);

// A front piece as the page lays it over the objects: with the setting's later front pieces (the
// sentence's veil) on it where it is drawn, so the layer looks as that part of the page does.
Surface frontLayerPicture(const Setting& setting, const Piece& piece, Ink ink, int width, int height);

}  // namespace bookmaker::scene
