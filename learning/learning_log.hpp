// A child's learning log: what a grown-up may want to know of the child's play, one JSON line per
// event in "learning.jsonl" beside the child's progress file, for instance
//   {"time":"2027-01-01T09:30:12.345Z","event":"wordSpelled","level":1,"scene":0,"word":"cat",
//    "seconds":12.4,"refused":[{"tile":"b","well":"d"}],"hints":1,"played":95.2}
// The events: a word spelled (with the seconds from the activity's opening to the last drop, every
// refused drop as the tile's letter and the letter of the well it was refused from, and the hints
// shown for the word on the page before it), a word left unfinished (the same, up to leaving), a
// scene finished, a level finished, the book opened and closed. Every event in the book carries
// "played", the seconds of play since the book was opened, so a run that was stopped without
// closing the book still counts the time up to its last event.
//
// The log stays on the device and holds no name or picture of the child. It is capped like the
// analytics log (moved to "learning.jsonl.1" before it passes 1 MB, one older file kept) and
// appends never follow a link. Reading skips a damaged line (said in one log line per read), never
// failing the whole log.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.hpp"
#include "platform/services/capped_log.hpp"

namespace lumora::learning {

inline constexpr const char* kLogName = "learning.jsonl";
inline constexpr std::uintmax_t kLogCap = 1 << 20;

enum class EventKind { WordSpelled, WordLeft, SceneFinished, LevelFinished, BookOpened, BookClosed };

// The letters of one refused drop: the tile's and the well's it was dropped on.
struct RefusedDrop {
  std::string tile;
  std::string well;
  bool operator==(const RefusedDrop&) const = default;
};

struct LearningEvent {
  EventKind kind = EventKind::BookOpened;
  std::int64_t timeMs = 0;             // wall clock, milliseconds since 1970 (UTC)
  int level = 0;                       // 1..4; 0 for the book's events
  int scene = -1;                      // 0..11 for word and scene events, else -1
  std::string word;                    // word events
  double seconds = 0;                  // word events: from the activity's opening to the last drop
  std::vector<RefusedDrop> refused;    // word events
  int hints = 0;                       // word events: hints shown for the word before it
  double played = 0;                   // seconds since the book was opened
  bool operator==(const LearningEvent&) const = default;
};

const char* kindName(EventKind kind);
std::optional<EventKind> kindNamed(const std::string& name);

// The event as one line, its line feed included.
std::string formatLine(const LearningEvent& event);
// The event of one line (without its line feed); nothing for a line that is not one.
std::optional<LearningEvent> parseLine(const std::string& line);

// "YYYY-MM-DDTHH:MM:SS.mmmZ" and back; nothing for text of another shape.
std::string isoUtc(std::int64_t timeMs);
std::optional<std::int64_t> parseIsoUtc(const std::string& text);

// Appends a child's events. `prefix` is the child's folder inside the data folder ("" for the
// first child, whose files lie in the data folder itself).
class LearningLog {
 public:
  LearningLog(Files& files, const std::string& prefix);
  bool append(const LearningEvent& event) { return m_log.append(formatLine(event)); }

 private:
  CappedLog m_log;
};

// What a read found: the events in the order they were written (the older file first).
struct LogRead {
  std::vector<LearningEvent> events;
  int damagedLines = 0;
};

// Reads a child's log and its older file. A damaged line is skipped; a read that skipped any says
// so in one log line. A log that cannot be read counts as empty.
LogRead readLearningLog(const Files& files, const std::string& prefix);
// The same from the text of the two files, oldest first.
LogRead parseLog(const std::string& olderText, const std::string& text);

}  // namespace lumora::learning
