// What the reading scene's files ask of the current scene again and again: its key and folder,
// whether an entry is spelled, whether the scene is done, whether the overlays leave the page
// free to take taps, and the parts of the page each file draws for the page pass.
#pragma once

#include <string>
#include <string_view>

#include "app/current_scene.hpp"
#include "app/ui.hpp"
#include "content/book_rules.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora::reading {

using content::managerKey, content::statusKey, content::strippedWord;

inline constexpr int kNoWiggle = 10;  // wiggleObject when no object is hinted
inline constexpr Color kGrey{0.3764706f, 0.3764706f, 0.3764706f, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

std::string sceneKey(const UI& ui);
// "UI/scenes/" + scene key + "/"
std::string sceneFolder(const UI& ui);
bool sceneFinished(const UI& ui, int level, int scene);

// Every entry's found count back to 0: a fresh start of the page.
void clearFoundCounts(UI& ui);
bool entryComplete(const UI& ui, int entry);
// Every required entry of the scene is spelled.
bool allFound(const UI& ui);
// Neither the level picker nor any part of the scene menu covers the page.
bool menuClosed(const UI& ui);
// The book gives the entry a picture object (sentence-only words have none).
bool hasPicture(const UI& ui, int entry);
// Playback position of the sentence recording; 0 when nothing plays. In the precision of the
// onset table it is compared with, so an onset is never a hair before the same position.
float phraseTime(const UI& ui);
void restartIdleClock(UI& ui);


// Parts of the page pass, in the order the page draws them.
void drawPageObjects(UI& ui);
void drawCompletionArrows(UI& ui);
void drawSentence(UI& ui);
// The level is done and other levels still have scenes to do.
void showLevelEndScreen(UI& ui);
// Frame-tick parts of the page.
void layOutSentence(UI& ui);  // where the sentence's words go, before the page is drawn
void advanceHints(UI& ui);
void checkSceneCompletion(UI& ui);

}  // namespace lumora::reading
