// Reading a pack's JSON files (style sheet, scene setup) with every value checked: a value of the
// wrong kind throws a FileError that names where it is ("styles.button.fontSize: expected a
// number"), so the loader can refuse the whole file with one clear line.
#pragma once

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

inline float number(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) fail(where, "expected a number");
  return value.get<float>();
}

inline int integer(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number_integer()) fail(where, "expected a whole number");
  return value.get<int>();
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
