#include "disk_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

WriteResult failed(const std::string& what) { return {false, what}; }
WriteResult failed(const std::string& what, int error) { return {false, what + ": " + std::strerror(error)}; }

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

constexpr std::size_t kTemporarySuffix = 6;  // mkstemp's "XXXXXX"

// Beside the target, so the rename never crosses file systems.
std::string temporaryPattern(const std::filesystem::path& target) {
  return (target.parent_path() / ("." + target.filename().string() + "." + std::string(kTemporarySuffix, 'X'))).string();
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
    removeStaleTemporaries(m_folder);
  m_cleanedFolders.insert(m_folder.string());
}

// A rename is only durable once the folder's own entry list has reached the disk. The file is
// whole either way, so a failure here is said once and not again.
void DiskFiles::syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (synced || m_folderSyncFailed) return;
  m_folderSyncFailed = true;
  logFailure("sync the folder", folder, error);
}

bool DiskFiles::isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

bool DiskFiles::isDataPath(const std::string& name) {
  std::size_t parts = 0, begin = 0;
  while (true) {
    const std::size_t end = std::min(name.find('/', begin), name.size());
    if (!isPlainName(name.substr(begin, end - begin)) || ++parts > kMostParts) return false;
    if (end == name.size()) return true;
    begin = end + 1;
  }
}

DiskFiles::Walk DiskFiles::walkFolders(const std::filesystem::path& relative, bool make, const char* operation) const {
  std::filesystem::path folder = m_folder;
  for (const std::filesystem::path& part : relative) {
    folder /= part;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
      if (errno != ENOENT) return Walk::Refused;
      if (!make) return Walk::Missing;
      if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        logFailure("create the folder", folder, errno);
        return Walk::Refused;
      }
      m_cleanedFolders.insert(folder.string());  // new, so nothing stale in it
      continue;
    }
    if (!S_ISDIR(info.st_mode)) {
      std::fprintf(stderr, "lumora: files: %s refused: %s is not a folder\n", operation, folder.c_str());
      return Walk::Refused;
    }
  }
  // A save killed in a folder below left its temporary there: cleaned on the folder's first use in a run.
  if (m_cleanedFolders.insert(folder.string()).second) removeStaleTemporaries(folder);
  return Walk::There;
}

std::filesystem::path DiskFiles::pathOf(const std::string& name, const char* operation, bool makeFolders) const {
  if (!isDataPath(name)) {
    std::fprintf(stderr, "lumora: files: %s refused: \"%s\" is not a plain file name\n", operation, name.c_str());
    return {};
  }
  const std::filesystem::path relative(name);
  // A missing folder on the way is no refusal: the name then holds nothing.
  if (walkFolders(relative.parent_path(), makeFolders, operation) == Walk::Refused) return {};
  return m_folder / relative;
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

WriteResult DiskFiles::writeAtomic(const std::string& name, const std::string& text) {
  const auto target = pathOf(name, "write", true);
  if (target.empty()) return failed("is not a plain file name");
  if (struct stat info {}; ::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return failed(S_ISLNK(info.st_mode) ? "is a symbolic link" : "is not a regular file");
  std::string temporary = temporaryPattern(target);
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failed("cannot create a temporary file", errno);
  // Held until the rename is done: start-up cleaning leaves a locked temporary alone.
  ::flock(fd, LOCK_EX);
  WriteResult result;
  if (!writeAll(fd, text))
    result = failed("cannot write", errno);
  else if (::fsync(fd) != 0)
    result = failed("cannot flush to the disk", errno);
  else if (::rename(temporary.c_str(), target.c_str()) != 0)
    result = failed("cannot replace it", errno);
  else
    result.written = true;
  if (!result.written) ::unlink(temporary.c_str());
  ::close(fd);  // after fsync and rename, a late close error loses nothing
  if (result.written) syncFolder(target.parent_path());
  return result;
}

Files::Placed DiskFiles::writeNew(const std::string& name, const std::string& text) {
  const auto target = pathOf(name, "write", true);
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
  syncFolder(target.parent_path());
  return Placed::Done;
}

Files::Placed DiskFiles::moveAside(const std::string& from, const std::string& to) {
  const auto source = pathOf(from, "move");
  if (source.empty()) return Placed::Failed;
  const auto target = pathOf(to, "move", true);
  if (target.empty()) return Placed::Failed;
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
  syncFolder(target.parent_path());
  if (source.parent_path() != target.parent_path()) syncFolder(source.parent_path());
  return Placed::Done;
}

WriteResult DiskFiles::append(const std::string& name, const std::string& text) {
  const auto path = pathOf(name, "append", true);
  if (path.empty()) return failed("is not a plain file name");
  // No-follow and non-blocking: a link is refused, and a FIFO is refused rather than waited on.
  // Read too: the last byte there tells whether the file ends on a whole line.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ELOOP) return failed("is a symbolic link");
    if (errno == ENXIO) return failed("is not a regular file");  // a FIFO nobody reads
    return failed("cannot be opened", errno);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return failed("is not a regular file");
  }
  // A line an earlier run left cut short (killed mid-write) ends where the next one begins, so
  // the two are not glued into one line that no reader can take.
  const off_t start = info.st_size;
  char last = '\n';
  const std::string whole = start > 0 && ::pread(fd, &last, 1, start - 1) == 1 && last != '\n' ? "\n" + text : text;
  // One write() per call, unbuffered: the line is in the file as soon as this returns. One cut
  // short (a full disk) is taken back out, so the file keeps ending on a whole line.
  WriteResult result{true, {}};
  if (!writeAll(fd, whole)) {
    result = failed("cannot write", errno);
    // Should even this fail, the next append begins on a new line.
    [[maybe_unused]] const int cut = ::ftruncate(fd, start);
  }
  ::close(fd);
  return result;
}

std::optional<std::uintmax_t> DiskFiles::sizeOf(const std::string& name) const {
  const auto path = pathOf(name, "size");
  struct stat info {};
  if (path.empty() || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(info.st_size);
}

WriteResult DiskFiles::renameOver(const std::string& from, const std::string& to) {
  const auto source = pathOf(from, "rename");
  if (source.empty()) return failed("is not a plain file name");
  const auto target = pathOf(to, "rename", true);
  if (target.empty()) return failed("is not a plain file name");
  // rename() acts on the names themselves and never follows a link in them; refusing anything but
  // regular files keeps a directory or a FIFO someone put there as it is.
  struct stat info {};
  if (::lstat(source.c_str(), &info) != 0) return failed("cannot be renamed", errno);
  if (!S_ISREG(info.st_mode)) return failed("is not a regular file");
  if (::lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return failed("cannot be renamed over " + to + ": it is not a regular file");
  if (::rename(source.c_str(), target.c_str()) != 0) return failed("cannot be renamed to " + to, errno);
  syncFolder(target.parent_path());
  return {true, {}};
}

std::vector<std::string> DiskFiles::list(const std::string& folder) const {
  if (!folder.empty() && (!isDataPath(folder) || walkFolders(folder, false, "list") != Walk::There)) return {};
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(m_folder / folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A temporary is "." + name + "." + six characters of mkstemp's alphabet. One that nobody holds
// locked belongs to a save that was killed.
void DiskFiles::removeStaleTemporaries(const std::filesystem::path& folder) const {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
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
