// The text of "children.json": the children of the device and the one who played last,
//   {"children": [{"id": 1, "name": "", "avatar": "fox", "colour": "sun", "created": "2027-01-01"}, ...],
//    "current": 1}
// Reading and writing it, without the files or the app: the store (children_store.cpp) does those.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "children/children_state.hpp"

namespace lumora::children_file {

struct Parsed {
  std::vector<Child> children;  // the entries that hold a usable id, in file order, at most 30
  int current = 0;              // 0 when "current" names none of them
  std::string damage;           // empty for a whole file; else what is wrong ("child 3 has no avatar")
};

// Reads the file's text. `overCap` says the text is only the head of a file over the size cap
// (`capReason` names it); that is damage too. An entry with a usable id and something else wrong
// is kept with what can be mended (a default avatar or colour, no name) and counts as damage.
Parsed parse(std::string_view text, bool overCap = false, const std::string& capReason = {});

std::string text(const std::vector<Child>& children, int current);

// A name as the list keeps it: no control characters, at most kLongestName characters.
std::string cleanName(std::string_view typed);
// The avatar and colour a child gets when it has none of its own.
std::string defaultAvatar(int id);
std::string defaultColour(int id);

}  // namespace lumora::children_file
