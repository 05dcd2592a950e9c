#include "progress/damaged_copy.hpp"

namespace lumora {

std::string damagedCopyName(const std::string& name, int number) {
  return name + ".bad" + (number == 1 ? std::string() : "." + std::to_string(number));
}

KeptCopy keepDamagedCopy(Files& files, const std::string& name, const std::string& text, bool tooLarge) {
  KeptCopy kept;
  kept.whyNot = "the " + std::to_string(kDamagedCopies) + " copies " + damagedCopyName(name, 1) + " to " +
                damagedCopyName(name, kDamagedCopies) + " are all taken";
  for (int number = 1; number <= kDamagedCopies; ++number) {
    const std::string copy = damagedCopyName(name, number);
    const Files::Placed placed = tooLarge ? files.moveAside(name, copy) : files.writeNew(copy, text);
    if (placed == Files::Placed::Done) return {copy, {}};
    if (placed == Files::Placed::Failed) {
      kept.whyNot = copy + (tooLarge ? " could not be made by renaming" : " could not be written");
      break;
    }
  }
  return kept;
}

}  // namespace lumora
