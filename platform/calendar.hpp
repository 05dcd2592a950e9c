// The wall clock: the date and time outside the app, for what a grown-up reads later (the day a
// child was added, the days a child played). Everything that moves on screen keeps to the app
// clock (clock.hpp) instead.
#pragma once

#include <cstdint>
#include <string>

#include "clock.hpp"

namespace lumora {

class Calendar {
 public:
  virtual ~Calendar() = default;
  virtual std::int64_t unixSeconds() const = 0;  // seconds since 1970-01-01 00:00 UTC
};

// The local date of a moment, "2027-01-01".
std::string calendarDate(std::int64_t unixSeconds);

// The system's clock (the desktop).
class SystemCalendar final : public Calendar {
 public:
  std::int64_t unixSeconds() const override;
};

// A start moment moved on by the app clock, so a headless run that waits a day sees the next day,
// and a run given its start sees the same dates every time.
class AppClockCalendar final : public Calendar {
 public:
  AppClockCalendar(const FrameClock& clock, std::int64_t start) : m_clock(clock), m_start(start) {}
  std::int64_t unixSeconds() const override { return m_start + static_cast<std::int64_t>(m_clock.now()); }

 private:
  const FrameClock& m_clock;
  std::int64_t m_start;
};

}  // namespace lumora
