/*
 * Turns each event into one line of JSON and appends it through Files, moving a full log aside
 * first. The size is asked of Files for each event, so no count is kept here. Two flags limit the
 * error output: the append flag clears on the next success, while the rotation flag stays set for
 * the object's lifetime.
 */
#include "jsonl_analytics.hpp"

#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace lumora {

JsonlAnalytics::JsonlAnalytics(Files& files, WallClock wallClock)
    : m_files(files), m_wallClock(std::move(wallClock)) {}

std::string JsonlAnalytics::isoUtc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count();
  // Floor division, so instants before 1970 still get milliseconds 0..999.
  std::int64_t seconds = millis / 1000;
  std::int64_t fraction = millis % 1000;
  // One millisecond before 1970 gives seconds 0 and fraction -1, which become -1 and 999:
  // 1969-12-31T23:59:59.999Z.
  if (fraction < 0) {
    fraction += 1000;
    seconds -= 1;
  }
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(fraction));
  return text;
}

void JsonlAnalytics::logEvent(const std::string& name, const std::string& parameter, long value) {
  const nlohmann::json event = {
      {"time", isoUtc(m_wallClock())},
      {"name", name},
      {"params", {{parameter, value}}},
  };
  // A name that is not valid UTF-8 is written with replacement characters rather than dropped.
  const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Must come before the append, so that the line which would pass the cap starts the new file.
  rotateBefore(line.size());
  const WriteResult written = m_files.append(kFileName, line);
  if (written.ok()) {
    m_appendFailing = false;
    return;
  }
  if (!m_appendFailing)
    std::fprintf(stderr, "lumora: analytics: %s %s; events are not recorded until it can be written again\n",
                 kFileName, written.reason.c_str());
  m_appendFailing = true;
}

void JsonlAnalytics::rotateBefore(std::size_t adding) {
  const std::optional<std::uintmax_t> size = m_files.sizeOf(kFileName);
  // Reaching the cap exactly is allowed: 1048500 bytes plus 76 stays, plus 77 rotates. An empty
  // log is never moved, so even an oversized line leaves the older log in place.
  if (!size || *size == 0 || *size + adding <= kMaxFileBytes) return;
  const WriteResult moved = m_files.renameOver(kFileName, kOlderFileName);
  if (moved.ok() || m_rotateFailed) return;
  m_rotateFailed = true;
  std::fprintf(stderr, "lumora: analytics: %s %s; it grows past %s\n", kFileName, moved.reason.c_str(),
               sizeText(kMaxFileBytes).c_str());
}

}  // namespace lumora
