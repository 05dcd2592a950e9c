/*
 * Renders a scene description into cairo surfaces, as a whole page on white or as single pieces on
 * transparency. The view transform is set before any piece is painted, and one dispatcher picks
 * the emoji or the hand-drawn painter. Stacking follows the setting's back, object and front
 * lists.
 */
#include "scene_paint.hpp"

#include <algorithm>

namespace bookmaker::scene {

void paintPiece(cairo_t* cr, const Piece& piece, Ink ink, bool night) {
  if (piece.shape == Shape::Emoji) drawEmoji(cr, piece.code, piece.box, ink, piece.anchor, piece.mirror);
  else paintShape(cr, piece, ink, night);
}

// The translation acts on points first, then the scale: with a view starting at x 500, 1000 wide,
// in a 500 pixel picture, canvas x 600 lands on pixel 50.
void viewCanvas(cairo_t* cr, const Box& view, int width, int height) {
  cairo_identity_matrix(cr);
  cairo_scale(cr, width / view.w, height / view.h);
  cairo_translate(cr, -view.x, -view.y);
}

Surface pagePicture(const Setting& setting, Ink ink, bool withObjects, const Box& view, int width, int height) {
  Surface surface = makeSurface(width, height);
  Context cr = drawOn(surface);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  viewCanvas(cr.get(), view, width, height);
  for (const Piece* piece : setting.back()) paintPiece(cr.get(), *piece, ink, setting.night);
  if (withObjects)
    for (const Piece* piece : setting.objects()) paintPiece(cr.get(), *piece, ink, setting.night);
  for (const Piece* piece : setting.front()) paintPiece(cr.get(), *piece, ink, setting.night);
  return surface;
}

Surface piecePicture(const Setting& setting, const Piece& piece, Ink ink, bool hideBehindFront, const Box& view,
                     int width, int height) {
  Surface surface = makeSurface(width, height);
  Context cr = drawOn(surface);
  viewCanvas(cr.get(), view, width, height);
  paintPiece(cr.get(), piece, ink, setting.night);
  if (hideBehindFront) {
    for (const Piece* front : setting.front()) {
      // The group turns the front piece into one alpha mask. DEST_OUT erases the object in
      // proportion to that alpha, so the black source colour has no effect.
      cairo_push_group(cr.get());
      paintPiece(cr.get(), *front, Ink::Colour, setting.night);
      cairo_pattern_t* cover = cairo_pop_group(cr.get());
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_OUT);
      cairo_set_source_rgb(cr.get(), 0, 0, 0);
      cairo_mask(cr.get(), cover);
      // Without this reset the next front piece would be painted into its empty group with
      // DEST_OUT and leave no mask.
      cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
      cairo_pattern_destroy(cover);
    }
  }
  return surface;
}

Surface frontLayerPicture(const Setting& setting, const Piece& piece, Ink ink, int width, int height) {
  Surface surface = piecePicture(setting, piece, ink, false, piece.box, width, height);
  Context cr = drawOn(surface);
  viewCanvas(cr.get(), piece.box, width, height);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_ATOP);
  const std::vector<const Piece*> front = setting.front();
  // Found by address, so the piece must be an element of this setting's own list; a copy would get
  // nothing laid over it. ATOP keeps the layer's alpha, so the veil stays off its transparent
  // surroundings.
  auto self = std::find(front.begin(), front.end(), &piece);
  if (self != front.end())
    for (auto later = std::next(self); later != front.end(); ++later) paintPiece(cr.get(), **later, ink, setting.night);
  return surface;
}

}  // namespace bookmaker::scene
