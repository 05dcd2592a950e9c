// Finding what the last frame drew in a control session's state (its "_gui": pictures, texts and
// buttons with their boxes), to tap it where it shows as a grown-up would.
//
//   tapOn(app, lastDrawn(app.state(), "pictures", "path", "UI/keyboard/key_lwr_a"), "the a key");
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/lumora_process.hpp"

namespace lumora::e2e {

// A box of state's _gui, [x, y, width, height].
struct DrawnBox {
  double x, y, width, height;
  explicit DrawnBox(const nlohmann::json& b)
      : x(b[0].get<double>()), y(b[1].get<double>()), width(b[2].get<double>()), height(b[3].get<double>()) {}
  bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  double middleX() const { return x + width / 2; }
  double middleY() const { return y + height / 2; }
};

// The middle of the part of an item that shows, in screen pixels; null when none of it does.
inline nlohmann::json visibleMiddle(const nlohmann::json& item) {
  const nlohmann::json& box = item["visible"];
  if (!box.is_array() || box[2].get<double>() <= 0 || box[3].get<double>() <= 0) return nullptr;
  return nlohmann::json::array(
      {box[0].get<double>() + box[2].get<double>() / 2, box[1].get<double>() + box[3].get<double>() / 2});
}

// Every item of `list` ("pictures", "texts" or "buttons") whose `key` is `value` and that
// shows, in drawing order.
inline std::vector<nlohmann::json> allDrawn(const nlohmann::json& state, const std::string& list, const std::string& key,
                                            const std::string& value) {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& item : state["_gui"][list])
    if (item[key] == value && !visibleMiddle(item).is_null()) found.push_back(item);
  return found;
}

// The top-most (last drawn) of them; null when there is none.
inline nlohmann::json lastDrawn(const nlohmann::json& state, const std::string& list, const std::string& key,
                                const std::string& value) {
  std::vector<nlohmann::json> found = allDrawn(state, list, key, value);
  return found.empty() ? nlohmann::json() : found.back();
}

// Every line of text the frame drew, joined by blanks: a wrapped text reads as one again.
inline std::string textsDrawn(const nlohmann::json& state) {
  std::string all;
  for (const nlohmann::json& text : state["_gui"]["texts"]) all += (all.empty() ? "" : " ") + text["text"].get<std::string>();
  return all;
}

// Taps the middle of what shows of `item`; a failure naming `what` when nothing of it shows.
inline void tapOn(ControlProcess& app, const nlohmann::json& item, const std::string& what) {
  const nlohmann::json at = item.is_null() ? nlohmann::json() : visibleMiddle(item);
  if (at.is_null()) {
    ADD_FAILURE() << what << " is not drawn";
    return;
  }
  app.ok("tap " + std::to_string(at[0].get<double>()) + " " + std::to_string(at[1].get<double>()));
}

}  // namespace lumora::e2e
