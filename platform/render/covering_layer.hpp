// What a frame need not draw: a picture with no transparent pixel, drawn upright at full opacity
// over the whole output and outside any clip, is copied without blending onto every pixel, so
// nothing drawn before it can show (the clear to black included). A scene page's picture is such
// a layer over the still behind it; a film is one over the page.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/geometry.hpp"
#include "platform/gui/draw_list.hpp"

namespace lumora::render {

// `rect` through `transform`, turned by neither, covers every pixel of an output of `output`
// pixels (the picture's own opacity is the caller's to know).
bool coversOutput(const Rect& rect, const gui::Matrix& transform, Vec2 output);

// Whether a picture is drawn without blending: it has no transparent pixel (and can be drawn).
using OpaquePicture = std::function<bool(const Texture*)>;

// The index of the last command of `list` that covers the output on its own: a plain (not
// nine-sliced) quad outside every clip, at full opacity, of a picture `opaque` names. None when
// no command does.
std::optional<std::size_t> lastCoveringCommand(const gui::DrawList& list, Vec2 output, const OpaquePicture& opaque);

}  // namespace lumora::render
