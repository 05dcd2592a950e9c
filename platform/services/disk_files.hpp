// Files of the app's persistent data folder on disk (myDB.txt, analytics.jsonl, children/2/myDB.txt).
//
// Names are plain names inside the folder, or paths of up to four plain names joined by "/"
// ("children/2/myDB.txt"); "", "." or ".." anywhere, a leading "/" or an empty part is refused with
// a log line, and so is a folder on the way that is a symbolic link or not a folder, so nothing the
// app builds can reach outside the data folder. Writes make the missing folders on the way (0700).
// writeAtomic never leaves a half-written file behind: the text goes to a temporary file in the
// same folder, is synced, renamed over the target and the folder entry is synced too, so after a
// crash or power loss the file holds either the old or the new text. A save killed half way
// leaves its temporary (".myDB.txt.AbC123"); the next start removes it (in a folder below, the
// first use of that folder in the next run does). Each temporary is locked while its save runs, so a second copy of the program never removes one that is in use.
//
// Nothing follows a symbolic link: reads refuse one, writes never go through one, and appends
// go only into a regular file. Failed writes say why to the caller and log nothing themselves.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
  std::vector<std::string> list(const std::string& folder) const override;
  std::string location(const std::string& name) const override { return (m_folder / name).string(); }

  const std::filesystem::path& folder() const { return m_folder; }
  // True for one name that stays inside the folder.
  static bool isPlainName(const std::string& name);
  // True for plain names joined by "/", at most kMostParts of them.
  static bool isDataPath(const std::string& name);
  static constexpr std::size_t kMostParts = 4;

 private:
  enum class Walk { There, Missing, Refused };
  // Checks the folders of `relative` (below the data folder) one by one, each of which must be a
  // real folder; makes the missing ones when `make`, else stops at the first (Missing).
  Walk walkFolders(const std::filesystem::path& relative, bool make, const char* operation) const;
  // The full path, or empty (with a log line) for a name that is refused.
  std::filesystem::path pathOf(const std::string& name, const char* operation, bool makeFolders = false) const;
  void removeStaleTemporaries(const std::filesystem::path& folder) const;
  void syncFolder(const std::filesystem::path& folder);

  std::filesystem::path m_folder;
  bool m_folderSyncFailed = false;  // said once: later saves stay quiet about it
  mutable std::set<std::string> m_cleanedFolders;  // folders whose stale temporaries are gone this run
};

}  // namespace lumora
