/*
 * Creates the cairo images and contexts that pictures are painted with, and saves a finished image
 * as PNG. The caller owns what newImage() and newContext() return and must destroy both. A failed
 * write throws before the rename, so an existing target keeps its old content.
 */
#include "image_file.hpp"

#include <stdexcept>
#include <string>

#include "common.hpp"

namespace bookmaker {

cairo_surface_t* newImage(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // cairo reports failure through an error surface, not a null pointer, so the status has to be
    // checked.
    cairo_surface_destroy(surface);
    throw std::runtime_error("cannot make a " + std::to_string(width) + " x " + std::to_string(height) + " picture");
  }
  return surface;
}

cairo_t* newContext(cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  return cr;
}

void writeImage(cairo_surface_t* surface, const std::filesystem::path& file) {
  cairo_surface_flush(surface);
  const fs::path partial = partialFor(file);
  if (cairo_surface_write_to_png(surface, partial.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string());
  fs::rename(partial, file);
}

}  // namespace bookmaker
