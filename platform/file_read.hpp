// Reading a whole file that the program parses (the progress file, the settings, the style sheet,
// the scene setup, fonts) without trusting what sits at the path: only a regular file is read,
// and only up to a size cap, so a FIFO, a device such as /dev/zero, a directory or a huge file
// never hangs the start or exhausts memory. The open never blocks (a FIFO is refused, not waited
// on).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace lumora {

enum class ReadStatus {
  Read,       // the whole file is in the text
  Missing,    // nothing at the path
  NotAFile,   // a directory, a FIFO, a device, or (when links are refused) a symbolic link
  TooLarge,   // a regular file over the cap; the text holds its first maxBytes bytes
  Failed,     // present but cannot be read (permission, I/O error)
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  // What was found, to follow the path in a log line: "does not exist", "is a directory", "is a
  // symbolic link", "is a FIFO, not a regular file", "is larger than 1 MB", "cannot be read:
  // Permission denied".
  std::string reason;

  bool ok() const { return status == ReadStatus::Read; }
};

// Whether a symbolic link at the path is followed (pack files) or refused (the data folder).
enum class LinkPolicy { Follow, Refuse };

ReadResult readFileCapped(const std::filesystem::path& path, std::size_t maxBytes, std::string& text,
                          LinkPolicy links = LinkPolicy::Follow);

// "64 KB", "16 MB": a cap as a grown-up reads it.
std::string sizeText(std::size_t bytes);

}  // namespace lumora
