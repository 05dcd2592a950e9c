#include "headless_services.hpp"

namespace lumora {

Pending<HttpResponse> HeadlessHttp::get(const HttpRequest& request) {
  m_requested.push_back(request);
  HttpResponse response;
  if (!m_scripted.empty()) {
    response = std::move(m_scripted.front());
    m_scripted.erase(m_scripted.begin());
  } else {
    response.ok = false;
    response.error = "no network in headless runs";
  }
  Pending<HttpResponse> pending;
  m_due.emplace_back(pending, std::move(response));
  return pending;
}

void HeadlessHttp::poll() {
  auto due = std::exchange(m_due, {});
  for (auto& [pending, response] : due) pending.complete(std::move(response));
}

}  // namespace lumora
