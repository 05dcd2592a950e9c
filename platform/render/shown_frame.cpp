/*
 * remember() copies a frame's scene look, draw commands and picture paths, and matches() compares
 * the next frame with that copy. Nothing matches until remember() has run, or after forget() until
 * it runs again.
 */
#include "shown_frame.hpp"

namespace lumora::render {

namespace {

const std::string kNoPicture;

const std::string& pathOf(const gui::QuadCommand& quad) { return quad.texture ? quad.texture->path() : kNoPicture; }

}  // namespace

bool ShownFrame::same(const List& shown, const gui::DrawList* list) {
  // A null list equals an empty one, as copy() stores nothing for either.
  if (!list) return shown.commands.empty();
  if (list->commands != shown.commands) return false;
  // Equal commands mean equally many quads, so the index stays within the paths. Paths are read
  // through the new list's textures only; the kept pointers may be to freed pictures.
  std::size_t quads = 0;
  for (const gui::DrawCommand& command : list->commands)
    if (const auto* quad = std::get_if<gui::QuadCommand>(&command))
      if (pathOf(*quad) != shown.paths[quads++]) return false;
  return true;
}

void ShownFrame::copy(List& into, const gui::DrawList* list) {
  into.commands.clear();
  into.paths.clear();
  if (!list) return;
  into.commands = list->commands;
  for (const gui::DrawCommand& command : list->commands)
    if (const auto* quad = std::get_if<gui::QuadCommand>(&command)) into.paths.push_back(pathOf(*quad));
}

bool ShownFrame::matches(const FrameContent& frame, int width, int height) const {
  return m_known && width == m_width && height == m_height && sceneLookOf(frame.scene) == m_scene &&
         same(m_canvases, frame.canvases) && same(m_gui, frame.gui);
}

void ShownFrame::remember(const FrameContent& frame, int width, int height) {
  m_known = true;
  m_width = width;
  m_height = height;
  m_scene = sceneLookOf(frame.scene);
  copy(m_canvases, frame.canvases);
  copy(m_gui, frame.gui);
}

}  // namespace lumora::render
