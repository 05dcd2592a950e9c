// What the reading page and the spelling activity both ask of the scene now open, read by the
// book's rules (content/book_rules.hpp): which word an entry is, where it is on the page, whether
// it is a sentence word, how many of its letters are found, and the time on the app's clock.
#pragma once

#include <string>

#include "app/ui.hpp"

namespace lumora {

const std::string& entryWord(const UI& ui, int entry);
// The entry's rectangle from its text columns; a column that is not a whole number counts as 0.
Rect entryRect(const UI& ui, int entry);
// A sentence-only word laid out over the sentence (its y column is the sentence strip's top).
bool isSentenceWordEntry(const UI& ui, int entry);
// The found count of an entry of the current scene (UI::addFoundLetter and clearFoundLetters change it).
int foundCount(const UI& ui, int entry);
float now(const UI& ui);

}  // namespace lumora
