#include "recording_review.hpp"

#include <functional>
#include <utility>

namespace lumora {

struct RecordingReview::Book {
  Record record;
  bool failRequests = false;
  long nextInfoId = 1;
  std::vector<std::function<void()>> due;  // answers waiting for the next completeDue()
};

namespace {

class RecordingManager final : public ReviewManager {
 public:
  explicit RecordingManager(std::shared_ptr<RecordingReview::Book> book) : m_book(std::move(book)) {}

  Pending<ReviewRequestResult> requestReviewFlow() override;
  Pending<ReviewLaunchResult> launchReviewFlow(const ReviewInfo& info) override;

 private:
  std::shared_ptr<RecordingReview::Book> m_book;
};

}  // namespace

// The manager is defined against the book, which the header keeps opaque.
Pending<ReviewRequestResult> RecordingManager::requestReviewFlow() {
  ++m_book->record.requests;
  ReviewRequestResult result;
  if (m_book->failRequests) {
    result.errorCode = RecordingReview::kRequestFailedCode;
  } else {
    result.ok = true;
    result.info.id = m_book->nextInfoId++;
  }
  Pending<ReviewRequestResult> pending;
  m_book->due.push_back([pending, result] { pending.complete(result); });
  return pending;
}

Pending<ReviewLaunchResult> RecordingManager::launchReviewFlow(const ReviewInfo& info) {
  m_book->record.launches.push_back(info.id);
  Pending<ReviewLaunchResult> pending;
  m_book->due.push_back([pending] { pending.complete(ReviewLaunchResult{true, 0}); });
  return pending;
}

RecordingReview::RecordingReview() : m_book(std::make_shared<Book>()) {}
RecordingReview::~RecordingReview() = default;

std::shared_ptr<ReviewManager> RecordingReview::createManager() {
  ++m_book->record.managers;
  return std::make_shared<RecordingManager>(m_book);
}

void RecordingReview::completeDue() {
  // Answers may lead to new calls only on later frames (routines resume between frames), but
  // take the list first anyway so a call made meanwhile waits for the next frame.
  auto due = std::exchange(m_book->due, {});
  for (auto& answer : due) answer();
}

void RecordingReview::setFailRequests(bool fail) { m_book->failRequests = fail; }

const RecordingReview::Record& RecordingReview::record() const { return m_book->record; }

}  // namespace lumora
