// What a grown-up does at the parent gate: read the number from the question's words and tap its
// digits on the keypad where the keys are drawn.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "../app/ui_harness.hpp"
#include "tests/support/spoken_numbers.hpp"

namespace lumora::testing {

// The four digits of the gate's question, read from its words.
inline std::array<int, 4> digitsOfQuestion(const std::string& question) {
  const int n = numberInWords(question);
  return {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
}

// The keypad row of a digit: 1 to 5, then delete, then 6 to 9 and 0.
inline int keypadRow(int digit) { return digit == 0 ? 10 : digit <= 5 ? digit - 1 : digit; }
inline constexpr int kDeleteKey = 5;

// A pack with every interface picture, so that taps can find the keys where they are drawn.
inline HarnessOptions gatePack() { return HarnessOptions().withInterfacePictures(); }

inline const char* kKeyNames[] = {"1", "2", "3", "4", "5", "delete", "6", "7", "8", "9", "0"};
inline void tapKey(UiHarness& h, int row) { h.tapPicture(std::string("UI/parentgate/") + kKeyNames[row]); }

// The last-drawn button of a style (the gate is drawn last, so its close button is found first).
inline Vec2 buttonOfStyle(const UiHarness& h, const std::string& style) {
  const gui::DrawnView view = h.drawn();
  for (auto it = view.buttons.rbegin(); it != view.buttons.rend(); ++it)
    if (it->style == style) return gui::middleOf(it->visible);
  throw std::runtime_error("no " + style + " button drawn");
}
inline void closeTheGate(UiHarness& h) { h.tap(buttonOfStyle(h, "close")); }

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
