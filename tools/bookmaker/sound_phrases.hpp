// A scene's sentence recording, cut to the book's timing table: the page lights each word while
// the recording plays, so every word must begin at its onset in the table.
#pragma once

#include <string>
#include <vector>

#include "sound_audio.hpp"
#include "sound_speech.hpp"

namespace bookmaker {

// After the last word the recording runs on this long in silence, so the playback position
// passes the phrase end while the clip still plays and the page always sees the reading finish.
inline constexpr double kPhraseTailSeconds = 0.3;

// Quiet kept before each next word's onset, so the words stay distinct.
inline constexpr double kWordGapSeconds = 0.05;

// Reads `words` (the sentence's cells, punctuation included) as one utterance, at a pace that
// fills the table's time, cuts it at the voice's word boundaries and places word k so that it
// sounds from `onsets[k]`; the last word is heard until `end`. A word longer than its slot is
// sped up to fit; a shorter one is slowed a little (never past a natural reading pace) and
// followed by a pause.
Clip buildPhrase(const Speaker& speaker, const std::vector<std::string>& words, const std::vector<double>& onsets,
                 double end);

}  // namespace bookmaker
