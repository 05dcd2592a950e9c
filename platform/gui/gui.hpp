// The immediate-mode GUI: backend-free layout, hit tests and a draw list. Each GUI pass begins
// with an event (layout, repaint, or one pointer/key input); controls lay out, hit-test and, in a
// repaint, append draw commands. A renderer plays the draw list back.
//
// Passes. A frame with E input events runs 2E + 2 passes: a layout pass before each event's own
// pass, then a layout pass and the repaint. The same drawing code runs in every one of them, so a
// screen changes state only when a control returns a click (or in the frame tick), never as a
// side effect of drawing: code that counts, plays or moves something while it draws does so
// 2E + 2 times a frame.
//
// Control ids. A control is the same control in every pass and every frame because its id is a
// hash of its key and of the groups and scroll views it sits in, never of its place among the
// calls of the pass. So when a held button vanishes (a timed overlay closes, a film event changes
// the screen) the release lands on no one: another button can never inherit the press.
//   - Without a key, a control is keyed by what it shows (its caption, else its picture's path,
//     else its style's name) and its rectangle:
//         if (gui.button(rect, "Play", style)) hitPlay();
//         if (gui.button(rect, resources.texture("UI/common/home"), style)) hitHome();
//   - A control that moves, or changes what it shows, while it may be held takes an explicit key,
//     a name and, for controls drawn in a loop, an index. It keeps its press wherever it goes:
//         for (int i = 0; i < tileCount; ++i)
//           if (gui.button(gui::Key("tile", i), tileRect[i], tilePicture[i], style)) ...
//     A custom control (a tile dragged by hand) asks for its id the same way and builds on the
//     hot control: gui.controlId(gui::Key("tile", i)).
//   - Two controls with the same key in the same group are one control; give each its own.
//   - Groups, areas and scroll views are keyed the same way (by their rectangle, or explicitly
//     when they move), and their key is mixed into the ids of everything inside them.
//
// Coordinates: the app draws in GUI units; the drawing transform (matrix) maps them to screen
// pixels (origin top-left). Pointer positions reach the app already mapped back through the
// transform and made relative to the open group or scroll view.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "draw_list.hpp"
#include "key_hash.hpp"
#include "skin.hpp"
#include "../geometry.hpp"
#include "../resources.hpp"

namespace lumora::gui {

enum class EventType { Layout, Repaint, MouseDown, MouseUp, MouseDrag, MouseMove, ScrollWheel, KeyDown, KeyUp, Used };

struct Event {
  EventType type = EventType::Layout;
  Vec2 screenPosition;   // pointer in screen pixels, top-left origin (input events)
  Vec2 mousePosition;    // pointer in GUI units of the current transform and group (set by the GUI)
  // Pointer movement in screen pixels, or for ScrollWheel the wheel steps: positive y scrolls
  // toward the end of the content (the wheel turned toward the user).
  Vec2 delta;
  std::string key;       // key name for key events
  void use() { type = EventType::Used; }
};

// What makes a control the same control from one pass to the next (see "Control ids" above).
class Key {
 public:
  // The default key: what the control shows and where it is.
  constexpr Key(std::string_view content, const Rect& rect) : m_hash(key_hash::text(content, key_hash::kDefaultSeed)) {
    for (const float f : {rect.x, rect.y, rect.width, rect.height}) m_hash = key_hash::mix(m_hash, std::bit_cast<std::uint32_t>(f));
  }
  // An explicit key for a control that moves: a name and, in a loop, an index.
  constexpr explicit Key(std::string_view name, int index = 0)
      : m_hash(key_hash::mix(key_hash::text(name, key_hash::kExplicitSeed), static_cast<std::uint32_t>(index))) {}
  constexpr std::uint32_t hash() const { return m_hash; }

 private:
  std::uint32_t m_hash;
};

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// Text measuring, done with the same font engine in every backend so layout equals the screen.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Size in GUI units of one line of `text` at `size` GUI units.
  virtual Vec2 measure(const std::string& font, float size, const std::string& text) = 0;
  virtual float lineHeight(const std::string& font, float size) = 0;
  // Opens the font now rather than at its first text, so a font the pack lacks is said at once.
  virtual void preload(const std::string& font) = 0;
};

class Layout;

class Gui {
 public:
  Gui(Resources& resources, TextMeasure& text);
  ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  // --- host side ---
  void setScreenSize(Vec2 pixels) { m_screen = pixels; }
  Vec2 screenSize() const { return m_screen; }
  void beginPass(const Event& event);  // resets the transform, tint, clip and id stack
  void endPass();
  DrawList& drawList() { return m_drawList; }  // filled by the repaint pass of the frame

  // --- read by the app ---
  Event& current() { return m_event; }
  void setSkin(Skin* skin) { m_skin = skin; }
  void preloadFont(const std::string& font) { m_text.preload(font); }
  Skin* skin() const { return m_skin; }
  Color color() const { return m_tint; }  // tint applied to pictures and text
  void setColor(Color tint) { m_tint = tint; }
  const Matrix& matrix() const { return m_matrix; }
  void setMatrix(const Matrix& m);  // the pointer position follows at once
  // Rotates what follows by angleDegrees about `pivot` given in screen pixels.
  void rotateAroundPivot(float angleDegrees, Vec2 pivot);

  // While false, buttons are drawn but take no press and report no click; the press goes on to
  // the controls after them. Every pass starts enabled.
  void setEnabled(bool on) { m_enabled = on; }
  bool enabled() const { return m_enabled; }

  // --- modal layer ---
  // A popup or overlay draws between beginModal and endModal. While one is up it takes every press
  // on the screen: controls outside it are drawn but take no press and report no click, whatever
  // order they were drawn in. The overlay up is the last one begun in the previous pass (each
  // event's pass follows a layout pass), so the one drawn on top wins, and one that a click opens
  // or closes takes effect from the next pass.
  // Overlays are named by their key alone, wherever they are drawn.
  void beginModal(const Key& overlay);
  void endModal();
  bool modalUp() const { return m_modalUp != 0; }
  // A stated exception of the layer: what is drawn between these answers while the named overlay
  // is up (and no other lies over it), although it lies outside it.
  void beginModalException(const Key& overlay);
  void endModalException();
  // Whether a control drawn now may take a press: the enabled switch is on and no overlay that is
  // up lies over it. Custom controls ask this before they take a press.
  bool live() const;

  // The control that holds the pointer (it took the press), 0 for none. A release ends the capture.
  int hotControl() const { return m_hotControl; }
  void setHotControl(int id) { m_hotControl = id; }
  // The id of the control with this key in the open group or scroll view; never 0.
  int controlId(const Key& key);

  // --- immediate controls ---
  void drawTexture(const Rect& rect, const Texture* texture, ScaleMode mode = ScaleMode::StretchToFill);
  // The picture of the resources at `path`, looked up only in the pass that draws it.
  void drawPicture(const Rect& rect, std::string_view path, ScaleMode mode = ScaleMode::StretchToFill);
  void label(const Rect& rect, const std::string& text, const Style& style);
  void box(const Rect& rect, const std::string& text, const Style& style);
  // Standard button: press when inside and nothing hot (event used), click on release while hot and inside.
  bool button(const Rect& rect, const std::string& text, const Style& style);
  bool button(const Rect& rect, const Texture* image, const Style& style);
  bool button(const Key& key, const Rect& rect, const std::string& text, const Style& style);
  bool button(const Key& key, const Rect& rect, const Texture* image, const Style& style);
  // Notes a button in the repaint pass's draw list (DrawList::buttons) with the enabled switch as
  // it is now. The standard buttons note themselves; a custom button calls it in every pass.
  void recordButton(const Rect& rect, const Style& style, const std::string& caption, const Texture* image = nullptr);
  // Draws a style's background and content in the given state (repaint events only).
  void drawStyle(const Style& style, const Rect& rect, const std::string& text, const Texture* image,
                 bool isHover, bool isActive, bool on, bool hasKeyboardFocus);

  // --- automatic layout ---
  void beginArea(const Rect& rect);
  void beginArea(const Key& key, const Rect& rect);
  void endArea();
  void beginHorizontal();
  void endHorizontal();
  void beginVertical();
  void endVertical();
  void space(float units);
  void flexibleSpace();
  bool layoutButton(const std::string& text, const Style& style);
  bool layoutButton(const Key& key, const std::string& text, const Style& style);
  void layoutLabel(const std::string& text, const Style& style);
  // The rectangle of the last laid-out control; (0, 0, 1, 1) during the layout pass.
  Rect lastRect() const;

  // One row of an area laid out ahead of the passes, as the automatic layout lays out an area
  // holding that row: for state that must know where controls go before anything is drawn (drop
  // targets, tap targets), so that drawing only reads it. The controls' rectangles, in order,
  // relative to the area.
  struct RowItem {
    enum class Kind { Space, Flexible, Control };
    Kind kind = Kind::Flexible;
    float units = 0;               // a space's width
    const Style* style = nullptr;  // a control's style and text
    std::string text;
    static RowItem space(float units) { return {Kind::Space, units, nullptr, {}}; }
    static RowItem flexible() { return {}; }
    static RowItem control(const Style& style, std::string text) { return {Kind::Control, 0, &style, std::move(text)}; }
  };
  std::vector<Rect> layOutRow(Vec2 areaSize, const std::vector<RowItem>& items);

  // --- groups and scroll views ---
  void beginGroup(const Rect& rect);  // clips and makes positions relative to rect
  void beginGroup(const Key& key, const Rect& rect);
  void endGroup();
  // Returns the (clamped) scroll position; wheel and drag scroll it on desktop.
  Vec2 beginScrollView(const Rect& position, Vec2 scrollPosition, const Rect& viewRect);
  Vec2 beginScrollView(const Key& key, const Rect& position, Vec2 scrollPosition, const Rect& viewRect);
  void endScrollView();

  // The size in GUI units that `text` needs in `style` (padding included).
  Vec2 calcSize(const Style& style, const std::string& text);
  // The style's font size, or the largest smaller one at which `text` (padding included) is no
  // wider than `width`: a text that would not fit is drawn smaller rather than cut.
  float fittingFontSize(const Style& style, const std::string& text, float width);

 private:
  struct Impl;
  Resources& m_resources;
  TextMeasure& m_text;
  Vec2 m_screen{2048, 1536};
  Event m_event;
  Skin* m_skin = nullptr;
  Color m_tint;
  Matrix m_matrix;
  bool m_enabled = true;
  std::vector<std::uint32_t> m_openModals;  // the modal blocks open now, innermost last
  std::uint32_t m_lastModal = 0;            // the last modal begun in this pass
  std::uint32_t m_modalUp = 0;              // the overlay up in this pass: the last begun in the previous one
  std::vector<std::uint32_t> m_modalExceptions;  // the overlays whose exceptions are open now
  int m_hotControl = 0;
  DrawList m_drawList;
  // Layout, id stack, clip stack and scroll state live in the implementation files.
  std::unique_ptr<Impl> m_impl;

  void updatePointer();
  bool pointerInClip() const;
  Matrix fullTransform() const;  // the matrix after the open groups' offsets
  void pushGroup(const Rect& clipRect, Vec2 childOrigin, int id);
  Rect layoutRect(const Style& style, const std::string& text);
  Rect layoutRectIn(Layout& layout, const Style& style, const std::string& text);
  const std::string& fontOf(const Style& style) const;
  float fontSizeOf(const Style& style) const;
  std::vector<std::string> wrapLines(const std::string& font, float size, const std::string& text, float width);
  float wrappedHeight(const std::string& font, float size, const Offset& padding, const std::string& text,
                      float width);
  void drawText(const Style& style, const Rect& content, const std::string& text, Color color);
  void drawBackground(const Texture* texture, const Style& style, const Rect& rect);
  bool doButton(const Key* key, const Rect& rect, const std::string& text, const Texture* image, const Style& style);
};

}  // namespace lumora::gui
