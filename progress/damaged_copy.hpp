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
  std::string name;    // the copy made; empty when none could be kept
  std::string whyNot;  // when none: why ("the 10 copies myDB.txt.bad to myDB.txt.bad.10 are all taken")
};

// Copies `text` (what was read of `name`) to the first free copy name, never replacing an earlier
// copy; a file too large to copy whole is renamed there instead.
KeptCopy keepDamagedCopy(Files& files, const std::string& name, const std::string& text, bool tooLarge);

}  // namespace lumora
