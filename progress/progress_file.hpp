// The text of the progress file "myDB.txt": 48 lines of decimal integers, line k holding the mark
// of level 1 + (k-1) div 12, scene (k-1) mod 12. Reading and writing it, without the files or
// the app: the store (progress_store.cpp) does those.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::progress_file {

inline constexpr int kLevels = 4, kScenes = 12, kLines = kLevels * kScenes;
using Marks = std::array<int, kLines>;  // in line order

struct Parsed {
  Marks marks{};       // what parsed; a line that is missing or not a decimal integer counts as 0
  std::string damage;  // empty for a whole file; else what is wrong ("it has 10 of its 48 lines")
};

// Reads the file's text, as written or as an editor may have saved it (a byte-order mark, UTF-16,
// CRLF, trailing spaces and tabs on a line). `overCap` says the text is only the head of a file over the size cap
// (`capReason` names it, "is larger than 64 KB"); that is damage too.
Parsed parse(std::string_view text, bool overCap = false, const std::string& capReason = {});

// The 48 lines as the file is written: each value in decimal, without padding or sign.
std::vector<std::string> lines(const Marks& marks);
// The file's text: each line ended by a line feed, the last one too.
std::string text(const std::vector<std::string>& lines);

}  // namespace lumora::progress_file
