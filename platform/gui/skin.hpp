// Styles of the style sheet (skin.json of the content pack). Format:
// { "font": "Fonts/Andika-Regular.ttf",
//   "styles": { "<name>": { "font": ..., "fontSize": 40, "alignment": "MiddleCenter",
//       "wordWrap": false, "padding": [l, r, t, b], "border": [l, r, t, b], "margin": [l, r, t, b],
//       "fixedWidth": 0, "fixedHeight": 0, "stretchWidth": false, "clipping": true,
//       "normal": { "background": "UI/...", "textColor": [r, g, b, a] },
//       "hover": {...}, "active": {...}, "focused": {...},
//       "onNormal": {...}, "onHover": {...}, "onActive": {...}, "onFocused": {...} } } }
// Missing keys take defaults; "button", "label" and "box" are the default styles.
#pragma once

#include <string>
#include <string_view>

#include "offset.hpp"
#include "../geometry.hpp"
#include "../resources.hpp"
#include "../string_hash.hpp"

namespace lumora::gui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct StyleState {
  std::string background;  // resource path, "" for none
  Color textColor{0, 0, 0, 1};
  // Given by the style sheet. A state that is not falls back to normal (or onNormal) when drawn,
  // so colours and pictures the app sets on the normal state show in every state.
  bool defined = false;
};

struct Style {
  std::string name;
  std::string font;        // pack path of the font file
  float fontSize = 0;      // GUI units; 0 means the skin's default size
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool clipping = false;
  Offset padding, border, margin;
  float fixedWidth = 0, fixedHeight = 0;
  bool stretchWidth = false, stretchHeight = false;
  StyleState normal, hover, active, focused, onNormal, onHover, onActive, onFocused;
  bool missing = false;  // the style sheet has no style of this name: drawn as nothing
};

class Skin {
 public:
  // Parses skin.json; false (with `error` set) when it is not valid.
  bool load(const std::string& json, std::string& error);
  // The named style; a missing name yields an empty style (drawn as nothing), never a crash.
  Style& style(std::string_view name);
  bool has(std::string_view name) const { return m_styles.contains(name); }
  Style& button() { return style("button"); }
  Style& label() { return style("label"); }
  Style& box() { return style("box"); }
  const std::string& font() const { return m_font; }
  float defaultFontSize() const { return m_defaultFontSize; }

 private:
  std::string m_font;
  float m_defaultFontSize = 32;
  StringMap<Style> m_styles;
  StringMap<Style> m_missing;  // stand-ins handed out for unknown names
};

}  // namespace lumora::gui
