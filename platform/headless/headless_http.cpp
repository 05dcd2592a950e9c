/*
 * Records each request and queues an answer for it, the oldest scripted one or a failure, which a
 * later poll() hands over by completing the request's Pending.
 */
#include "headless_services.hpp"

namespace lumora {

Pending<HttpResponse> HeadlessHttp::get(const HttpRequest& request) {
  m_requested.push_back(request);
  Answer answer;
  if (!m_scripted.empty()) {
    answer = std::move(m_scripted.front());
    m_scripted.erase(m_scripted.begin());
  } else {
    answer.response.error = "no network in headless runs";
  }
  Pending<HttpResponse> pending;
  m_due.emplace_back(pending, std::move(answer));
  return pending;
}

void HeadlessHttp::poll() {
  std::vector<std::pair<Pending<HttpResponse>, Answer>> later;
  for (auto& [pending, answer] : std::exchange(m_due, {})) {
    // Counts down first: an answer scripted with 3 polls goes to 2, 1, 0 and is given at the
    // third; 0 or less acts like 1.
    if (--answer.polls <= 0)
      pending.complete(std::move(answer.response));
    else
      later.emplace_back(pending, std::move(answer));
  }
  m_due = std::move(later);
}

}  // namespace lumora
