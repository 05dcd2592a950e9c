// An append-only log file of the data folder kept under a size cap, with one older generation:
// a line that would take the file past the cap first moves it to name + ".1" (replacing what was
// there), so at most about twice the cap is ever kept; where that name holds something else, the
// log drops its own older half instead. Lines go through Files::append, which never
// follows a link and writes only into a regular file. A refused append and a refused move are each
// said in one line, once until the log is written (or moved) again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services.hpp"

namespace lumora {

class CappedLog {
 public:
  static constexpr std::uintmax_t kDefaultCap = 1 << 20;

  // `tag` opens the log lines ("lumora: <tag>: ..."); `whatIsLost` says what a refused append
  // means for the user ("events are not recorded until it can be written again").
  CappedLog(Files& files, std::string name, std::string tag, std::string whatIsLost,
            std::uintmax_t cap = kDefaultCap);

  // Appends one whole line (its line feed included); false when the folder refused it.
  bool append(const std::string& line);

  const std::string& name() const { return m_name; }
  const std::string& olderName() const { return m_olderName; }
  std::uintmax_t cap() const { return m_cap; }

 private:
  void rotateBefore(std::size_t adding);
  bool keepNewerHalf();

  Files& m_files;
  std::string m_name, m_olderName, m_tag, m_whatIsLost;
  std::uintmax_t m_cap;
  bool m_appendFailing = false;  // the last line could not be recorded (said once)
  bool m_rotateFailed = false;   // the log could not be moved aside (said once)
};

}  // namespace lumora
