// GUI passes, control ids, the drawing transform, groups, scroll views and the layout calls.
// The controls and the style drawing are in controls.cpp.
#include <algorithm>
#include <cstdio>

#include "gui_impl.hpp"

namespace lumora::gui {

namespace {

// Scroll bars take room at the view's edge when the content overflows; the app's screens push
// them off the screen, so they are reserved but not drawn.
constexpr float kScrollBarThickness = 15;
// GUI units one wheel step moves a scroll view.
constexpr float kWheelStep = 60;

bool carriesPointer(EventType type) {
  switch (type) {
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseDrag:
    case EventType::MouseMove:
    case EventType::ScrollWheel:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Gui::Impl::pushScope(int id) { scopes.push_back(key_hash::mix(scopes.back(), static_cast<std::uint32_t>(id))); }

void Gui::Impl::popScope() {
  if (scopes.size() > 1) scopes.pop_back();
}

Gui::Gui(Resources& resources, TextMeasure& text)
    : m_resources(resources), m_text(text), m_impl(std::make_unique<Impl>()) {}

Gui::~Gui() = default;

void Gui::beginPass(const Event& event) {
  Impl& impl = *m_impl;
  m_event = event;
  impl.passType = event.type;
  if (carriesPointer(event.type)) impl.lastPointer = event.screenPosition;
  else m_event.screenPosition = impl.lastPointer;
  m_matrix = {};
  m_tint = {};
  m_enabled = true;
  m_openModals.clear();
  m_lastModal = 0;
  m_modalExceptions.clear();
  Impl::Group screen;
  screen.clip = {0, 0, m_screen.x, m_screen.y};
  impl.groups.assign(1, screen);
  impl.scopes.assign(1, 0u);
  if (event.type == EventType::Repaint) m_drawList.clear();
  impl.layout.beginPass(event.type == EventType::Layout,
                        [this](const std::string& font, float size, const Offset& padding, const std::string& text,
                               float width) {
                          return wrappedHeight(font, size, padding, text, width);
                        });
  updatePointer();
}

void Gui::endPass() {
  Impl& impl = *m_impl;
  if (impl.groups.size() > 1) {
    std::fprintf(stderr, "gui: %zu groups left open in a pass\n", impl.groups.size() - 1);
    while (impl.groups.size() > 1) endGroup();
  }
  impl.layout.endPass(m_screen);
  m_modalUp = m_lastModal;
  // A release ends every capture, so a button that vanished while held cannot keep the others dead.
  if (impl.passType == EventType::MouseUp) m_hotControl = 0;
}

Matrix Gui::fullTransform() const {
  Impl& impl = *m_impl;
  if (!impl.transformKnown) {
    const Vec2 origin = impl.top().origin;
    impl.transform = m_matrix * Matrix::translate(origin.x, origin.y);
    impl.transformKnown = true;
  }
  return impl.transform;
}

// Called whenever the matrix or the open group changes, which moves the transform too.
void Gui::updatePointer() {
  m_impl->transformKnown = false;
  m_event.mousePosition = m_matrix.inverse().apply(m_event.screenPosition) - m_impl->top().origin;
}

bool Gui::pointerInClip() const { return m_impl->top().clip.contains(m_event.screenPosition); }

void Gui::setMatrix(const Matrix& m) {
  m_matrix = m;
  updatePointer();
}

void Gui::rotateAroundPivot(float angleDegrees, Vec2 pivot) {
  m_matrix = Matrix::translate(pivot.x, pivot.y) * Matrix::rotate(angleDegrees) *
             Matrix::translate(-pivot.x, -pivot.y) * m_matrix;
  updatePointer();
}

int Gui::controlId(const Key& key) {
  const int id = static_cast<int>(key_hash::mix(m_impl->scopes.back(), key.hash()) & 0x7fffffffu);
  return id == 0 ? 1 : id;  // 0 means "no control"
}

// --- groups and scroll views ---

void Gui::pushGroup(const Rect& clipRect, Vec2 childOrigin, int id) {
  Impl& impl = *m_impl;
  const Impl::Group& parent = impl.top();
  Impl::Group group;
  group.origin = parent.origin + childOrigin;
  group.clip = intersect(parent.clip, screenBounds(fullTransform(), clipRect));
  group.id = id;
  if (m_event.type == EventType::Repaint) {
    m_drawList.commands.emplace_back(ClipPush{group.clip});
    group.pushedClip = true;
  }
  impl.groups.push_back(group);
  impl.pushScope(id);
  updatePointer();
}

void Gui::beginGroup(const Rect& rect) { beginGroup(Key("group", rect), rect); }

void Gui::beginGroup(const Key& key, const Rect& rect) { pushGroup(rect, {rect.x, rect.y}, controlId(key)); }

void Gui::endGroup() {
  Impl& impl = *m_impl;
  if (impl.groups.size() <= 1) {
    std::fprintf(stderr, "gui: endGroup without a group\n");
    return;
  }
  if (impl.top().pushedClip) m_drawList.commands.emplace_back(ClipPop{});
  impl.groups.pop_back();
  impl.popScope();
  updatePointer();
}

Vec2 Gui::beginScrollView(const Rect& position, Vec2 scrollPosition, const Rect& viewRect) {
  return beginScrollView(Key("scroll view", position), position, scrollPosition, viewRect);
}

Vec2 Gui::beginScrollView(const Key& key, const Rect& position, Vec2 scrollPosition, const Rect& viewRect) {
  Impl& impl = *m_impl;
  const int id = controlId(key);
  Impl::ScrollState& state = impl.scrolls[id];
  if (state.apply) {
    scrollPosition = state.pending;
    state.apply = false;
  }
  // The visible part loses a bar's thickness on each axis whose content overflows.
  float clipW = position.width, clipH = position.height;
  bool horizontal = viewRect.width > clipW, vertical = viewRect.height > clipH;
  if (horizontal) clipH -= kScrollBarThickness;
  if (!vertical && viewRect.height > clipH) vertical = true;
  if (vertical) clipW -= kScrollBarThickness;
  if (!horizontal && viewRect.width > clipW) clipH -= kScrollBarThickness;
  const Vec2 maxScroll{std::max(0.0f, viewRect.width - clipW), std::max(0.0f, viewRect.height - clipH)};
  scrollPosition.x = std::clamp(scrollPosition.x, 0.0f, maxScroll.x);
  scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, maxScroll.y);

  const Vec2 origin{position.x - viewRect.x - scrollPosition.x, position.y - viewRect.y - scrollPosition.y};
  pushGroup({position.x, position.y, clipW, clipH}, origin, id);
  Impl::Group& group = impl.groups.back();
  group.scrollView = true;
  group.position = position;
  group.scroll = scrollPosition;
  group.maxScroll = maxScroll;
  return scrollPosition;
}

void Gui::endScrollView() {
  Impl& impl = *m_impl;
  if (impl.groups.size() <= 1 || !impl.top().scrollView) {
    std::fprintf(stderr, "gui: endScrollView without a scroll view\n");
    if (impl.groups.size() > 1) endGroup();
    return;
  }
  const Impl::Group view = impl.top();
  endGroup();
  if (m_event.type != EventType::ScrollWheel || !view.position.contains(m_event.mousePosition) || !pointerInClip() ||
      !live())
    return;
  Vec2 scroll = view.scroll + m_event.delta * kWheelStep;
  scroll.x = std::clamp(scroll.x, 0.0f, view.maxScroll.x);
  scroll.y = std::clamp(scroll.y, 0.0f, view.maxScroll.y);
  if (scroll == view.scroll) return;  // at its end: an outer view may take the wheel
  impl.scrolls[view.id] = {scroll, true};
  m_event.use();
}

// --- automatic layout ---

void Gui::beginArea(const Rect& rect) { beginArea(Key("group", rect), rect); }

void Gui::beginArea(const Key& key, const Rect& rect) {
  beginGroup(key, rect);
  m_impl->layout.beginArea({rect.width, rect.height});
}

void Gui::endArea() {
  m_impl->layout.endArea();
  endGroup();
}

void Gui::beginHorizontal() { m_impl->layout.beginGroup(false); }
void Gui::endHorizontal() { m_impl->layout.endGroup(); }
void Gui::beginVertical() { m_impl->layout.beginGroup(true); }
void Gui::endVertical() { m_impl->layout.endGroup(); }
void Gui::space(float units) { m_impl->layout.space(units); }
void Gui::flexibleSpace() { m_impl->layout.flexibleSpace(); }
Rect Gui::lastRect() const { return m_impl->layout.lastRect(); }

Rect Gui::layoutRect(const Style& style, const std::string& text) { return layoutRectIn(m_impl->layout, style, text); }

Rect Gui::layoutRectIn(Layout& layout, const Style& style, const std::string& text) {
  // Only the layout pass measures; the passes after it read back the rectangles it gave.
  if (!layout.recording()) return layout.control({});
  Layout::Control control;
  control.size = calcSize(style, text);
  control.stretchWidth = style.stretchWidth;
  control.stretchHeight = style.stretchHeight;
  control.margin = style.margin;
  if (style.wordWrap && style.fixedHeight <= 0) {
    control.wraps = true;
    control.font = fontOf(style);
    control.fontSize = fontSizeOf(style);
    control.padding = style.padding;
    control.text = text;
  }
  return layout.control(control);
}

// The layout pass hands out the placeholder rectangle, so a default key differs there; no
// button acts on a layout pass, and the later passes of the frame all see the real rectangle.
bool Gui::layoutButton(const std::string& text, const Style& style) {
  return button(layoutRect(style, text), text, style);
}

bool Gui::layoutButton(const Key& key, const std::string& text, const Style& style) {
  return button(key, layoutRect(style, text), text, style);
}

void Gui::layoutLabel(const std::string& text, const Style& style) { label(layoutRect(style, text), text, style); }

}  // namespace lumora::gui
