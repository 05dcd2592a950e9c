/*
 * Opens the path once, checks the type of the opened file, then reads into a local string up to
 * one byte past the cap. That extra byte tells a file over the cap from one that just fits. Each
 * outcome becomes a status and a reason phrase.
 */
#include "file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace lumora {

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

std::string cannotRead(int error) { return std::string("cannot be read: ") + std::strerror(error); }

ReadResult result(ReadStatus status, std::string reason) { return {status, std::move(reason)}; }

// Reads until the end of the file or one byte past the cap, whichever comes first: a file that
// grows while it is read (or claims a size of 0, as /proc files do) stays bounded too.
bool readUpTo(int fd, std::size_t limit, std::string& out) {
  out.clear();
  char buffer[65536];
  while (out.size() < limit) {
    // With a limit of 65537 the first read asks for 65536 bytes and the next for at most 1.
    const std::size_t want = std::min(sizeof buffer, limit - out.size());
    const ssize_t got = ::read(fd, buffer, want);
    if (got < 0) {
      // A signal interrupted the read before any data arrived, so try again.
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

std::string sizeText(std::size_t bytes) {
  // Only exact multiples get a unit: 2048 gives "2 KB", 1536 gives "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

ReadResult readFileCapped(const std::filesystem::path& path, std::size_t maxBytes, std::string& text, LinkPolicy links) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (links == LinkPolicy::Refuse) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    // Saved at once, since later calls may overwrite errno.
    const int error = errno;
    if (error == ENOENT) return result(ReadStatus::Missing, "does not exist");
    if (error == ELOOP && links == LinkPolicy::Refuse) return result(ReadStatus::NotAFile, "is a symbolic link");
    return result(ReadStatus::Failed, cannotRead(error));
  }
  struct stat info {};
  ReadResult found;
  std::string content;
  // Asks the descriptor, not the path, so the check holds for the very file being read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    found = result(ReadStatus::Failed, cannotRead(errno));
  } else if (!S_ISREG(info.st_mode)) {
    found = result(ReadStatus::NotAFile, kindOf(info.st_mode));
  } else if (!readUpTo(fd, maxBytes + 1, content)) {
    found = result(ReadStatus::Failed, cannotRead(errno));
  } else if (content.size() > maxBytes || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    // Drops the extra byte. The min matters when st_size exceeds the cap but fewer bytes arrived:
    // resizing must not pad with zeros.
    content.resize(std::min(content.size(), maxBytes));
    found = result(ReadStatus::TooLarge, "is larger than " + sizeText(maxBytes));
  } else {
    found = result(ReadStatus::Read, {});
  }
  ::close(fd);
  // For other statuses the caller's text keeps its old content.
  if (found.status == ReadStatus::Read || found.status == ReadStatus::TooLarge) text = std::move(content);
  return found;
}

}  // namespace lumora
