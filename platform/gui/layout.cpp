#include "layout.hpp"

#include <algorithm>
#include <cstdio>

namespace lumora::gui {

namespace {
// A flexible space outweighs any stretching control, so it takes nearly all the room left.
constexpr float kFlexibleWeight = 10000;
}  // namespace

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
  const int parent = m_open.back();
  const bool vertical = m_entries[static_cast<std::size_t>(parent)].kind == Kind::Column;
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
  if (m_inSync && (m_cursor >= m_entries.size() || m_entries[m_cursor].kind != kind)) {
    std::fprintf(stderr, "gui: layout calls differ from the layout pass; placeholders until the next one\n");
    m_inSync = false;
  }
  if (!m_inSync) return placeholder;
  const int index = static_cast<int>(m_cursor++);
  if (isGroup(kind)) m_open.push_back(index);
  return m_entries[static_cast<std::size_t>(index)].rect;
}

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

void Layout::layoutRoot(int root, Vec2 size) {
  measureWidth(root);
  placeHorizontally(root, 0, size.x);
  measureHeight(root);
  placeVertically(root, 0, size.y);
}

// Widths first (bottom-up preferred widths, then top-down placement), then heights, because a
// word-wrapped control only knows its height once it knows its width.
void Layout::measureWidth(int index) {
  Entry& e = m_entries[static_cast<std::size_t>(index)];
  if (!isGroup(e.kind)) return;
  float total = 0, widest = 0, previousRight = 0;
  bool first = true;
  e.stretchW = e.stretchH = 0;
  for (int child : e.children) {
    measureWidth(child);
    const Entry& c = m_entries[static_cast<std::size_t>(child)];
    total += (first ? c.margin.left : std::max(previousRight, c.margin.left)) + c.size.x;
    previousRight = c.margin.right;
    first = false;
    widest = std::max(widest, c.size.x + c.margin.left + c.margin.right);
    if (c.stretchW > 0) e.stretchW = 1;
    if (c.stretchH > 0) e.stretchH = 1;
  }
  e.size.x = e.kind == Kind::Row ? total + previousRight : widest;
}

void Layout::placeHorizontally(int index, float x, float width) {
  Entry& e = m_entries[static_cast<std::size_t>(index)];
  e.rect.x = x;
  e.rect.width = width;
  if (!isGroup(e.kind)) return;
  if (e.kind == Kind::Column) {
    for (int child : e.children) {
      const Entry& c = m_entries[static_cast<std::size_t>(child)];
      const float w = c.stretchW > 0 ? width - c.margin.left - c.margin.right : c.size.x;
      placeHorizontally(child, x + c.margin.left, w);
    }
    return;
  }
  float weights = 0;
  for (int child : e.children) weights += m_entries[static_cast<std::size_t>(child)].stretchW;
  const float extra = std::max(0.0f, width - e.size.x);
  float cursor = x, previousRight = 0;
  bool first = true;
  for (int child : e.children) {
    const Entry& c = m_entries[static_cast<std::size_t>(child)];
    cursor += first ? c.margin.left : std::max(previousRight, c.margin.left);
    const float w = c.size.x + (weights > 0 ? extra * c.stretchW / weights : 0);
    placeHorizontally(child, cursor, w);
    cursor += w;
    previousRight = c.margin.right;
    first = false;
  }
}

void Layout::measureHeight(int index) {
  Entry& e = m_entries[static_cast<std::size_t>(index)];
  if (!isGroup(e.kind)) {
    if (e.wrap >= 0 && m_wrapHeight) {
      const Wrap& w = m_wraps[static_cast<std::size_t>(e.wrap)];
      e.size.y = m_wrapHeight(w.font, w.size, w.padding, w.text, e.rect.width);
    }
    return;
  }
  float total = 0, tallest = 0, previousBottom = 0;
  bool first = true;
  for (int child : e.children) {
    measureHeight(child);
    const Entry& c = m_entries[static_cast<std::size_t>(child)];
    total += (first ? c.margin.top : std::max(previousBottom, c.margin.top)) + c.size.y;
    previousBottom = c.margin.bottom;
    first = false;
    tallest = std::max(tallest, c.size.y + c.margin.top + c.margin.bottom);
  }
  e.size.y = e.kind == Kind::Column ? total + previousBottom : tallest;
}

void Layout::placeVertically(int index, float y, float height) {
  Entry& e = m_entries[static_cast<std::size_t>(index)];
  e.rect.y = y;
  e.rect.height = height;
  if (!isGroup(e.kind)) return;
  if (e.kind == Kind::Row) {
    for (int child : e.children) {
      const Entry& c = m_entries[static_cast<std::size_t>(child)];
      const float h = c.stretchH > 0 ? height - c.margin.top - c.margin.bottom : c.size.y;
      placeVertically(child, y + c.margin.top, h);
    }
    return;
  }
  float weights = 0;
  for (int child : e.children) weights += m_entries[static_cast<std::size_t>(child)].stretchH;
  const float extra = std::max(0.0f, height - e.size.y);
  float cursor = y, previousBottom = 0;
  bool first = true;
  for (int child : e.children) {
    const Entry& c = m_entries[static_cast<std::size_t>(child)];
    cursor += first ? c.margin.top : std::max(previousBottom, c.margin.top);
    const float h = c.size.y + (weights > 0 ? extra * c.stretchH / weights : 0);
    placeVertically(child, cursor, h);
    cursor += h;
    previousBottom = c.margin.bottom;
    first = false;
  }
}

}  // namespace lumora::gui
