#include "progress/progress_file.hpp"

#include <charconv>
#include <cstddef>
#include <vector>

namespace lumora::progress_file {

namespace {

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// A decimal integer as the file is written: digits only, no sign, no padding, no leading zero.
// A CR before the line feed (a file saved by a Windows editor) belongs to the line end.
bool parseDecimal(std::string_view line, int& value) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || (line.size() > 1 && line.front() == '0')) return false;
  for (char c : line)
    if (c < '0' || c > '9') return false;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  return error == std::errc() && end == line.data() + line.size();
}

}  // namespace

Parsed parse(std::string_view text, bool overCap, const std::string& capReason) {
  Parsed parsed;
  const std::vector<std::string_view> lines = splitLines(text);
  if (overCap)
    parsed.damage = "it " + capReason;
  else if (lines.size() < static_cast<std::size_t>(kLines))
    parsed.damage = "it has " + std::to_string(lines.size()) + " of its 48 lines";
  // Lines after the 48th are ignored (and gone at the next save).
  for (std::size_t j = 0; j < parsed.marks.size() && j < lines.size(); ++j) {
    int value = 0;
    if (parseDecimal(lines[j], value)) {
      parsed.marks[j] = value;
    } else if (parsed.damage.empty()) {
      parsed.damage = "line " + std::to_string(j + 1) + " is not a decimal integer";
    }
  }
  return parsed;
}

std::string format(const Marks& marks) {
  std::string text;
  for (int mark : marks) text += std::to_string(mark) + "\n";
  return text;
}

}  // namespace lumora::progress_file
