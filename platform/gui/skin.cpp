// Reads the style sheet (skin.json). The whole sheet is checked before it replaces the current
// one, so a bad file leaves the previous styles in place and says which style and key are wrong.
#include "skin.hpp"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "checked_json.hpp"

namespace lumora::gui {

namespace {

using nlohmann::json;
using namespace checked_json;

// Takes exactly four numbers in the order left, right, top, bottom, which is also the member order
// of Offset, so the braces fill it directly. An error in one number is reported under the path of
// the whole list.
Offset offset(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 4) fail(where, "expected [left, right, top, bottom]");
  return {number(value[0], where), number(value[1], where), number(value[2], where), number(value[3], where)};
}

// Alpha starts at 1 and a fourth number replaces it, so [1, 0, 0] gives the opaque colour 1, 0, 0,
// 1.
Color color(const json& value, const std::string& where) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) fail(where, "expected [r, g, b] or [r, g, b, a]");
  Color c{number(value[0], where), number(value[1], where), number(value[2], where), 1};
  if (value.size() == 4) c.a = number(value[3], where);
  return c;
}

// Compares names exactly, letter case included, so "middlecenter" is refused. There is no value to
// return after the loop: the function relies on fail throwing.
TextAnchor anchor(const json& value, const std::string& where) {
  static const std::array<std::pair<const char*, TextAnchor>, 9> names{{
      {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}}};
  const std::string name = text(value, where);
  for (const auto& [key, a] : names)
    if (name == key) return a;
  fail(where, "unknown alignment \"" + name + "\"");
}

// A state named in the sheet counts as defined even when its object is empty. So "hover": {} no
// longer falls back to normal: it has no background and the default black text.
StyleState state(const json& value, const std::string& where) {
  if (!value.is_object()) fail(where, "expected an object");
  StyleState s;
  s.defined = true;
  for (const auto& [key, item] : value.items()) {
    const std::string at = where + "." + key;
    if (key == "background") s.background = text(item, at);
    else if (key == "textColor") s.textColor = color(item, at);
    else fail(at, "unknown key");
  }
  return s;
}

// Tries each key first as a plain property, then as one of the eight states; a key that is neither
// fails with its full path, such as styles.button.colour.
Style parseStyle(const std::string& name, const json& value) {
  const std::string where = "styles." + name;
  if (!value.is_object()) fail(where, "expected an object");
  Style s;
  s.name = name;
  // Normal is what the other states fall back to, so it counts as given even when the sheet leaves
  // it out.
  s.normal.defined = true;
  // Pointers to members let one loop fill whichever state the key names.
  const std::pair<const char*, StyleState Style::*> states[] = {
      {"normal", &Style::normal},     {"hover", &Style::hover},       {"active", &Style::active},
      {"focused", &Style::focused},   {"onNormal", &Style::onNormal}, {"onHover", &Style::onHover},
      {"onActive", &Style::onActive}, {"onFocused", &Style::onFocused}};
  for (const auto& [key, item] : value.items()) {
    const std::string at = where + "." + key;
    bool known = true;
    if (key == "font") s.font = text(item, at);
    else if (key == "fontSize") s.fontSize = number(item, at);
    else if (key == "alignment") s.alignment = anchor(item, at);
    else if (key == "wordWrap") s.wordWrap = boolean(item, at);
    else if (key == "clipping") s.clipping = boolean(item, at);
    else if (key == "padding") s.padding = offset(item, at);
    else if (key == "border") s.border = offset(item, at);
    else if (key == "margin") s.margin = offset(item, at);
    else if (key == "fixedWidth") s.fixedWidth = number(item, at);
    else if (key == "fixedHeight") s.fixedHeight = number(item, at);
    else if (key == "stretchWidth") s.stretchWidth = boolean(item, at);
    else if (key == "stretchHeight") s.stretchHeight = boolean(item, at);
    else known = false;
    if (known) continue;
    bool isState = false;
    for (const auto& [stateName, member] : states)
      if (key == stateName) {
        s.*member = state(item, at);
        isState = true;
      }
    if (!isState) fail(at, "unknown key");
  }
  return s;
}

// The three styles every sheet has, in the looks a plain sheet gives them.
StringMap<Style> defaultStyles() {
  StringMap<Style> styles;
  Style button;
  button.name = "button";
  button.alignment = TextAnchor::MiddleCenter;
  button.normal.defined = true;
  Style label;
  label.name = "label";
  label.wordWrap = true;
  label.normal.defined = true;
  Style box;
  box.name = "box";
  box.alignment = TextAnchor::UpperCenter;
  box.normal.defined = true;
  styles["button"] = button;
  styles["label"] = label;
  styles["box"] = box;
  return styles;
}

}  // namespace

// Collects font, size and styles in locals and moves them into the members after the last key has
// passed. Every failure is thrown before that point and turned into the error text here.
bool Skin::load(const std::string& source, std::string& error) {
  try {
    const json root = json::parse(source);
    if (!root.is_object()) fail("skin", "expected an object at the top");
    std::string font;
    float fontSize = 32;
    // The sheet's styles go on top of the defaults, so "button" is in every loaded skin; style()
    // relies on that to tell whether a sheet was loaded.
    StringMap<Style> styles = defaultStyles();
    for (const auto& [key, item] : root.items()) {
      if (key == "font") {
        font = text(item, key);
      } else if (key == "fontSize") {
        fontSize = number(item, key);
        // A style's own size of 0 means this default, so the default itself has to be a real size.
        if (fontSize <= 0) fail(key, "must be above 0");
      } else if (key == "styles") {
        if (!item.is_object()) fail(key, "expected an object of styles");
        // Replaces the whole entry instead of merging: a sheet whose "label" gives only a font
        // loses the default label's word wrap.
        for (const auto& [name, value] : item.items()) styles[name] = parseStyle(name, value);
      } else {
        fail(key, "unknown key");
      }
    }
    m_font = std::move(font);
    m_defaultFontSize = fontSize;
    m_styles = std::move(styles);
    // A name unknown to the old sheet may exist in the new one. References that style() handed out
    // earlier do not survive a successful load.
    m_missing.clear();
    return true;
  } catch (const json::exception& e) {
    error = "not valid JSON: " + errorText(e);
  } catch (const FileError& e) {
    error = e.message;
  }
  return false;
}

Style& Skin::style(std::string_view name) {
  if (auto it = m_styles.find(name); it != m_styles.end()) return it->second;
  if (!m_styles.contains("button")) m_styles = defaultStyles();  // a sheet never loaded still has its defaults
  if (auto it = m_styles.find(name); it != m_styles.end()) return it->second;
  if (auto it = m_missing.find(name); it != m_missing.end()) return it->second;
  // Kept apart from m_styles so that has() goes on answering false for this name.
  Style& standIn = m_missing[std::string(name)];
  standIn.name = name;
  standIn.missing = true;
  return standIn;
}

}  // namespace lumora::gui
