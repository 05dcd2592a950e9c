/*
 * Arranges children in a centred grid and draws their avatars. childGrid chooses the columns and
 * sizes, and ChildGrid::tile turns an index into rectangles from them. ChildGridTiles keeps the
 * finished tiles until an input changes.
 */
#include "children/child_layout.hpp"

#include <algorithm>
#include <cmath>

#include "content/interface_catalogue.hpp"

namespace lumora {

namespace catalogue = content::children;

ChildGrid childGrid(int count, const Rect& area, float largest, float nameShare) {
  ChildGrid grid;
  grid.area = area;
  // A count of zero is laid out as one, so a column count is still chosen.
  const int n = std::max(count, 1);
  // The column count that gives the largest square cells.
  for (int columns = 1; columns <= n; ++columns) {
    const int rows = (n + columns - 1) / columns;
    const float cell = std::min(area.width / static_cast<float>(columns), area.height / static_cast<float>(rows));
    // Five children in 1928x1250 give cells of about 250, 417, 625, 482 and 386 for one to five
    // columns, so three columns win; a tie keeps fewer columns.
    if (cell > grid.cell) grid = {area, n, columns, rows, cell, 0};
  }
  grid.avatar = std::min(largest, grid.cell * (1 - nameShare) * 0.88f);
  return grid;
}

ChildTile ChildGrid::tile(int index) const {
  const int column = index % columns, row = index / columns;
  // The grid is centred in its area, and a last row that is not full is centred too.
  const int inRow = std::min(columns, count - row * columns);
  // With five children in three columns, the last row is two cells wide.
  const float width = cell * static_cast<float>(inRow), height = cell * static_cast<float>(rows);
  const float left = area.x + (area.width - width) / 2, top = area.y + (area.height - height) / 2;
  const float cx = left + cell * (static_cast<float>(column) + 0.5f);
  const float cellTop = top + cell * static_cast<float>(row);
  const float nameHeight = std::max(48.0f, cell * 0.16f);
  const float avatarTop = cellTop + (cell - avatar - nameHeight) / 2;
  ChildTile t;
  t.avatar = {cx - avatar / 2, avatarTop, avatar, avatar};
  const float frame = avatar * 380.0f / 320.0f;
  t.frame = {cx - frame / 2, avatarTop + avatar / 2 - frame / 2, frame, frame};
  t.name = {cx - cell / 2, avatarTop + avatar + 4, cell, nameHeight};
  return t;
}

const std::vector<ChildTile>& ChildGridTiles::of(int count, const Rect& area, float largest, float nameShare) {
  // Callers get a reference to the kept tiles, so a call with other inputs overwrites what they
  // hold.
  if (count != m_count || area != m_area || largest != m_largest || nameShare != m_nameShare) {
    m_count = count, m_area = area, m_largest = largest, m_nameShare = nameShare;
    const ChildGrid grid = childGrid(count, area, largest, nameShare);
    m_tiles.clear();
    for (int i = 0; i < count; ++i) m_tiles.push_back(grid.tile(i));
  }
  return m_tiles;
}

void drawChildAvatar(gui::Gui& g, const Child& child, const Rect& rect) {
  if (!g.repainting()) return;
  // The child's colour tints only the disc; the caller's colour is back before the avatar is
  // drawn.
  const Color tint = g.color();
  if (const catalogue::ChildColour* colour = catalogue::findColour(child.colour))
    g.setColor({tint.r * colour->r, tint.g * colour->g, tint.b * colour->b, tint.a});
  g.drawPicture(rect, catalogue::kDisc.path);
  g.setColor(tint);
  g.drawPicture(rect, catalogue::avatarPicture(child.avatar).path);
}

}  // namespace lumora
