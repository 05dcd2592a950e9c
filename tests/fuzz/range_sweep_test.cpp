// Every field the control mode can set, on every screen and overlay, set to the values that
// break programs (each end of its range and one past it, the ends of int, huge and tiny floats,
// empty and doubled tables, other screen names), each followed by a frame and a tap: `set` either
// refuses the value or the app runs on with it. The sanitizer build runs this too, so an index
// out of its table shows here as a report, not later as a crash on a child's tablet.
#include <gtest/gtest.h>

#include <climits>
#include <iostream>

#include "app/ui.hpp"
#include "tests/fuzz/fuzz_entries.hpp"

namespace lumora::fuzz {
namespace {

using nlohmann::json;

// `current` with every number in it replaced by `number`.
json withNumbers(const json& current, const json& number) {
  if (current.is_number()) return number;
  if (!current.is_array() && !current.is_object()) return current;
  json out = current;
  for (auto& element : out) element = withNumbers(element, number);
  return out;
}

bool hasNumbers(const json& value) {
  if (value.is_number()) return true;
  if (value.is_array() || value.is_object())
    for (const auto& element : value)
      if (hasNumbers(element)) return true;
  return false;
}

std::vector<json> breakingValues(const json& current, const std::optional<Bounds>& bounds) {
  std::vector<json> values;
  if (hasNumbers(current)) {
    std::vector<json> numbers = {INT_MIN, INT_MAX, -1, 0, 99, -1e30, 1e30, 3.0e38, 1e-30, 0.5};
    if (bounds)
      for (const double n : {bounds->low - 1, bounds->low, bounds->high, bounds->high + 1}) numbers.push_back(n);
    for (const json& n : numbers) {
      values.push_back(withNumbers(current, n));
      // Whole numbers go in as integers too, which int fields take.
      if (n.is_number_float() && std::abs(n.get<double>()) < 1e9 && n.get<double>() == static_cast<long>(n.get<double>()))
        values.push_back(withNumbers(current, static_cast<long>(n.get<double>())));
    }
  }
  if (current.is_boolean()) values.push_back(!current.get<bool>());
  if (current.is_string())
    for (const char* text : {"", "Home", "gamescene", "roadBlockscreen", "Options", "About", "Level_ScrollChooser",
                             "LevelSelect", "no such screen", "../../etc/passwd"})
      values.push_back(text);
  if (current.is_string()) values.push_back(std::string(300, 'w'));
  if (current.is_array()) {
    values.push_back(json::array());
    json doubled = current;
    for (const auto& element : current) doubled.push_back(element);
    values.push_back(doubled);
  }
  if (current.is_object()) {
    values.push_back(json::object());
    if (!current.empty()) {
      json fewer = current;
      fewer.erase(fewer.begin());
      values.push_back(fewer);
    }
  }
  return values;
}

json answer(ControlApp& app, const std::string& line) {
  bool finished = false;
  json result = app.handle(line, finished);
  EXPECT_TRUE(result.is_object() && result.contains("ok") && result["ok"].is_boolean()) << line;
  return result;
}

TEST(RangeSweep, NoValueOfAnyFieldCrashesTheNextFrameOnAnyScreen) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> screens = {
      {"home", {}},
      {"scene page", {"call hitPlay"}},
      {"spelling activity", {"call hitPlay", "set gamescene_activity true"}},
      {"options", {"set currentScreenName \"Options\""}},
      {"about", {"set currentScreenName \"About\"", "set keyboard_enable true"}},
      {"level end", {"set currentScreenName \"roadBlockscreen\""}},
      {"overlays", {"call hitPlay", "set scene_menu true", "set level_selection_popup true", "set playmore true",
                    "set popupEnable true", "set resetPopup true", "set roadBlockscreen true", "set parentgate_no 3"}},
  };
  long accepted = 0, refused = 0;
  for (const auto& [screen, setUp] : screens) {
    SCOPED_TRACE(screen);
    ControlApp app;
    for (const std::string& line : setUp) ASSERT_EQ(answer(app, line)["ok"], true) << line;
    answer(app, "frames 2");
    for (const auto& [name, row] : UiRegistry::instance().fields()) {
      if (!row.set) continue;  // supplied by the platform
      const json original = answer(app, "state")["state"][name];
      for (const json& value : breakingValues(original, row.bounds)) {
        const std::string line = "set " + name + " " + value.dump();
        const json set = answer(app, line);
        const bool outside = row.bounds && hasNumbers(value) &&
                             (value == withNumbers(original, row.bounds->low - 1) ||
                              value == withNumbers(original, row.bounds->high + 1));
        if (outside) {
          EXPECT_EQ(set["ok"], false) << line << " is outside the field's range";
        }
        (set["ok"] == true ? accepted : refused)++;
        answer(app, "frames 1");
      }
      answer(app, "tap 160 120");
      answer(app, "set " + name + " " + original.dump());
      answer(app, "frames 1");
    }
    EXPECT_EQ(answer(app, "state")["ok"], true) << "the app still answers";
  }
  std::cout << accepted << " values accepted and " << refused << " refused, each followed by a frame\n";
}

}  // namespace
}  // namespace lumora::fuzz
