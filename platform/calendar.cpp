/*
 * Converts moments to local dates and reads the system's clock in whole seconds.
 */
#include "calendar.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace lumora {

std::string calendarDate(std::int64_t unixSeconds) {
  const auto seconds = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // The conversion fails when the year does not fit the tm field; a fixed date is returned then.
  if (!::localtime_r(&seconds, &local)) return "1970-01-01";
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1, local.tm_mday);
  return text;
}

std::int64_t SystemCalendar::unixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace lumora
