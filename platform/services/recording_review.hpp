// The store's review service on desktop, which has none: every request and launch is recorded and
// answered as the store answers when it chooses not to show a prompt: a request succeeds with a
// fresh review info, a launch succeeds. Answers arrive on a later frame, never inside the call,
// so the app's routine waits exactly as it would for the store. Tests can make requests fail.
//
// The host calls completeDue() once per frame; it answers every call made before it.
#pragma once

#include <memory>
#include <vector>

#include "platform/services.hpp"

namespace lumora {

class RecordingReview final : public Review {
 public:
  // The error code failed requests answer with.
  static constexpr int kRequestFailedCode = -1;

  RecordingReview();
  ~RecordingReview() override;

  std::shared_ptr<ReviewManager> createManager() override;

  // Host side: answers the calls made since the previous call, in the order they were made.
  void completeDue();

  // Test switch: requests made from now on fail with kRequestFailedCode.
  void setFailRequests(bool fail);

  struct Record {
    int managers = 0;                 // managers created
    int requests = 0;                 // requestReviewFlow calls
    std::vector<long> launches;       // info ids passed to launchReviewFlow, in call order
  };
  const Record& record() const;

  struct Book;  // the record and the queued answers, defined with the managers

 private:
  std::shared_ptr<Book> m_book;  // shared with the managers, which may outlive this object
};

}  // namespace lumora
