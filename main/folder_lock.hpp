// One program per data folder. Two copies on one folder would each keep their own table and the
// later save would erase the scenes the other had saved, so the first copy holds an advisory lock
// on `lumora.lock` in the folder for its whole run. The kernel drops it when the process ends,
// however it ends, so a killed run never blocks the next one.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace lumora::host {

inline constexpr const char* kLockFileName = "lumora.lock";

class DataFolderLock {
 public:
  // Takes the lock without waiting, creating the folder and the lock file when they are missing.
  // A folder that cannot hold the lock file (read-only, full) is not locked: nothing can be saved
  // into it either, so a second copy could lose nothing there.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Another process holds the folder's lock.
  bool heldByAnother() const { return m_heldByAnother; }
  // That process, where the system tells it (0 otherwise).
  pid_t holder() const;

 private:
  int m_fd = -1;
  bool m_heldByAnother = false;
};

// A second copy's answer: one line saying Lumora already runs with `folder` (and, in the control
// mode, the same as an error answer on stdout); the first copy is asked to come forward. Returns
// the exit code.
int refuseSecondCopy(const DataFolderLock& lock, const std::filesystem::path& folder, bool control);

// Lets another copy ask this one to come forward; call before taking the lock, so that a copy
// holding it always answers the request.
void listenForComeForward();
// Asks `holder` to bring its window forward, when it is a copy of this very program.
void askToComeForward(pid_t holder);
// True once after another copy asked.
bool comeForwardAsked();

}  // namespace lumora::host
