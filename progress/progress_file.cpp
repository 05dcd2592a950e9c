#include "progress/progress_file.hpp"

#include <charconv>
#include <cstddef>
#include <string>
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

// The text one byte a character. A parent's editor may have saved the file with a byte-order
// mark, as UTF-8 or as UTF-16 in either byte order: the mark is read past and UTF-16 brought down
// to bytes. A character outside ASCII becomes one no mark is made of, so its line stays damage.
std::string decoded(std::string_view text) {
  constexpr std::string_view utf8 = "\xEF\xBB\xBF", utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  if (text.starts_with(utf8)) return std::string(text.substr(utf8.size()));
  const bool little = text.starts_with(utf16le);
  if (!little && !text.starts_with(utf16be)) return std::string(text);
  std::string bytes;
  for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
    const unsigned first = static_cast<unsigned char>(text[i]), second = static_cast<unsigned char>(text[i + 1]);
    const unsigned unit = little ? first | second << 8u : second | first << 8u;
    bytes += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  if (text.size() % 2 != 0) bytes += '?';  // half a character
  return bytes;
}

// A decimal integer as the file is written: digits only, no sign, no padding, no leading zero.
// What an editor leaves at the end of a line (a CR before the line feed, trailing spaces and
// tabs) belongs to the line end.
bool parseDecimal(std::string_view line, int& value) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.empty() || (line.size() > 1 && line.front() == '0')) return false;
  for (char c : line)
    if (c < '0' || c > '9') return false;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  return error == std::errc() && end == line.data() + line.size();
}

}  // namespace

Parsed parse(std::string_view text, bool overCap, const std::string& capReason) {
  Parsed parsed;
  const std::string bytes = decoded(text);
  const std::vector<std::string_view> lines = splitLines(bytes);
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

std::vector<std::string> lines(const Marks& marks) {
  std::vector<std::string> out;
  out.reserve(marks.size());
  for (int mark : marks) out.push_back(std::to_string(mark));
  return out;
}

std::string text(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

}  // namespace lumora::progress_file
