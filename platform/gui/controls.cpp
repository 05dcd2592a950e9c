// The immediate controls and the drawing of styles: background pictures (nine-sliced by the
// style's border), text with alignment and word wrap, and picture content.
#include <algorithm>

#include "gui_impl.hpp"

namespace lumora::gui {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The state a style is drawn in; states the style sheet does not give fall back to normal.
const StyleState& pickState(const Style& s, bool hover, bool active, bool on, bool focus) {
  // Pressed also needs the pointer over the control, so sliding off a held one drops that look.
  // Focus wins over hover, and `normal` is the last resort even when it is not defined itself.
  const auto pick = [&](const StyleState& pressed, const StyleState& focused, const StyleState& hovered,
                        const StyleState& normal) -> const StyleState& {
    if (active && hover && pressed.defined) return pressed;
    if (focus && focused.defined) return focused;
    if (hover && hovered.defined) return hovered;
    return normal;
  };
  // A control that is on never borrows the off set's pressed, focused or hover look; without an
  // onNormal it goes straight to the plain normal state.
  if (on) return pick(s.onActive, s.onFocused, s.onHover, s.onNormal.defined ? s.onNormal : s.normal);
  return pick(s.active, s.focused, s.hover, s.normal);
}

Rect inset(const Rect& r, const Offset& o) {
  return {r.x + o.left, r.y + o.top, r.width - o.left - o.right, r.height - o.top - o.bottom};
}

// Where a box of `size` sits inside `area` for the alignment.
Vec2 aligned(const Rect& area, Vec2 size, TextAnchor anchor) {
  // This relies on the anchors being numbered row by row, three to a row. Value 5 gives column 2,
  // row 1: a box 40 wide in an area 100 wide starts 60 in, at the right edge, and is centred
  // vertically.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  return {area.x + (area.width - size.x) * 0.5f * static_cast<float>(column),
          area.y + (area.height - size.y) * 0.5f * static_cast<float>(row)};
}

}  // namespace

// The style's own font comes first, then the skin's; with neither, the empty name is passed on.
// The result can refer into `style`, so it must not outlive it.
const std::string& Gui::fontOf(const Style& style) const {
  if (!style.font.empty() || !m_skin) return style.font;
  return m_skin->font();
}

float Gui::fontSizeOf(const Style& style) const {
  if (style.fontSize > 0) return style.fontSize;
  return m_skin ? m_skin->defaultFontSize() : 32;
}

// Fills each line greedily and treats each '\n' as a forced break. There is at least one line:
// empty text gives one empty line, and "a\n" gives "a" and "".
std::vector<std::string> Gui::wrapLines(const std::string& font, float size, const std::string& text, float width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
      std::size_t next = paragraph.find(' ', pos);
      if (next == std::string::npos) next = paragraph.size();
      const std::string word = paragraph.substr(pos, next - pos);
      const std::string candidate = line.empty() ? word : line + " " + word;
      // The whole candidate is measured, so spaces count too. The check for an empty line stops an
      // overlong word from leaving a blank line above it.
      if (!line.empty() && m_text.measure(font, size, candidate).x > width) {
        lines.push_back(line);
        line = word;  // a word wider than the box keeps a line of its own
      } else {
        line = candidate;
      }
      // Steps over one space only. In "a  b" the second space yields an empty word that still adds
      // its space, while leading spaces vanish because the line is still empty.
      pos = next + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The layout calls this through the callback set in beginPass(). It breaks lines with wrapLines(),
// as drawText() does, so the reserved height matches what is drawn. `width` includes the padding:
// 200 with 10 on each side wraps at 180.
float Gui::wrappedHeight(const std::string& font, float size, const Offset& padding, const std::string& text,
                         float width) {
  const auto lines = wrapLines(font, size, text, width - padding.left - padding.right);
  return static_cast<float>(lines.size()) * m_text.lineHeight(font, size) + padding.top + padding.bottom;
}

// Breaks only at '\n' and ignores word wrap, so the width is that of the longest unwrapped line.
// Empty text still takes one line's height.
Vec2 Gui::calcSize(const Style& style, const std::string& text) {
  const std::string& font = fontOf(style);
  const float size = fontSizeOf(style);
  const float lineHeight = m_text.lineHeight(font, size);
  Vec2 content{0, lineHeight};
  if (!text.empty()) {
    content.y = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      content.x = std::max(content.x, m_text.measure(font, size, text.substr(start, end - start)).x);
      content.y += lineHeight;
      start = end + 1;
    }
  }
  Vec2 result{content.x + style.padding.left + style.padding.right,
              content.y + style.padding.top + style.padding.bottom};
  // A fixed size replaces the whole measure, padding included.
  if (style.fixedWidth > 0) result.x = style.fixedWidth;
  if (style.fixedHeight > 0) result.y = style.fixedHeight;
  return result;
}

// Only ever shrinks: text that already fits keeps the style's size, and the result does not go
// below 1 unless the style's size was already smaller.
float Gui::fittingFontSize(const Style& style, const std::string& text, float width) {
  Style trial = style;
  // With a fixed width, calcSize() would return the same width at every size and the loop could
  // not see the text narrow.
  trial.fixedWidth = 0;
  trial.fontSize = fontSizeOf(style);
  const float padding = style.padding.left + style.padding.right;
  // Glyphs do not narrow exactly in proportion to the size, so a few steps home in on it.
  for (int step = 0; step < 6 && trial.fontSize > 1; ++step) {
    const float needed = calcSize(trial, text).x;
    if (needed <= width) break;
    // Padding does not scale with the font, so it is taken off both sides of the ratio. For width
    // 120, padding 20 and a needed 220 at size 40, the next size is 40 * 100 / 200 * 0.99 = 19.8.
    // The floor of 1 keeps the division from meeting zero.
    const float room = std::max(width - padding, 1.0f), inked = std::max(needed - padding, 1.0f);
    trial.fontSize = std::max(1.0f, trial.fontSize * room / inked * 0.99f);
  }
  return trial.fontSize;
}

void Gui::drawText(const Style& style, const Rect& content, const std::string& text, Color color) {
  const std::string& font = fontOf(style);
  const float size = fontSizeOf(style);
  const float lineHeight = m_text.lineHeight(font, size);
  std::vector<std::string> lines;
  if (style.wordWrap) {
    lines = wrapLines(font, size, text, content.width);
  } else {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  const Matrix transform = fullTransform();
  // A ClipPush must already be cut to the enclosing clip, in screen pixels. The group's own clip
  // stays as it is, since this one lasts only for these lines.
  if (style.clipping)
    m_drawList.commands.emplace_back(ClipPush{intersect(m_impl->top().clip, screenBounds(transform, content))});
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The block is as wide as the content, so only its y matters here: three lines of 20 centred in
  // a height of 100 start 20 down. Each line finds its own x below.
  const Vec2 block = aligned(content, {content.width, blockHeight}, style.alignment);
  float y = block.y;
  for (const std::string& line : lines) {
    if (!line.empty()) {
      const float width = m_text.measure(font, size, line).x;
      const Vec2 at = aligned({content.x, y, content.width, lineHeight}, {width, lineHeight}, style.alignment);
      m_drawList.commands.emplace_back(
          TextCommand{line, m_impl->fontName(font), size, {at.x, y, width, lineHeight}, transform, color});
    }
    // Blank lines emit no command but still move the next line down.
    y += lineHeight;
  }
  if (style.clipping) m_drawList.commands.emplace_back(ClipPop{});
}

void Gui::drawBackground(const Texture* texture, const Style& style, const Rect& rect) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  m_drawList.commands.emplace_back(QuadCommand{texture, rect, {0, 0, 1, 1}, fullTransform(), m_tint, style.border});
}

void Gui::drawStyle(const Style& style, const Rect& rect, const std::string& text, const Texture* image,
                    bool isHover, bool isActive, bool on, bool hasKeyboardFocus) {
  // A missing style draws nothing at all, not even its text or picture.
  if (m_event.type != EventType::Repaint || style.missing) return;
  const StyleState& state = pickState(style, isHover, isActive, on, hasKeyboardFocus);
  // The picture falls back separately from the text colour: a hover state that gives only a colour
  // keeps the normal picture and still uses its own colour.
  const std::string& background =
      !state.background.empty() ? state.background
                                : (on && !style.onNormal.background.empty() ? style.onNormal.background
                                                                            : style.normal.background);
  if (!background.empty()) drawBackground(m_impl->backgroundPicture(m_resources, background), style, rect);
  const Rect content = inset(rect, style.padding);
  if (image && image->width() > 0 && image->height() > 0) {
    // Picture content shrinks to fit, keeping its shape; it is never enlarged.
    const float iw = static_cast<float>(image->width()), ih = static_cast<float>(image->height());
    // A 200x100 picture in a 100x80 content box gets min(1, 0.5, 0.8) = 0.5 and is drawn at
    // 100x50.
    const float scale = std::min({1.0f, content.width / iw, content.height / ih});
    const Vec2 size{iw * scale, ih * scale};
    const Vec2 at = aligned(content, size, style.alignment);
    m_drawList.commands.emplace_back(
        QuadCommand{image, {at.x, at.y, size.x, size.y}, {0, 0, 1, 1}, fullTransform(), m_tint});
  }
  if (!text.empty()) drawText(style, content, text, times(state.textColor, m_tint));
}

void Gui::drawTexture(const Rect& rect, const Texture* texture, ScaleMode mode) {
  if (m_event.type != EventType::Repaint || !texture || texture->width() <= 0 || texture->height() <= 0) return;
  const float textureAspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  // A rectangle without height takes the texture's shape, which avoids a division by zero.
  const float rectAspect = rect.height > 0 ? rect.width / rect.height : textureAspect;
  Rect dest = rect;
  Rect uv{0, 0, 1, 1};
  // Fitting shrinks the destination: a 2:1 texture in a 100x100 rectangle becomes 100x50, moved 25
  // down. Cropping keeps the destination and narrows the source instead: the same texture shows
  // its middle half, uv.x 0.25 and width 0.5. Another mode stretches the texture over the
  // rectangle.
  if (mode == ScaleMode::ScaleToFit) {
    if (textureAspect > rectAspect) dest.height = rect.width / textureAspect;
    else dest.width = rect.height * textureAspect;
    dest.x += (rect.width - dest.width) * 0.5f;
    dest.y += (rect.height - dest.height) * 0.5f;
  } else if (mode == ScaleMode::ScaleAndCrop) {
    if (textureAspect > rectAspect) uv.width = rectAspect / textureAspect;
    else uv.height = textureAspect / rectAspect;
    uv.x = (1 - uv.width) * 0.5f;
    uv.y = (1 - uv.height) * 0.5f;
  }
  m_drawList.commands.emplace_back(QuadCommand{texture, dest, uv, fullTransform(), m_tint});
}

void Gui::drawPicture(const Rect& rect, std::string_view path, ScaleMode mode) {
  // drawTexture() checks the pass as well, but its argument would be evaluated first; testing here
  // spares the other passes the texture lookup.
  if (m_event.type == EventType::Repaint) drawTexture(rect, m_resources.texture(path), mode);
}

void Gui::label(const Rect& rect, const std::string& text, const Style& style) {
  drawStyle(style, rect, text, nullptr, false, false, false, false);
}

void Gui::box(const Rect& rect, const std::string& text, const Style& style) {
  drawStyle(style, rect, text, nullptr, false, false, false, false);
}

void Gui::recordButton(const Rect& rect, const Style& style, const std::string& caption, const Texture* image) {
  // The transform, clip and enabled state are copied now because later groups and calls change
  // them.
  if (m_event.type != EventType::Repaint) return;
  m_drawList.buttons.push_back({style.name, caption, image, rect, fullTransform(), m_impl->top().clip, live()});
}

// A click spans several passes: the press stores the id in m_hotControl, and the release returns
// true if the same id comes up with the pointer inside. The id must therefore stay the same from
// press to release.
bool Gui::doButton(const Key* key, const Rect& rect, const std::string& text, const Texture* image,
                   const Style& style) {
  const EventType type = m_event.type;
  // Only these passes need the id; the others skip hashing the key. A disabled button only draws.
  const bool pointerPass = type == EventType::MouseDown || type == EventType::MouseDrag || type == EventType::MouseUp;
  const bool on = live();
  if (type != EventType::Repaint && !(pointerPass && on)) return false;
  const std::string_view content = !text.empty() ? std::string_view(text)
                                   : image       ? std::string_view(image->path())
                                                 : std::string_view(style.name);
  // The default key follows the content and the rectangle, so a button whose caption or place
  // changes while held needs a key of its own.
  const int id = controlId(key ? *key : Key(content, rect));
  // The rectangle is tested in GUI units and the clip in screen pixels; a button scrolled out of
  // its view takes no press.
  const bool inside = rect.contains(m_event.mousePosition) && pointerInClip() && on;
  if (type == EventType::MouseDown) {
    // The first button called under the pointer takes the press; a later one overlapping it finds
    // m_hotControl set.
    if (inside && m_hotControl == 0) {
      m_hotControl = id;
      m_event.use();
    }
    return false;
  }
  if (type == EventType::MouseDrag) {
    if (m_hotControl == id) m_event.use();
    return false;
  }
  if (type == EventType::MouseUp) {
    if (m_hotControl != id) return false;
    // The capture ends even when the pointer has left the button, so dragging off before letting
    // go cancels the click.
    m_hotControl = 0;
    m_event.use();
    return inside;
  }
  recordButton(rect, style, text, image);
  // While one button is held, the others show no hover.
  drawStyle(style, rect, text, image, inside && (m_hotControl == 0 || m_hotControl == id), m_hotControl == id, false,
            false);
  return false;
}

bool Gui::button(const Rect& rect, const std::string& text, const Style& style) {
  return doButton(nullptr, rect, text, nullptr, style);
}

bool Gui::button(const Rect& rect, const Texture* image, const Style& style) {
  return doButton(nullptr, rect, std::string(), image, style);
}

bool Gui::button(const Key& key, const Rect& rect, const std::string& text, const Style& style) {
  return doButton(&key, rect, text, nullptr, style);
}

bool Gui::button(const Key& key, const Rect& rect, const Texture* image, const Style& style) {
  return doButton(&key, rect, std::string(), image, style);
}

}  // namespace lumora::gui
