// Reads a number written out in English words ("Two thousand three hundred and forty five") as a
// person would, word by word: for tests that answer the parent gate from its question alone.
#pragma once

#include <cctype>
#include <map>
#include <sstream>
#include <string>

namespace lumora::testing {

inline int numberInWords(const std::string& text) {
  static const std::map<std::string, int> kValues = {
      {"zero", 0},      {"one", 1},        {"two", 2},        {"three", 3},     {"four", 4},
      {"five", 5},      {"six", 6},        {"seven", 7},      {"eight", 8},     {"nine", 9},
      {"ten", 10},      {"eleven", 11},    {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14},
      {"fifteen", 15},  {"sixteen", 16},   {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19},
      {"twenty", 20},   {"thirty", 30},    {"forty", 40},     {"fifty", 50},    {"sixty", 60},
      {"seventy", 70},  {"eighty", 80},    {"ninety", 90}};
  int total = 0, part = 0;
  std::istringstream words(text);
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
  return total + part;
}

}  // namespace lumora::testing
