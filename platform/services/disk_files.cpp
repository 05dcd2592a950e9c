#include "disk_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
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

}  // namespace

DiskFiles::DiskFiles(std::filesystem::path folder) : m_folder(std::move(folder)) {
  std::error_code error;
  std::filesystem::create_directories(m_folder, error);
  if (error)
    std::fprintf(stderr, "lumora: files: cannot create data folder %s: %s\n", m_folder.c_str(),
                 error.message().c_str());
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
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool DiskFiles::read(const std::string& name, std::string& text) const {
  const auto path = pathOf(name, "read");
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    logFailure("read", path, errno);
    return false;
  }
  text = std::move(buffer).str();
  return true;
}

bool DiskFiles::writeAtomic(const std::string& name, const std::string& text) {
  const auto target = pathOf(name, "write");
  if (target.empty()) return false;
  // A hidden name in the same folder, so the rename never crosses file systems.
  std::string temporary = (m_folder / ("." + name + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    logFailure("create temporary for", target, errno);
    return false;
  }
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    logFailure("write", target, written ? errno : writeError);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    logFailure("replace", target, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (!syncFolder(m_folder)) logFailure("sync folder of", target, errno);
  return true;
}

bool DiskFiles::append(const std::string& name, const std::string& text) {
  const auto path = pathOf(name, "append");
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    logFailure("open", path, errno);
    return false;
  }
  // One write() per call, unbuffered: the line is in the file as soon as this returns.
  const bool written = writeAll(fd, text);
  const int error = errno;
  ::close(fd);
  if (!written) logFailure("append to", path, error);
  return written;
}

}  // namespace lumora
