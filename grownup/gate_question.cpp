/*
 * Builds the question from four digit words, comparing them as strings and never turning them into
 * numbers. gateQuestionText composes the hundreds and the last two digits separately, taking tens
 * and teens from one table, then drops what a round number leaves over. The words keep their
 * capitals until the lookups are done; only the finished pieces are lowered.
 */
#include "grownup/gate_question.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace lumora {

namespace {

struct NumberWords {
  std::string_view unit, tens, teen;
};
// The unit words are spelt as the keypad's number words, and looked up by them.
constexpr std::array<NumberWords, 10> kNumberWords{{{"One", "ten", "eleven"},
                                                    {"Two", "twenty", "twelve"},
                                                    {"Three", "thirty", "thirteen"},
                                                    {"Four", "forty", "fourteen"},
                                                    {"Five", "fifty", "fifteen"},
                                                    {"Six", "sixty", "sixteen"},
                                                    {"Seven", "seventy", "seventeen"},
                                                    {"Eight", "eighty", "eighteen"},
                                                    {"Nine", "ninety", "nineteen"},
                                                    {"Zero", "", ""}}};

// The match is exact, capital included; an unknown word gives an empty string, as "Zero" does.
std::string tensOf(std::string_view unit) {
  for (const NumberWords& row : kNumberWords)
    if (row.unit == unit) return std::string(row.tens);
  return {};
}

std::string teenOf(std::string_view unit) {
  for (const NumberWords& row : kNumberWords)
    if (row.unit == unit) return std::string(row.teen);
  return {};
}

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string gateQuestionText(std::string_view thousands, std::string_view hundreds, std::string_view tens,
                             std::string_view units) {
  std::string h = hundreds == "Zero" ? "and " : std::string(hundreds) + " hundred and ";
  std::string t, u;
  // Zero units are tested first so that 10 gets "ten" from tensOf; teenOf has no word for it.
  if (units == "Zero") {
    t = tensOf(tens);
  } else if (tens == "Zero") {
    u = units;
  } else if (tens == "One") {
    t = teenOf(units);
  } else {
    t = tensOf(tens);
    u = " " + std::string(units);
  }
  // Nothing follows the hundreds here, so the "and" goes: 2300 ends in "three hundred".
  if (tens == "Zero" && units == "Zero") h = std::string(hundreds) + " hundred";
  // Must come after the line above, which for 2000 has just set h to "Zero hundred".
  if (hundreds == "Zero" && tens == "Zero" && units == "Zero") h.clear();
  return std::string(thousands) + " thousand " + lower(h) + lower(t) + lower(u);
}

}  // namespace lumora
