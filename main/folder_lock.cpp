#include "folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

namespace lumora::host {

namespace {

std::atomic<bool> g_comeForward{false};

extern "C" void onComeForward(int) { g_comeForward = true; }

// The lock file, opened without following a link or waiting on a FIFO: for writing where the
// folder allows it, else for reading (a lock needs no more).
int openLockFile(const std::filesystem::path& path) {
  const int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
  return fd >= 0 ? fd : ::open(path.c_str(), O_RDONLY | flags);
}

bool sameFile(const char* a, const char* b) {
  struct stat sa {}, sb {};
  return ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path path = folder / kLockFileName;
  m_fd = openLockFile(path);
  if (m_fd < 0) return;
  struct stat st {};
  if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "lumora: %s is not a plain file; another copy could run on this data folder\n",
                 path.c_str());
    ::close(m_fd);
    m_fd = -1;
    return;
  }
  if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) m_heldByAnother = errno == EWOULDBLOCK;
}

DataFolderLock::~DataFolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}

pid_t DataFolderLock::holder() const {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return 0;
  // Lines like "3: FLOCK  ADVISORY  WRITE 4242 fe:00:10953287 0 EOF"; waiters have "->" first.
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    int pid = 0;
    unsigned major = 0, minor = 0;
    unsigned long inode = 0;
    if (std::sscanf(line.c_str(), "%*d: FLOCK %*s %*s %d %x:%x:%lu", &pid, &major, &minor, &inode) == 4 &&
        major == ::major(st.st_dev) && minor == ::minor(st.st_dev) && inode == st.st_ino)
      return pid;
  }
  return 0;
}

void listenForComeForward() {
  struct sigaction action {};
  action.sa_handler = onComeForward;
  action.sa_flags = SA_RESTART;  // a read of the next command goes on
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGUSR1, &action, nullptr);
}

void askToComeForward(pid_t holder) {
  // Only a copy of this program listens; to anything else the signal would be fatal.
  if (holder <= 0 || holder == ::getpid()) return;
  if (sameFile(("/proc/" + std::to_string(holder) + "/exe").c_str(), "/proc/self/exe")) ::kill(holder, SIGUSR1);
}

bool comeForwardAsked() { return g_comeForward.exchange(false); }

int refuseSecondCopy(const DataFolderLock& lock, const std::filesystem::path& folder, bool control) {
  const std::string said = "Lumora is already running with the data folder " + folder.string();
  std::fprintf(stderr, "lumora: %s\n", said.c_str());
  if (control) std::printf("%s\n", nlohmann::json{{"ok", false}, {"error", said}}.dump().c_str());
  askToComeForward(lock.holder());
  return 1;
}

}  // namespace lumora::host
