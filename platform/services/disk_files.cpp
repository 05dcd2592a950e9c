#include "disk_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace lumora {

namespace {

void logFailure(const char* operation, const std::filesystem::path& path, int error) {
  std::fprintf(stderr, "lumora: files: %s %s: %s\n", operation, path.c_str(), std::strerror(error));
}

// Writes all of `text`, resuming after short writes and signals.
bool writeAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// The rename is only durable once the folder's own entry list has reached the disk.
bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

constexpr std::size_t kTemporarySuffix = 6;  // mkstemp's "XXXXXX"

std::string temporaryPattern(const std::filesystem::path& folder, const std::string& name) {
  return (folder / ("." + name + "." + std::string(kTemporarySuffix, 'X'))).string();
}

bool isTemporaryName(const std::string& entry) {
  // "." + a plain name of at least one character + "." + the suffix.
  if (entry.size() < 1 + 1 + 1 + kTemporarySuffix || entry[0] != '.') return false;
  const std::size_t dot = entry.size() - kTemporarySuffix - 1;
  if (entry[dot] != '.' || !DiskFiles::isPlainName(entry.substr(1, dot - 1))) return false;
  for (std::size_t i = dot + 1; i < entry.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
  return true;
}

}  // namespace

DiskFiles::DiskFiles(std::filesystem::path folder) : m_folder(std::move(folder)) {
  std::error_code error;
  std::filesystem::create_directories(m_folder, error);
  if (error)
    std::fprintf(stderr, "lumora: files: cannot create data folder %s: %s\n", m_folder.c_str(),
                 error.message().c_str());
  else
    removeStaleTemporaries();
}

bool DiskFiles::isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::filesystem::path DiskFiles::pathOf(const std::string& name, const char* operation) const {
  if (isPlainName(name)) return m_folder / name;
  std::fprintf(stderr, "lumora: files: %s refused: \"%s\" is not a plain file name\n", operation, name.c_str());
  return {};
}

bool DiskFiles::exists(const std::string& name) const {
  const auto path = pathOf(name, "exists");
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

ReadResult DiskFiles::read(const std::string& name, std::string& text, std::size_t maxBytes) const {
  const auto path = pathOf(name, "read");
  if (path.empty()) return {ReadStatus::Failed, "is not a plain file name"};
  return readFileCapped(path, maxBytes, text, LinkPolicy::Refuse);
}

bool DiskFiles::writeAtomic(const std::string& name, const std::string& text) {
  const auto target = pathOf(name, "write");
  if (target.empty()) return false;
  if (struct stat info {}; ::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "lumora: files: not replacing %s: it %s\n", target.c_str(),
                 S_ISLNK(info.st_mode) ? "is a symbolic link" : "is not a regular file");
    return false;
  }
  // A hidden name in the same folder, so the rename never crosses file systems.
  std::string temporary = temporaryPattern(m_folder, name);
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    logFailure("create temporary for", target, errno);
    return false;
  }
  // Held until the rename is done: start-up cleaning leaves a locked temporary alone.
  ::flock(fd, LOCK_EX);
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const int writeError = errno;
  bool done = false;
  if (!written)
    logFailure("write", target, writeError);
  else if (::rename(temporary.c_str(), target.c_str()) != 0)
    logFailure("replace", target, errno);
  else
    done = true;
  if (!done) ::unlink(temporary.c_str());
  const bool closed = ::close(fd) == 0;
  if (done && !closed) logFailure("close", target, errno);
  if (done && !syncFolder(m_folder)) logFailure("sync folder of", target, errno);
  return done;
}

Files::Placed DiskFiles::writeNew(const std::string& name, const std::string& text) {
  const auto target = pathOf(name, "write");
  if (target.empty()) return Placed::Failed;
  // O_EXCL: an existing name, a symbolic link included, is never opened.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return Placed::NameTaken;
    logFailure("create", target, errno);
    return Placed::Failed;
  }
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    logFailure("write", target, written ? errno : error);
    ::unlink(target.c_str());
    return Placed::Failed;
  }
  if (!syncFolder(m_folder)) logFailure("sync folder of", target, errno);
  return Placed::Done;
}

Files::Placed DiskFiles::moveAside(const std::string& from, const std::string& to) {
  const auto source = pathOf(from, "move");
  const auto target = pathOf(to, "move");
  if (source.empty() || target.empty()) return Placed::Failed;
  int moved = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without a no-replace rename: a hard link claims the name just as safely.
    moved = ::link(source.c_str(), target.c_str());
    if (moved == 0) ::unlink(source.c_str());
  }
  if (moved != 0) {
    if (errno == EEXIST) return Placed::NameTaken;
    logFailure("move aside", source, errno);
    return Placed::Failed;
  }
  if (!syncFolder(m_folder)) logFailure("sync folder of", target, errno);
  return Placed::Done;
}

bool DiskFiles::append(const std::string& name, const std::string& text) {
  const auto path = pathOf(name, "append");
  if (path.empty()) return false;
  // No-follow and non-blocking: a link is refused, and a FIFO is refused rather than waited on.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ELOOP)
      std::fprintf(stderr, "lumora: files: not appending to %s: it is a symbolic link\n", path.c_str());
    else
      logFailure("open", path, errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "lumora: files: not appending to %s: it is not a regular file\n", path.c_str());
    ::close(fd);
    return false;
  }
  // One write() per call, unbuffered: the line is in the file as soon as this returns.
  const bool written = writeAll(fd, text);
  const int error = errno;
  ::close(fd);
  if (!written) logFailure("append to", path, error);
  return written;
}

// A temporary is "." + name + "." + six characters of mkstemp's alphabet. One that nobody holds
// locked belongs to a save that was killed.
void DiskFiles::removeStaleTemporaries() {
  std::error_code error;
  for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (!isTemporaryName(entry)) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(it->path().c_str());
    ::close(fd);
  }
}

}  // namespace lumora
