// The progress store: per level and scene the finished marks of the child playing now, kept in
// "myDB.txt" in the data folder (a second child's in "children/2/myDB.txt", ...) as 48 lines of decimal integers (line k: level 1 + (k-1) div 12, scene (k-1) mod 12).
//
// The file is the child's only record of what they have done, so it is handled with care:
// - every save replaces the file atomically, so a crash mid-write never leaves half a file;
// - a damaged file (fewer than 48 lines, a line that is not a decimal integer as the file is
//   written: digits only, no sign, no blanks; or larger than 64 KB) loads what parses (the rest
//   count as 0) and is kept beside it: copied to "myDB.txt.bad" (then ".bad.2" ... ".bad.10"; once
//   all ten are taken, the oldest goes and the rest move down one name), or, when too large,
//   renamed there; then it is rewritten whole and valid at once. When no copy can be kept, the
//   damaged file is left as it is;
// - a file that is there but cannot be read (another user's, no permission, a directory, a
//   link) is left alone;
// - in both of those cases, and when the data folder refuses writes, the progress lives in memory
//   for this run, with one log line.
// Values other than 0 and 1 are kept as read until their entry is written.
#include <cstddef>

#include "app/log.hpp"
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"
#include "children/child_files.hpp"
#include "progress/damaged_copy.hpp"
#include "progress/progress_file.hpp"
#include "content/book_rules.hpp"

namespace lumora {

namespace {
constexpr const char* kFileName = "myDB.txt";
using progress_file::kLevels, progress_file::kLines, progress_file::kScenes;
// 48 short lines are about 100 bytes; anything near this is not a progress file.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

using content::managerKey, content::statusKey;
}  // namespace

// Each child's own file: myDB.txt for child 1, children/N/myDB.txt for child N.
std::string UI::progressFileName() const { return childFolder(family.currentChild) + kFileName; }

// Start-up: fresh tables, then the file if there is one.
void UI::openProgressStore() {
  for (int level = 1; level <= kLevels; ++level) {
    progress.scene_completion[statusKey(level)] = {};
    progress.levelManager[managerKey(level)] = {};
  }
  progress.progressWriteFailed = progress.progressFileLeftAlone = progress.newFileOwed = false;
  if (platform.files.exists(progressFileName())) {
    progress.firsttimeUser = false;
    LoadDB();
  } else {
    progress.firsttimeUser = true;
    createDatabase();
  }
}

// At start-up the fresh file is written once the first frame is on the screen: a run that ends
// before leaves no file, and the next start begins afresh exactly as this one did.
void UI::createDatabase() {
  progress.DBTextArray.assign(kLines, "0");
  if (progress.frameShown)
    Save();
  else
    progress.newFileOwed = true;
}

void UI::frameShown() {
  progress.frameShown = true;
  if (progress.newFileOwed) Save();
}

void UI::updateDatabase() {
  progress_file::Marks marks{};
  std::size_t j = 0;
  for (int level = 1; level <= kLevels; ++level)
    for (int mark : progress.levelManager[managerKey(level)]) marks[j++] = mark;
  progress.DBTextArray = progress_file::lines(marks);
  Save();
}

void UI::Save() {
  progress.newFileOwed = false;  // whatever is saved now holds at least what the fresh file would
  if (progress.progressFileLeftAlone) return;  // DBTextArray keeps the lines; the file stays as it was
  const std::string file = progressFileName();
  const WriteResult written = platform.files.writeAtomic(file, progress_file::text(progress.DBTextArray));
  if (written.ok()) return;
  // Said once a run: a full disk refuses every later save the same way.
  if (!progress.progressWriteFailed)
    appLog("cannot write " + file + " in the data folder (" + written.reason + "): progress is kept for this run only");
  progress.progressWriteFailed = true;
}

void UI::LoadDB() {
  const std::string file = progressFileName();
  std::string text;
  const ReadResult read = platform.files.read(file, text, kMaxFileBytes);
  if (read.status == ReadStatus::Missing) {
    createDatabase();
    return;
  }
  if (read.status == ReadStatus::NotAFile || read.status == ReadStatus::Failed) {
    appLog(file + " " + read.reason +
           "; it is left alone and progress is kept in memory for this run");
    progress.progressFileLeftAlone = true;
    return;
  }
  const progress_file::Parsed parsed =
      progress_file::parse(text, read.status == ReadStatus::TooLarge, read.reason);
  std::size_t j = 0;
  for (int level = 1; level <= kLevels; ++level) {
    std::array<int, 12>& marks = progress.levelManager[managerKey(level)];
    std::array<int, 12>& status = progress.scene_completion[statusKey(level)];
    for (int scene = 0; scene < kScenes; ++scene, ++j) {
      marks[static_cast<std::size_t>(scene)] = parsed.marks[j];
      status[static_cast<std::size_t>(scene)] = parsed.marks[j];
    }
  }
  const std::string& damage = parsed.damage;
  if (damage.empty()) return;
  // Keep what was there for a grown-up to look at, then make the file whole again.
  const KeptCopy kept = keepDamagedCopy(platform.files, file, text, read.status == ReadStatus::TooLarge);
  if (kept.name.empty()) {
    appLog(file + " was damaged (" + damage + ") and no copy of it could be kept (" + kept.whyNot +
           "): it is left alone and progress is kept in memory for this run");
    progress.progressFileLeftAlone = true;
    updateDatabase();
    return;
  }
  appLog(file + " was damaged (" + damage + "): kept as " + kept.name + madeRoomNote(kept) +
         " and rewritten from what it held");
  updateDatabase();
}

void UI::ResetAll() {
  shell.setFontSize(content::scenePage::kSentenceWordStyle, static_cast<float>(reading.sentenceFontsize));
  platform.resources.releaseUnused();
  nextPage_sound();
  init_Wiggle();
  resetWordArray();
  resetReading();
  resetSpelling();
  progress.levelCompletion["All4Completed"] = false;
  for (int level = 1; level <= kLevels; ++level) progress.scene_completion[statusKey(level)] = {};
  progress.firsttimeUser = true;
  for (int level = 1; level <= kLevels; ++level) progress.levelManager[managerKey(level)] = {};
  updateDatabase();
}

void UI::forgetFirstTime() { progress.firsttimeUser = false; }

}  // namespace lumora
