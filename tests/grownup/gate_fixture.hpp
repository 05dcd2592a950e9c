// What a grown-up does at the parent gate: read the number from the question's words and tap its
// digits on the keypad where the keys are drawn.
#pragma once

#include <array>
#include <cctype>
#include <map>
#include <sstream>
#include <string>

#include "../app/ui_harness.hpp"

namespace lumora::testing {

// The four digits of a question such as "Two thousand three hundred and forty five", read word by
// word as a person would.
inline std::array<int, 4> digitsOfQuestion(const std::string& question) {
  static const std::map<std::string, int> kValues = {
      {"zero", 0},      {"one", 1},        {"two", 2},       {"three", 3},     {"four", 4},
      {"five", 5},      {"six", 6},        {"seven", 7},     {"eight", 8},     {"nine", 9},
      {"ten", 10},      {"eleven", 11},    {"twelve", 12},   {"thirteen", 13}, {"fourteen", 14},
      {"fifteen", 15},  {"sixteen", 16},   {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19},
      {"twenty", 20},   {"thirty", 30},    {"forty", 40},    {"fifty", 50},    {"sixty", 60},
      {"seventy", 70},  {"eighty", 80},    {"ninety", 90}};
  int total = 0, part = 0;
  std::istringstream words(question);
  for (std::string word; words >> word;) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "thousand") {
      total += part * 1000;
      part = 0;
    } else if (word == "hundred") {
      part *= 100;
    } else if (word != "and") {
      part += kValues.at(word);
    }
  }
  total += part;
  return {total / 1000, total / 100 % 10, total / 10 % 10, total % 10};
}

// The keypad row of a digit: 1 to 5, then delete, then 6 to 9 and 0.
inline int keypadRow(int digit) { return digit == 0 ? 10 : digit <= 5 ? digit - 1 : digit; }
inline constexpr int kDeleteKey = 5;

// The middle of a key on a 4:3 screen, where canvas units are screen pixels.
inline Vec2 keyCentre(int row) {
  if (row <= 5) return {302.0f + 249.0f * static_cast<float>(row) + 90, 920 + 90};
  return {425.0f + 249.0f * static_cast<float>(row - 6) + 90, 1104 + 90};
}

inline void tapAt(UiHarness& h, Vec2 at) {
  h.down(at);
  h.up(at);
}

inline void tapKey(UiHarness& h, int row) { tapAt(h, keyCentre(row)); }

inline void typeDigits(UiHarness& h, const std::array<int, 4>& digits) {
  for (int d : digits) tapKey(h, keypadRow(d));
}

inline void answerTheGate(UiHarness& h) {
  typeDigits(h, digitsOfQuestion(h.state()["parentgate_questionlabel"].get<std::string>()));
}

// The same digits with the last one changed.
inline std::array<int, 4> wrongDigits(const std::string& question) {
  std::array<int, 4> digits = digitsOfQuestion(question);
  digits[3] = (digits[3] + 1) % 10;
  return digits;
}

inline void openGate(UiHarness& h, int purpose) {
  h.set("parentgate_no", purpose);
  h.call("parentgate_quest");
  h.frame();
}

}  // namespace lumora::testing
