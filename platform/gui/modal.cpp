// The modal layer: which overlay is up, and whether a control drawn now lies inside it or in one
// of its stated exceptions.
#include <algorithm>

#include "gui.hpp"

namespace lumora::gui {

namespace {
// A key's hash is never 0 in practice; 0 stands for "no overlay".
std::uint32_t overlayId(const Key& key) { return key.hash() == 0 ? 1 : key.hash(); }
}  // namespace

void Gui::beginModal(const Key& overlay) {
  m_openModals.push_back(overlayId(overlay));
  m_lastModal = m_openModals.back();
}

void Gui::endModal() {
  if (!m_openModals.empty()) m_openModals.pop_back();
}

void Gui::beginModalException(const Key& overlay) { m_modalExceptions.push_back(overlayId(overlay)); }

void Gui::endModalException() {
  if (!m_modalExceptions.empty()) m_modalExceptions.pop_back();
}

bool Gui::live() const {
  if (!m_enabled) return false;
  if (m_modalUp == 0) return true;
  if (!m_openModals.empty() && m_openModals.back() == m_modalUp) return true;
  return std::find(m_modalExceptions.begin(), m_modalExceptions.end(), m_modalUp) != m_modalExceptions.end();
}

}  // namespace lumora::gui
