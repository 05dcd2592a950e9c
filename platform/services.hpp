// The small platform services: device, files in the data folder, links, HTTP, analytics,
// the store's review service and random numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "file_read.hpp"
#include "geometry.hpp"
#include "pending.hpp"

namespace lumora {

class Device {
 public:
  virtual ~Device() = default;
  virtual Vec2 screenSize() const = 0;            // pixels
  virtual std::string model() const = 0;          // device model text
  virtual void setKeepAwake(bool keepAwake) = 0;  // never dim or sleep while true
  virtual void quit() = 0;                        // ends the program after this frame
  virtual void collectMemory() = 0;               // full reclaim of unreferenced memory
};

// What a write into the data folder did. A failed one says why in `reason` ("No space left on
// device", "is a symbolic link"), for the caller's own log line: the files themselves log none,
// so a full disk gives one line, not one a save.
struct WriteResult {
  bool written = false;
  std::string reason;

  bool ok() const { return written; }
};

// Files in the app's persistent data folder, by file name ("myDB.txt") or by a path below it
// ("children/2/myDB.txt"; writes make the folders on the way). Nothing here follows a
// symbolic link or writes into anything but a regular file of the folder.
class Files {
 public:
  // The outcome of placing a file under a name that must not be in use yet.
  enum class Placed { Done, NameTaken, Failed };

  virtual ~Files() = default;
  // Something is there under the name (a file, a link, a directory), readable or not.
  virtual bool exists(const std::string& name) const = 0;
  // The whole file, when it is a regular file of at most maxBytes (see platform/file_read.hpp).
  virtual ReadResult read(const std::string& name, std::string& text, std::size_t maxBytes) const = 0;
  // Replaces the file atomically (temporary file in the same folder, flushed, renamed over it);
  // refuses when the name holds anything but a regular file.
  virtual WriteResult writeAtomic(const std::string& name, const std::string& text) = 0;
  // Writes a new file, never replacing one.
  virtual Placed writeNew(const std::string& name, const std::string& text) = 0;
  // Renames `from` to `to`, never replacing what `to` names.
  virtual Placed moveAside(const std::string& from, const std::string& to) = 0;
  // Appends and flushes; creates the file when missing.
  virtual WriteResult append(const std::string& name, const std::string& text) = 0;
  // The size of the regular file under the name; nothing for no file, a link or anything else.
  virtual std::optional<std::uintmax_t> sizeOf(const std::string& name) const = 0;
  // Renames `from` over `to`, replacing what `to` held (a log kept one generation back);
  // `from` must be a regular file and `to` a regular file or nothing.
  virtual WriteResult renameOver(const std::string& from, const std::string& to) = 0;
  // The names in a folder of the data folder ("" for the data folder itself), sorted; nothing
  // when it is not a folder.
  virtual std::vector<std::string> list(const std::string& folder) const = 0;
  // Where the file lies, as a user finds it (its full path), for a message that says where
  // something was saved.
  virtual std::string location(const std::string& name) const = 0;
};

// Opens web pages, store pages and mail links through the system.
class Links {
 public:
  virtual ~Links() = default;
  virtual void open(const std::string& address) = 0;
};

// One GET: an address without a query, and the query's fields. The client percent-encodes each
// value (names are sent as written), so the app never builds an encoded address itself.
struct HttpRequest {
  std::string address;  // scheme, host and path: "https://host/2.0/lists/subscribe.format"
  std::vector<std::pair<std::string, std::string>> query;  // name, value
  double timeoutSeconds = 10;  // the whole transfer, connecting included
  std::size_t maxAnswerBytes = 64 * 1024;  // a longer answer fails the request and is not kept
};

struct HttpResponse {
  bool ok = false;      // transfer completed (any status)
  long status = 0;      // HTTP status, 0 when none
  std::string body;
  std::string error;    // why the transfer failed, when !ok
};

// Completed on the main thread when the host polls. An address or a query may carry credentials:
// clients log the address without its query, and never the query.
class Http {
 public:
  virtual ~Http() = default;
  virtual Pending<HttpResponse> get(const HttpRequest& request) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void logEvent(const std::string& name, const std::string& parameter, long value) = 0;
};

// The store's in-app review service.
struct ReviewInfo {
  long id = 0;
};
struct ReviewRequestResult {
  bool ok = false;
  ReviewInfo info;
  int errorCode = 0;
};
struct ReviewLaunchResult {
  bool ok = false;
  int errorCode = 0;
};
class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  virtual Pending<ReviewRequestResult> requestReviewFlow() = 0;
  virtual Pending<ReviewLaunchResult> launchReviewFlow(const ReviewInfo& info) = 0;
};
class Review {
 public:
  virtual ~Review() = default;
  virtual std::shared_ptr<ReviewManager> createManager() = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  // Uniform integer in [a, b): a to b - 1; a when b <= a.
  virtual int range(int a, int b) = 0;
};

}  // namespace lumora
