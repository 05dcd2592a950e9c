// Keeping a damaged data file for a grown-up to look at before it is rewritten: the progress file
// and the list of children share these rules.
#pragma once

#include <string>

#include "platform/services.hpp"

namespace lumora {

inline constexpr int kDamagedCopies = 10;

// name + ".bad" for the first copy, then ".bad.2" ... ".bad.10".
std::string damagedCopyName(const std::string& name, int number);

struct KeptCopy {
  std::string name;            // the copy made; empty when none could be kept
  std::string whyNot;          // when none: why ("myDB.txt.bad.4 is not a regular file")
  bool droppedOldest = false;  // all ten names were taken: the oldest copy made room
};

// Copies `text` (what was read of `name`) to the first free copy name; a file too large to copy
// whole is renamed there instead. When all ten names are taken, the copies move down one name, the
// oldest going, so the newest damage is always kept and the file can be made whole again.
KeptCopy keepDamagedCopy(Files& files, const std::string& name, const std::string& text, bool tooLarge);
// What the repair's line adds when the oldest copy made room; "" otherwise.
std::string madeRoomNote(const KeptCopy& kept);

}  // namespace lumora
