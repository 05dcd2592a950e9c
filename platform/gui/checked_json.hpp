// Reading a pack's JSON files (style sheet, scene setup) with every value checked: a value of the
// wrong kind throws a FileError that names where it is ("styles.button.fontSize: expected a
// number"), so the loader can refuse the whole file with one clear line.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace lumora::checked_json {

struct FileError {
  std::string message;
};

[[noreturn]] inline void fail(const std::string& where, const std::string& what) {
  throw FileError{where + ": " + what};
}

// A JSON library error without its "[json.exception.parse_error.101] " tag; a parse error then
// reads "parse error at line 3, column 7: ...".
inline std::string errorText(const nlohmann::json::exception& e) {
  std::string text = e.what();
  if (!text.empty() && text.front() == '[')
    if (const auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
  return text;
}

// A number that a float holds: 1e39 would become infinity, and every layout it reached NaN.
inline float number(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) fail(where, "expected a number");
  const double wide = value.get<double>();
  if (!(std::fabs(wide) <= static_cast<double>(std::numeric_limits<float>::max())))
    fail(where, "number " + value.dump() + " is out of range");
  return static_cast<float>(wide);
}

// A whole number that an int holds: 4294967297 is not quietly 1.
inline int integer(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number_integer()) fail(where, "expected a whole number");
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) fail(where, "whole number " + value.dump() + " is out of range");
  return static_cast<int>(value.get<std::int64_t>());
}

inline bool boolean(const nlohmann::json& value, const std::string& where) {
  if (!value.is_boolean()) fail(where, "expected true or false");
  return value.get<bool>();
}

inline std::string text(const nlohmann::json& value, const std::string& where) {
  if (!value.is_string()) fail(where, "expected a text");
  return value.get<std::string>();
}

}  // namespace lumora::checked_json
