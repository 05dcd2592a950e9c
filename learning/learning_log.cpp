/*
 * Writes learning events as JSON lines and reads them back. formatLine and parseLine are two sides
 * of one format: the kind of event decides which fields are written, and the same fields are
 * demanded on reading, with their types and ranges checked. A read takes the older file and then
 * the current one, joins their events into one list and counts the lines it has to reject. A field
 * added or renamed on one side must be matched on the other, with thought for lines already on the
 * device.
 */
#include "learning_log.hpp"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/services/jsonl_analytics.hpp"

namespace lumora::learning {

namespace {

using nlohmann::json;

// Must stay in the order of EventKind, because the index is cast to the kind and back. Changing a
// name makes lines already logged under it count as damaged.
constexpr const char* kKindNames[] = {"wordSpelled", "wordLeft", "sceneFinished", "levelFinished", "bookOpened",
                                      "bookClosed"};
// A line longer than this is no line the app wrote; it is skipped unread.
constexpr std::size_t kLongestLine = 64 * 1024;
constexpr std::size_t kLongestWord = 32;
constexpr std::size_t kLongestLetter = 4;
constexpr double kLongestSeconds = 366.0 * 24 * 3600;

bool isWordEvent(EventKind kind) { return kind == EventKind::WordSpelled || kind == EventKind::WordLeft; }
bool isBookEvent(EventKind kind) { return kind == EventKind::BookOpened || kind == EventKind::BookClosed; }

double roundedTenth(double seconds) { return std::round(seconds * 10) / 10; }

// Leaves out untouched on failure. The value is compared as 64 bits before it is narrowed, so a
// huge number is refused and does not wrap into the range; 1.0 is refused as well, being no
// integer in the JSON.
bool intIn(const json& j, const char* key, int low, int high, int& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// Takes whole numbers as well as fractions, but nothing negative or longer than 366 days.
bool secondsIn(const json& j, const char* key, double& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < 0 || v > kLongestSeconds) return false;
  out = v;
  return true;
}

// The limit counts bytes, not letters, so an accented letter in UTF-8 uses up more than one. Empty
// text is refused.
bool textUpTo(const json& j, const char* key, std::size_t longest, std::string& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  const auto& text = it->get_ref<const std::string&>();
  if (text.empty() || text.size() > longest) return false;
  out = text;
  return true;
}

}  // namespace

const char* kindName(EventKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::optional<EventKind> kindNamed(const std::string& name) {
  for (int i = 0; i < static_cast<int>(std::size(kKindNames)); ++i)
    if (name == kKindNames[i]) return static_cast<EventKind>(i);
  return std::nullopt;
}

// The system clock counts nanoseconds in 64 bits, so it holds the years up to 2262; the log keeps
// its times well inside that (1900 to 2199), and a line claiming another year is damage.
constexpr int kLatestYear = 2199;
constexpr std::int64_t kLatestTimeMs = 7258118400000;  // 2200-01-01T00:00:00Z

std::string isoUtc(std::int64_t timeMs) {
  using namespace std::chrono;
  // A time out of range is held at the nearer end: one in 2200 is written as the last millisecond
  // of 2199.
  const std::int64_t inRange = std::clamp<std::int64_t>(timeMs, -kLatestTimeMs, kLatestTimeMs - 1);
  return JsonlAnalytics::isoUtc(system_clock::time_point(milliseconds(inRange)));
}

std::optional<std::int64_t> parseIsoUtc(const std::string& text) {
  if (text.size() != 24) return std::nullopt;
  std::tm utc{};
  int millis = 0, used = 0;
  // %n is not among the seven conversions counted; it is reached only once the final Z has
  // matched, so used == 24 proves that the whole text fits the pattern.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                  &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &millis, &used) != 7 ||
      used != 24)
    return std::nullopt;
  if (utc.tm_year < 1900 || utc.tm_year > kLatestYear || utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 ||
      utc.tm_min > 59 || utc.tm_sec > 60 || millis < 0)
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0. timegm reads the fields as UTC, where mktime
  // would shift them by the device's time zone.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  return static_cast<std::int64_t>(timegm(&utc)) * 1000 + millis;
}

std::string formatLine(const LearningEvent& event) {
  json line = {{"time", isoUtc(event.timeMs)}, {"event", kindName(event.kind)}};
  // The conditions here mirror the early returns in parseLine; a book event carries neither level
  // nor scene.
  if (!isBookEvent(event.kind)) line["level"] = event.level;
  if (event.scene >= 0) line["scene"] = event.scene;
  if (isWordEvent(event.kind)) {
    line["word"] = event.word;
    line["seconds"] = roundedTenth(event.seconds);
    json refused = json::array();
    for (const RefusedDrop& drop : event.refused) refused.push_back({{"tile", drop.tile}, {"well", drop.well}});
    line["refused"] = std::move(refused);
    line["hints"] = event.hints;
  }
  line["played"] = roundedTenth(event.played);
  // Without the replace handler, dump throws on text that is not valid UTF-8. Line feeds inside
  // strings are escaped, so an event stays on one line.
  return line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<LearningEvent> parseLine(const std::string& text) {
  if (text.size() > kLongestLine) return std::nullopt;
  // With exceptions turned off, text that is not JSON gives a discarded value, which the object
  // check below turns away.
  const json line = json::parse(text, nullptr, false);
  if (!line.is_object()) return std::nullopt;
  LearningEvent event;
  const auto kind = line.contains("event") && line["event"].is_string() ? kindNamed(line["event"]) : std::nullopt;
  const auto time = line.contains("time") && line["time"].is_string() ? parseIsoUtc(line["time"]) : std::nullopt;
  if (!kind || !time || !secondsIn(line, "played", event.played)) return std::nullopt;
  event.kind = *kind;
  event.timeMs = *time;
  // From here each kind leaves as soon as its own fields are read: book events need no more, a
  // finished level adds its level, a finished scene its scene, and word events go on to the end.
  if (isBookEvent(event.kind)) return event;
  if (!intIn(line, "level", 1, 4, event.level)) return std::nullopt;
  if (event.kind == EventKind::LevelFinished) return event;
  if (!intIn(line, "scene", 0, 11, event.scene)) return std::nullopt;
  if (event.kind == EventKind::SceneFinished) return event;
  if (!textUpTo(line, "word", kLongestWord, event.word) || !secondsIn(line, "seconds", event.seconds) ||
      !intIn(line, "hints", 0, 1 << 20, event.hints))
    return std::nullopt;
  const auto refused = line.find("refused");
  if (refused == line.end() || !refused->is_array()) return std::nullopt;
  // One bad drop rejects the whole line, so an event never comes back with part of its drops
  // missing.
  for (const json& drop : *refused) {
    if (!drop.is_object()) return std::nullopt;
    RefusedDrop parsed;
    if (!textUpTo(drop, "tile", kLongestLetter, parsed.tile) || !textUpTo(drop, "well", kLongestLetter, parsed.well))
      return std::nullopt;
    event.refused.push_back(std::move(parsed));
  }
  return event;
}

// The prefix is joined to the name as it stands, so it must be empty or end in a slash, as
// "children/2/" does.
LearningLog::LearningLog(Files& files, const std::string& prefix)
    : m_log(files, prefix + kLogName, "learning log", "the child's play is not logged until it can be written again",
            kLogCap) {}

LogRead parseLog(const std::string& olderText, const std::string& text) {
  LogRead read;
  // The texts are split separately, so a cut-off last line of the older one cannot run into the
  // first line of the newer.
  for (const std::string* part : {&olderText, &text}) {
    std::size_t start = 0;
    while (start < part->size()) {
      std::size_t end = part->find('\n', start);
      // A last line without its line feed was cut off by a stop mid-write: it is damaged too.
      const bool whole = end != std::string::npos;
      if (!whole) end = part->size();
      const std::string line = part->substr(start, end - start);
      start = end + 1;
      // A blank line is passed over without counting as damage.
      if (line.empty()) continue;
      std::optional<LearningEvent> event = whole ? parseLine(line) : std::nullopt;
      if (event)
        read.events.push_back(std::move(*event));
      else
        ++read.damagedLines;
    }
  }
  return read;
}

LogRead readLearningLog(const Files& files, const std::string& prefix) {
  const std::string name = prefix + kLogName, olderName = name + ".1";
  // Each file is at most the cap and one line over it when it could not be moved aside.
  const std::size_t most = static_cast<std::size_t>(kLogCap) * 2;
  std::string older, text;
  for (auto [file, into] : {std::pair{&olderName, &older}, {&name, &text}}) {
    // A missing file is no error: a child who has not played yet has no log, and the older file
    // appears only once the log has been moved aside.
    if (!files.exists(*file)) continue;
    const ReadResult result = files.read(*file, *into, most);
    if (result.ok()) continue;
    // An overlong log still gives the lines of its first part; anything else gives none.
    const bool partly = result.status == ReadStatus::TooLarge;
    std::fprintf(stderr, "lumora: learning log: %s %s; %s\n", file->c_str(), result.reason.c_str(),
                 partly ? "only its first part is read" : "it is left out of the figures");
    if (!partly) into->clear();
  }
  // Where only the first part was read, the text may end in the middle of a line; that piece
  // counts as one damaged line.
  LogRead read = parseLog(older, text);
  if (read.damagedLines > 0)
    std::fprintf(stderr, "lumora: learning log: %s: %d damaged line(s) skipped\n", name.c_str(), read.damagedLines);
  return read;
}

}  // namespace lumora::learning
