// The book: twelve scenes, their sentences, findable words with their picture rectangles, the
// required counts per level and the onsets of the words in each sentence recording.
// These tables are the single source of truth: the UI copies them into its fields at
// construction and the bookmaker draws every picture and records every sentence from them.
#pragma once

#include <array>
#include <string_view>

namespace lumora::content {

inline constexpr int kSceneCount = 12;
inline constexpr int kWordColumns = 7;    // words per sentence at most
inline constexpr int kEntryRows = 6;      // findable entries per scene at most
inline constexpr int kPointColumns = 5;   // word, x, y, width, height
inline constexpr int kPhraseTimes = 8;    // word onsets, then the phrase end repeated

using SceneKeys = std::array<std::string_view, kSceneCount>;
using SentenceTable = std::array<std::array<std::string_view, kWordColumns>, kSceneCount>;
using PointTable =
    std::array<std::array<std::array<std::string_view, kPointColumns>, kEntryRows>, kSceneCount>;
using CountTable = std::array<int, kSceneCount>;
using PhraseTimeTable = std::array<std::array<float, kPhraseTimes>, kSceneCount>;

// Scene keys: two lowercase words of the sentence joined by "-".
extern const SceneKeys kThumbnailArray;
// Sentence words in reading order; clause-ending punctuation stays on the word; "" after the last.
extern const SentenceTable kGamesceneText;
// Per scene: picture objects first, then sentence-only words ("0" rectangle), then empty rows.
extern const PointTable kGamescenePoints;
// Required entries at levels 1 and 2 (picture objects) and at levels 3 and 4 (all words).
extern const CountTable kObjectWordCount;
extern const CountTable kAllWordCount;
// Seconds into each scene's sentence recording at which each word begins, then the end.
extern const PhraseTimeTable kGamesceneTextAudio;
// Words a sentence says twice: the second saying has its own entry, and spelling either spells both.
struct WordTwin {
  int scene;
  int entry;
  int twin;
};
inline constexpr std::array<WordTwin, 3> kWordTwins{{{6, 2, 3}, {10, 2, 4}, {10, 3, 5}}};
// A word said again in a sentence, by its column, and the entry its tap opens: in scene 10
// "Hop in," is said twice, in scene 6 "dig".
struct SecondSaying {
  int scene;
  int column;
  int entry;
};
inline constexpr std::array<SecondSaying, 3> kSecondSayings{{{10, 3, 4}, {10, 4, 5}, {6, 5, 3}}};
// Scenes the completion logic walks.
inline constexpr int kTotalScenes = 12;
// The book character shown on the play-more picture "UI/home/more-" + name.
extern const std::string_view kPlayMoreCharacter;

}  // namespace lumora::content
