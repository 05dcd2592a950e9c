// Analytics on desktop: every event becomes one JSON line of "analytics.jsonl" in the data folder,
//   {"time":"2026-03-01T09:30:12.345Z","name":"Home_Screen","params":{"Event":1}}
// The log stays on the machine: no device or user identifier is written and nothing is sent
// anywhere. Names are written exactly as the app passes them (the app has already turned its
// hyphens into underscores; blanks and letter case pass unchanged).
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/services.hpp"

namespace lumora {

class JsonlAnalytics final : public Analytics {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr const char* kFileName = "analytics.jsonl";

  // `wallClock` stamps the events; tests pass a fixed one.
  explicit JsonlAnalytics(Files& files, WallClock wallClock = std::chrono::system_clock::now);

  void logEvent(const std::string& name, const std::string& parameter, long value) override;

  // "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC.
  static std::string isoUtc(std::chrono::system_clock::time_point time);

 private:
  Files& m_files;
  WallClock m_wallClock;
};

}  // namespace lumora
