// The OpenMoji drawings of the pack, in one place. Each module declares the drawings its jobs use
// while it adds them, and draws one only through render(), which refuses an undeclared one and
// records what was drawn. The credits are written from the declared list, so a drawing can never
// reach a picture without being credited, and a full run checks that nothing is credited unused.
#pragma once

#include <librsvg/rsvg.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bookmaker::drawings {

// The package folder holding color/svg and black/svg; set once before any job runs.
void useFolder(const std::filesystem::path& openmoji);

// The SVG file of a drawing (the colour or the black line variant), for freshness checks.
std::filesystem::path fileOf(std::string_view code, bool colour);

// Marks `code` (a hex code point, e.g. "1F415") as used by the pack.
void declare(std::string_view code);

// Renders the drawing's whole 72 x 72 view box into `viewport` (user units of `cr`). The only way
// the pack reads a drawing: throws std::logic_error for one that was never declared.
void render(cairo_t* cr, std::string_view code, bool colour, const RsvgRectangle& viewport);

// Every declared drawing, in code order.
std::vector<std::string> declared();

// Declared drawings this run never opened (meaningful after a run that drew every picture).
std::vector<std::string> neverOpened();

}  // namespace bookmaker::drawings
