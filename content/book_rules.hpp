// The rules by which the book's tables are read, the same for the page, the activity, the
// progress store, the bookmaker and the tests: a sentence word's plain spelling, the cells of a
// point row as numbers, the y by which a sentence-word entry is recognised (one rounding rule),
// the repeated words spelled together, and the spelling of the progress keys.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora::content {

// A sentence word without the marks the sentence carries: ' , space and . removed.
std::string strippedWord(std::string_view word);

// A point-row cell as a whole number ("+12" reads 12); a cell that is not one reads 0.
int cellNumber(std::string_view cell);

// The page lays sentence-word entries out at the sentence strip's top and writes that y into
// their row rounded to the nearest whole unit; an entry is a sentence word when its y cell says so.
std::string sentenceRowY(float phraseYpos);
bool isSentenceWordRow(std::string_view yCell, float phraseYpos);

// Indices into the tables, held to the rows that exist.
std::size_t sceneIndex(int scene);
std::size_t entryIndex(int entry);

// The entry that says the same word again in the scene and is spelled together with `entry`, or -1.
int twinOf(int scene, int entry);

// Progress keys: the scene rows "Level<n>_status" (1 = complete) and "Level<n>_scene_complete"
// (the saved marks), and the found count of an entry, "Answer_found_blue_<entry>".
const std::string& statusKey(int level);
const std::string& managerKey(int level);
const std::string& foundKey(int entry);

}  // namespace lumora::content
