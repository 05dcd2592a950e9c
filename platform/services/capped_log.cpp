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
  if (m_rotateFailed) return;
  m_rotateFailed = true;
  std::fprintf(stderr, "lumora: %s: %s %s; it grows past %s\n", m_tag.c_str(), m_name.c_str(), moved.reason.c_str(),
               sizeText(m_cap).c_str());
}

}  // namespace lumora
