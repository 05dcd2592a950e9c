// The picture surfaces every drawing module paints on, and how they reach the pack: the one place
// that makes a cairo image and writes it as PNG.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace bookmaker {

// A new transparent ARGB image (cairo's premultiplied ARGB32); throws when cairo cannot make it.
cairo_surface_t* newImage(int width, int height);

// A context on `surface` with the rounded line caps and joins every drawing uses.
cairo_t* newContext(cairo_surface_t* surface);

// Writes the image as PNG beside `file` and renames it into place; throws when cairo cannot.
void writeImage(cairo_surface_t* surface, const std::filesystem::path& file);

}  // namespace bookmaker
