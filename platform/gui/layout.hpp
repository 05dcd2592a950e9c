// Automatic layout of the GUI. The layout pass records the tree of areas, rows, columns,
// spaces and controls and, when an area closes, gives every entry its rectangle; the passes that
// follow in the frame replay the same calls in the same order and read those rectangles back.
// Rectangles are relative to the enclosing area (areas are groups).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "skin.hpp"
#include "../geometry.hpp"

namespace lumora::gui {

class Layout {
 public:
  // Height of a word-wrapped control given its laid-out width.
  using WrapHeight = std::function<float(const std::string& font, float size, const Offset& padding,
                                         const std::string& text, float width)>;

  struct Control {
    Vec2 size;                    // preferred size, padding included
    bool stretchWidth = false, stretchHeight = false;
    Offset margin;
    bool wraps = false;           // the height follows the laid-out width
    std::string font, text;       // for wrapping
    float fontSize = 0;
    Offset padding;
  };

  // The layout pass starts a new recording; other passes start replaying the last one.
  void beginPass(bool recording, WrapHeight wrapHeight);
  // Closes whatever the app left open and lays out the top level (end of the layout pass).
  void endPass(Vec2 rootSize);

  // Each returns the entry's rectangle: the placeholder (0, 0, 1, 1) while recording.
  Rect beginArea(Vec2 size);
  void endArea();
  Rect beginGroup(bool vertical);
  void endGroup();
  Rect control(const Control& control);
  Rect space(float units);
  Rect flexibleSpace();

  Rect lastRect() const { return m_last; }
  bool recording() const { return m_recording; }

  static constexpr Rect placeholder{0, 0, 1, 1};

 private:
  enum class Kind { Control, Space, Flexible, Row, Column };
  struct Entry {
    Kind kind = Kind::Control;
    Vec2 size;                     // preferred size (after measuring, for groups)
    float stretchW = 0, stretchH = 0;
    Offset margin;
    int wrap = -1;                 // index into m_wraps
    int root = -1;                 // index into m_roots for areas and the implicit top level
    bool implicit = false;         // the top-level column of controls outside any area
    std::vector<int> children;
    Rect rect;
  };
  struct Wrap {
    std::string font, text;
    float size = 0;
    Offset padding;
  };

  int add(Entry entry);  // records an entry into the open group
  Rect replay(Kind kind);
  bool isGroup(Kind kind) const { return kind == Kind::Row || kind == Kind::Column; }
  void layoutRoot(int root, Vec2 size);
  // Layout runs one axis at a time: sizes bottom-up, then placement top-down.
  enum class Axis { X, Y };
  void measure(int index, Axis axis);
  void place(int index, Axis axis, float start, float extent);
  static Kind stackKind(Axis axis);  // the group that lines its children up along the axis
  static float& stretch(Entry& e, Axis axis);
  static float& along(Vec2& v, Axis axis);
  static float& startOf(Rect& r, Axis axis);
  static float& extentOf(Rect& r, Axis axis);
  static float leading(const Offset& m, Axis axis);
  static float trailing(const Offset& m, Axis axis);

  bool m_recording = true;
  bool m_inSync = true;          // replay matched the recording so far
  WrapHeight m_wrapHeight;
  std::vector<Entry> m_entries;  // in call order
  std::vector<Wrap> m_wraps;
  std::vector<int> m_open;       // open groups (entry indices), innermost last
  struct Root {
    int entry = -1;
    Vec2 size;                   // the implicit top level takes the screen at the end of the pass
    bool laidOut = false;
  };
  int addRoot(bool implicit, Vec2 size);
  std::vector<Root> m_roots;     // the implicit top-level column and the areas
  std::size_t m_cursor = 0;      // next entry to replay
  Rect m_last = placeholder;
};

}  // namespace lumora::gui
