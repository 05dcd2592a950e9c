#include "capped_log.hpp"

#include <cstdio>

namespace lumora {

CappedLog::CappedLog(Files& files, std::string name, std::string tag, std::string whatIsLost, std::uintmax_t cap)
    : m_files(files),
      m_name(std::move(name)),
      m_olderName(m_name + ".1"),
      m_tag(std::move(tag)),
      m_whatIsLost(std::move(whatIsLost)),
      m_cap(cap) {}

bool CappedLog::append(const std::string& line) {
  rotateBefore(line.size());
  const WriteResult written = m_files.append(m_name, line);
  if (written.ok()) {
    m_appendFailing = false;
    return true;
  }
  if (!m_appendFailing)
    std::fprintf(stderr, "lumora: %s: %s %s; %s\n", m_tag.c_str(), m_name.c_str(), written.reason.c_str(),
                 m_whatIsLost.c_str());
  m_appendFailing = true;
  return false;
}

void CappedLog::rotateBefore(std::size_t adding) {
  const std::optional<std::uintmax_t> size = m_files.sizeOf(m_name);
  if (!size || *size == 0 || *size + adding <= m_cap) return;
  const WriteResult moved = m_files.renameOver(m_name, m_olderName);
  if (moved.ok()) {
    m_rotateFailed = false;
    return;
  }
  // The older generation's name holds something else (a folder, a FIFO): the log drops its own
  // older half instead, and so still stays under the cap.
  const bool halved = keepNewerHalf();
  if (m_rotateFailed) return;
  m_rotateFailed = true;
  const std::string outcome =
      std::string(halved ? "its older half is dropped instead, to keep it under " : "it grows past ") + sizeText(m_cap);
  std::fprintf(stderr, "lumora: %s: %s %s; %s\n", m_tag.c_str(), m_name.c_str(), moved.reason.c_str(),
               outcome.c_str());
}

bool CappedLog::keepNewerHalf() {
  std::string text;
  // A log far past its cap (written by something else) starts afresh.
  if (!m_files.read(m_name, text, static_cast<std::size_t>(2 * m_cap)).ok()) text.clear();
  const std::size_t cut = text.find('\n', text.size() / 2);
  text.erase(0, cut == std::string::npos ? text.size() : cut + 1);
  return m_files.writeAtomic(m_name, text).ok();
}

}  // namespace lumora
