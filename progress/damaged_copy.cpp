/*
 * Places a damaged file under the first free copy name, and renames older copies down one name
 * only when none of the ten was free. A placement answering Failed ends the search at once, so
 * later names are tried only after an answer that is neither Done nor Failed. The result holds
 * either the copy's name or the reason there is none.
 */
#include "progress/damaged_copy.hpp"

namespace lumora {

std::string damagedCopyName(const std::string& name, int number) {
  return name + ".bad" + (number == 1 ? std::string() : "." + std::to_string(number));
}

KeptCopy keepDamagedCopy(Files& files, const std::string& name, const std::string& text, bool tooLarge) {
  const auto place = [&](const std::string& copy) {
    return tooLarge ? files.moveAside(name, copy) : files.writeNew(copy, text);
  };
  const auto notMade = [&](const std::string& copy) {
    return copy + (tooLarge ? " could not be made by renaming" : " could not be written");
  };
  for (int number = 1; number <= kDamagedCopies; ++number) {
    const std::string copy = damagedCopyName(name, number);
    const Files::Placed placed = place(copy);
    if (placed == Files::Placed::Done) return {copy, {}};
    if (placed == Files::Placed::Failed) return {{}, notMade(copy)};
  }
  // Only copies that are files move, and only when all of them are: a name holding something
  // else would stop the move half way.
  for (int number = 1; number <= kDamagedCopies; ++number)
    if (!files.sizeOf(damagedCopyName(name, number))) return {{}, damagedCopyName(name, number) + " is not a regular file"};
  // Number 1 is the oldest. Going upwards, ".bad.2" replaces ".bad", then ".bad.3" takes the name
  // just vacated, up to ".bad.10"; the other direction would overwrite copies still to be moved.
  for (int number = 1; number < kDamagedCopies; ++number) {
    const std::string older = damagedCopyName(name, number), newer = damagedCopyName(name, number + 1);
    if (const WriteResult moved = files.renameOver(newer, older); !moved.ok()) return {{}, newer + " " + moved.reason};
  }
  const std::string newest = damagedCopyName(name, kDamagedCopies);
  // The shift has vacated this name, so here any answer but Done counts as failure.
  if (place(newest) != Files::Placed::Done) return {{}, notMade(newest)};
  return {newest, {}, true};
}

std::string madeRoomNote(const KeptCopy& kept) {
  if (!kept.droppedOldest) return {};
  return " (all " + std::to_string(kDamagedCopies) + " copies were taken: the oldest went and the rest moved down one)";
}

}  // namespace lumora
