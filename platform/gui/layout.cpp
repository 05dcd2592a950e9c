/*
 * Layout works by recording and replaying. A recording pass appends an entry for each control,
 * space, row, column and area in call order, and hands out placeholders because no size is settled
 * yet. An area's tree is solved when it closes, the implicit column when the pass ends. Later
 * passes walk the same entries with a cursor and return the solved rectangles, so they must make
 * the same kinds of call in the same order; a detected mismatch turns the rest of the pass into
 * placeholders.
 */
#include "layout.hpp"

#include <algorithm>
#include <cstdio>

namespace lumora::gui {

namespace {
// A flexible space outweighs any stretching control, so it takes nearly all the room left.
constexpr float kFlexibleWeight = 10000;
}  // namespace

// The entries outlive the recording pass, so one recording serves the replays that follow until
// the next recording clears it. The cursor, the open stack and the last rectangle start over in
// both modes.
void Layout::beginPass(bool recording, WrapHeight wrapHeight) {
  m_recording = recording;
  m_inSync = true;
  m_wrapHeight = std::move(wrapHeight);
  m_open.clear();
  m_cursor = 0;
  m_last = placeholder;
  if (recording) {
    m_entries.clear();
    m_wraps.clear();
    m_roots.clear();
  }
}

// The implicit column has no closing call, so it is solved here, with the size of the root. The
// laidOut flag keeps areas already solved by endArea from being solved twice.
void Layout::endPass(Vec2 rootSize) {
  if (m_recording) {
    for (Root& root : m_roots) {
      if (root.laidOut) continue;
      const bool implicit = m_entries[static_cast<std::size_t>(root.entry)].implicit;
      if (!implicit) std::fprintf(stderr, "gui: a layout area was left open in a pass\n");
      layoutRoot(root.entry, implicit ? rootSize : root.size);
      root.laidOut = true;
    }
  }
  m_open.clear();
}

// A root is not added to the children of the group open around it, so an area begun inside a row
// takes no room there. Its non-negative root index is also how the closing calls tell it from a
// plain row or column.
int Layout::addRoot(bool implicit, Vec2 size) {
  Entry entry;
  entry.kind = Kind::Column;
  entry.implicit = implicit;
  entry.root = static_cast<int>(m_roots.size());
  m_entries.push_back(entry);
  const int index = static_cast<int>(m_entries.size() - 1);
  m_roots.push_back({index, size, false});
  return index;
}

int Layout::add(Entry entry) {
  // Controls outside any area lay out in one column over the whole screen.
  if (m_open.empty()) m_open.push_back(addRoot(true, {}));
  // Held as an index because the push_back below can move the entries and invalidate references.
  const int parent = m_open.back();
  const bool vertical = m_entries[static_cast<std::size_t>(parent)].kind == Kind::Column;
  // The units arrive in x whatever the direction and move to the parent's stacking axis here: 20
  // becomes {0, 20} in a column and {20, 0} in a row.
  if (entry.kind == Kind::Space) entry.size = vertical ? Vec2{0, entry.size.x} : Vec2{entry.size.x, 0};
  if (entry.kind == Kind::Flexible) (vertical ? entry.stretchH : entry.stretchW) = kFlexibleWeight;
  m_entries.push_back(std::move(entry));
  const int index = static_cast<int>(m_entries.size() - 1);
  m_entries[static_cast<std::size_t>(parent)].children.push_back(index);
  return index;
}

Rect Layout::replay(Kind kind) {
  if (m_open.empty() && m_inSync) {
    // The implicit top-level column comes first, as it did while recording.
    if (m_cursor < m_entries.size() && m_entries[m_cursor].implicit) {
      m_open.push_back(static_cast<int>(m_cursor++));
    } else {
      m_inSync = false;
    }
  }
  // Only kinds are compared, so a control whose text changed since the recording still gets the
  // recorded rectangle. Once out of sync, the pass stays so and prints this message no more.
  if (m_inSync && (m_cursor >= m_entries.size() || m_entries[m_cursor].kind != kind)) {
    std::fprintf(stderr, "gui: layout calls differ from the layout pass; placeholders until the next one\n");
    m_inSync = false;
  }
  if (!m_inSync) return placeholder;
  const int index = static_cast<int>(m_cursor++);
  if (isGroup(kind)) m_open.push_back(index);
  return m_entries[static_cast<std::size_t>(index)].rect;
}

// In a replay the size argument is ignored: the rectangle comes from the recording.
Rect Layout::beginArea(Vec2 size) {
  if (!m_recording) {
    const Entry* next = m_cursor < m_entries.size() ? &m_entries[m_cursor] : nullptr;
    if (m_inSync && next && next->root >= 0 && !next->implicit) {
      m_open.push_back(static_cast<int>(m_cursor++));
      return next->rect;
    }
    m_inSync = false;
    return placeholder;
  }
  m_open.push_back(addRoot(false, size));
  return placeholder;
}

void Layout::endArea() {
  if (!m_recording && !m_inSync) return;
  // Close rows the app left open inside the area, then the area itself.
  while (!m_open.empty() && m_entries[static_cast<std::size_t>(m_open.back())].root < 0) m_open.pop_back();
  if (m_open.empty() || m_entries[static_cast<std::size_t>(m_open.back())].implicit) return;
  // The reference outlives the pop below, which removes only an index from m_open and leaves
  // m_entries alone.
  const Entry& area = m_entries[static_cast<std::size_t>(m_open.back())];
  m_open.pop_back();
  m_last = m_recording ? placeholder : area.rect;
  if (!m_recording) return;
  Root& root = m_roots[static_cast<std::size_t>(area.root)];
  layoutRoot(root.entry, root.size);
  root.laidOut = true;
}

Rect Layout::beginGroup(bool vertical) {
  const Kind kind = vertical ? Kind::Column : Kind::Row;
  if (!m_recording) return replay(kind);
  Entry group;
  group.kind = kind;
  m_open.push_back(add(group));
  return placeholder;
}

// After a replayed group closes, the last rectangle is that of the whole row or column, not of its
// last child.
void Layout::endGroup() {
  if (!m_recording && !m_inSync) {
    m_last = placeholder;
    return;
  }
  if (m_open.empty() || m_entries[static_cast<std::size_t>(m_open.back())].root >= 0) return;  // nothing to close
  m_last = m_recording ? placeholder : m_entries[static_cast<std::size_t>(m_open.back())].rect;
  m_open.pop_back();
}

Rect Layout::control(const Control& control) {
  if (!m_recording) return m_last = replay(Kind::Control);
  Entry entry;
  entry.kind = Kind::Control;
  entry.size = control.size;
  entry.stretchW = control.stretchWidth ? 1.0f : 0.0f;
  entry.stretchH = control.stretchHeight ? 1.0f : 0.0f;
  entry.margin = control.margin;
  // The text and font are kept because the height is asked for later, once the width has been
  // placed.
  if (control.wraps) {
    m_wraps.push_back({control.font, control.text, control.fontSize, control.padding});
    entry.wrap = static_cast<int>(m_wraps.size() - 1);
  }
  add(std::move(entry));
  return m_last = placeholder;
}

Rect Layout::space(float units) {
  if (!m_recording) return m_last = replay(Kind::Space);
  Entry entry;
  entry.kind = Kind::Space;
  entry.size = {units, 0};
  add(entry);
  return m_last = placeholder;
}

Rect Layout::flexibleSpace() {
  if (!m_recording) return m_last = replay(Kind::Flexible);
  Entry entry;
  entry.kind = Kind::Flexible;
  add(entry);
  return m_last = placeholder;
}

// Widths first, then heights, because a word-wrapped control only knows its height once it knows
// its width.
void Layout::layoutRoot(int root, Vec2 size) {
  // Each place reads the sizes its measure left, and the Y measure reads the widths that the X
  // place wrote, so these four calls cannot be reordered.
  measure(root, Axis::X);
  place(root, Axis::X, 0, size.x);
  measure(root, Axis::Y);
  place(root, Axis::Y, 0, size.y);
}

// One axis at a time, the same way on both: a group that lines its children up along the axis (a
// row for widths, a column for heights) adds them up with collapsing margins and shares the room
// left by stretch weight; a group across the axis is as wide as its widest child and stretches a
// child over its whole extent.
Layout::Kind Layout::stackKind(Axis axis) { return axis == Axis::X ? Kind::Row : Kind::Column; }
float& Layout::stretch(Entry& e, Axis axis) { return axis == Axis::X ? e.stretchW : e.stretchH; }
float& Layout::along(Vec2& v, Axis axis) { return axis == Axis::X ? v.x : v.y; }
float& Layout::startOf(Rect& r, Axis axis) { return axis == Axis::X ? r.x : r.y; }
float& Layout::extentOf(Rect& r, Axis axis) { return axis == Axis::X ? r.width : r.height; }
float Layout::leading(const Offset& m, Axis axis) { return axis == Axis::X ? m.left : m.top; }
float Layout::trailing(const Offset& m, Axis axis) { return axis == Axis::X ? m.right : m.bottom; }

// Sizes are gathered bottom-up. In a row, a 50 wide child with side margins of 4 followed by a 30
// wide one with 6 needs 4 + 50 + max(4, 6) + 30 + 6 = 96; a column of the same two needs max(58,
// 42) = 58.
void Layout::measure(int index, Axis axis) {
  Entry& e = m_entries[static_cast<std::size_t>(index)];
  if (!isGroup(e.kind)) {
    if (axis == Axis::Y && e.wrap >= 0 && m_wrapHeight) {
      const Wrap& w = m_wraps[static_cast<std::size_t>(e.wrap)];
      e.size.y = m_wrapHeight(w.font, w.size, w.padding, w.text, e.rect.width);
    }
    return;
  }
  // A group stretches along an axis when any of its children does.
  stretch(e, axis) = 0;
  float total = 0, widest = 0, previousTrailing = 0;
  bool first = true;
  for (int child : e.children) {
    measure(child, axis);
    Entry& c = m_entries[static_cast<std::size_t>(child)];
    const float lead = leading(c.margin, axis), trail = trailing(c.margin, axis);
    total += (first ? lead : std::max(previousTrailing, lead)) + along(c.size, axis);
    previousTrailing = trail;
    first = false;
    widest = std::max(widest, along(c.size, axis) + lead + trail);
    // The weight passed up is 1 whatever the child's own weight, so a row holding a flexible space
    // competes in an outer row like one ordinary stretching control.
    if (stretch(c, axis) > 0) stretch(e, axis) = 1;
  }
  along(e.size, axis) = e.kind == stackKind(axis) ? total + previousTrailing : widest;
}

// Positions run on from the root's origin, not from the enclosing group's, so a nested rectangle
// is already relative to its area.
void Layout::place(int index, Axis axis, float start, float extent) {
  Entry& e = m_entries[static_cast<std::size_t>(index)];
  startOf(e.rect, axis) = start;
  extentOf(e.rect, axis) = extent;
  if (!isGroup(e.kind)) return;
  if (e.kind != stackKind(axis)) {
    for (int child : e.children) {
      Entry& c = m_entries[static_cast<std::size_t>(child)];
      const float lead = leading(c.margin, axis);
      // Across the stacking axis a stretching child fills the extent less its margins: 300 with
      // margins of 10 gives 280. Others keep their measured size, even when it exceeds the group.
      const float length = stretch(c, axis) > 0 ? extent - lead - trailing(c.margin, axis) : along(c.size, axis);
      place(child, axis, start + lead, length);
    }
    return;
  }
  float weights = 0;
  for (int child : e.children) weights += stretch(m_entries[static_cast<std::size_t>(child)], axis);
  // Never negative: children that need more than the extent are not shrunk and run past its end.
  const float extra = std::max(0.0f, extent - along(e.size, axis));
  float cursor = start, previousTrailing = 0;
  bool first = true;
  for (int child : e.children) {
    Entry& c = m_entries[static_cast<std::size_t>(child)];
    const float lead = leading(c.margin, axis);
    cursor += first ? lead : std::max(previousTrailing, lead);
    // With the row measured at 96 above, an extent of 200 leaves 104. If only the second child
    // stretches, the first starts at 4, the second at 60 with length 30 + 104 = 134, and its
    // margin of 6 ends exactly at 200.
    const float length = along(c.size, axis) + (weights > 0 ? extra * stretch(c, axis) / weights : 0);
    place(child, axis, cursor, length);
    cursor += length;
    previousTrailing = trailing(c.margin, axis);
    first = false;
  }
}

}  // namespace lumora::gui
