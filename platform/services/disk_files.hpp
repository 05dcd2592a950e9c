// Files of the app's persistent data folder on disk (myDB.txt, analytics.jsonl).
//
// Names are plain file names inside the folder: a name with a path separator, "." or ".." is
// refused with a log line, so nothing the app builds can reach outside the data folder.
// writeAtomic never leaves a half-written file behind: the text goes to a temporary file in the
// same folder, is synced, renamed over the target and the folder entry is synced too, so after a
// crash or power loss the file holds either the old or the new text. A save killed half way
// leaves its temporary (".myDB.txt.AbC123"); the next start removes it. Each temporary is locked
// while its save runs, so a second copy of the program never removes one that is in use.
//
// Nothing follows a symbolic link: reads refuse one, writes never go through one, and appends
// go only into a regular file. Failed writes say why to the caller and log nothing themselves.
#pragma once

#include <filesystem>
#include <string>

#include "platform/services.hpp"

namespace lumora {

class DiskFiles final : public Files {
 public:
  // Creates the folder (and its parents) when missing; a failure is logged and every later
  // write fails cleanly. Removes the temporaries of saves that were killed.
  explicit DiskFiles(std::filesystem::path folder);

  bool exists(const std::string& name) const override;
  ReadResult read(const std::string& name, std::string& text, std::size_t maxBytes) const override;
  WriteResult writeAtomic(const std::string& name, const std::string& text) override;
  Placed writeNew(const std::string& name, const std::string& text) override;
  Placed moveAside(const std::string& from, const std::string& to) override;
  WriteResult append(const std::string& name, const std::string& text) override;
  std::optional<std::uintmax_t> sizeOf(const std::string& name) const override;
  WriteResult renameOver(const std::string& from, const std::string& to) override;
  std::string location(const std::string& name) const override { return (m_folder / name).string(); }

  const std::filesystem::path& folder() const { return m_folder; }
  // True for a name that stays inside the folder.
  static bool isPlainName(const std::string& name);

 private:
  // The full path, or empty (with a log line) for a name that is not plain.
  std::filesystem::path pathOf(const std::string& name, const char* operation) const;
  void removeStaleTemporaries();
  void syncFolder();

  std::filesystem::path m_folder;
  bool m_folderSyncFailed = false;  // said once: later saves stay quiet about it
};

}  // namespace lumora
