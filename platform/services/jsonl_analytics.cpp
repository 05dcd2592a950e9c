/*
 * Turns each analytics event into one line of JSON, stamped in UTC from the clock passed in, and
 * hands it to a CappedLog, which does the rotation and reports failures.
 */
#include "jsonl_analytics.hpp"

#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace lumora {

JsonlAnalytics::JsonlAnalytics(Files& files, WallClock wallClock)
    : m_log(files, kFileName, "analytics", "events are not recorded until it can be written again", kMaxFileBytes),
      m_wallClock(std::move(wallClock)) {}

std::string JsonlAnalytics::isoUtc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count();
  // Floor division, so instants before 1970 still get milliseconds 0..999.
  std::int64_t seconds = millis / 1000;
  std::int64_t fraction = millis % 1000;
  // Division truncates toward zero: -1 ms gives seconds 0 and fraction -1, corrected here to -1
  // and 999, so 1969-12-31T23:59:59.999Z.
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
  // A braced list of pairs that each start with a string becomes an object, so params is
  // {"Event":1}, not an array.
  const nlohmann::json event = {
      {"time", isoUtc(m_wallClock())},
      {"name", name},
      {"params", {{parameter, value}}},
  };
  // A name that is not valid UTF-8 is written with replacement characters rather than dropped.
  const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // A refused event is lost: nothing retries it or tells the caller.
  m_log.append(line);
}

}  // namespace lumora
