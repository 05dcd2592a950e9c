// Where each child's files live in the data folder. Child 1 keeps the files of a data folder that
// has never had a second child (myDB.txt beside children.json); child N >= 2 keeps the same names
// in children/N/. A removed child's files are moved into children/removed/, never deleted.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "children/children_state.hpp"

namespace lumora {

inline constexpr const char* kChildrenFile = "children.json";
inline constexpr const char* kChildrenFolder = "children";
inline constexpr const char* kRemovedFolder = "children/removed";

// "" for child 1, "children/N/" for N >= 2: the prefix of every one of the child's files.
std::string childFolder(int id);
// The files of child 1 in the data folder that go with the child when it is removed.
inline constexpr std::array<std::string_view, 3> kFirstChildFiles{"myDB.txt", "learning.jsonl", "learning.jsonl.1"};

const Child* findChild(const ChildrenState& family, int id);
// What a grown-up reads for a child: the name, or "Child N" without one.
std::string childTitle(const Child& child);

}  // namespace lumora
