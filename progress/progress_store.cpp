// The progress store: per level and scene the finished marks, kept in "myDB.txt" in the data
// folder as 48 lines of decimal integers (line k: level 1 + (k-1) div 12, scene (k-1) mod 12).
//
// The file is the child's only record of what they have done, so it is handled with care:
// - every save replaces the file atomically, so a crash mid-write never leaves half a file;
// - a damaged file (fewer than 48 lines, or a line that is not a decimal integer) loads what
//   parses (the rest count as 0), is kept beside it as "myDB.txt.bad" byte for byte, and is
//   rewritten whole and valid at once;
// - a data folder that refuses writes keeps the progress in memory for this run, with one log line.
// Values other than 0 and 1 are kept as read until their entry is written.
#include <charconv>
#include <cstddef>

#include "app/log.hpp"
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {
constexpr const char* kFileName = "myDB.txt";
constexpr const char* kDamagedCopy = "myDB.txt.bad";
constexpr int kLevels = 4, kScenes = 12, kLines = kLevels * kScenes;

std::string managerKey(int level) { return "Level" + std::to_string(level) + "_scene_complete"; }
std::string statusKey(int level) { return "Level" + std::to_string(level) + "_status"; }

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// A decimal integer, optionally signed, with surrounding blanks (a CR from an edited file) allowed.
bool parseDecimal(const std::string& line, int& value) {
  std::size_t first = line.find_first_not_of(" \t\r");
  std::size_t last = line.find_last_not_of(" \t\r");
  if (first == std::string::npos) return false;
  const char* begin = line.data() + first;
  const char* end = line.data() + last + 1;
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end && begin != end;
}
}  // namespace

// Start-up: fresh tables, then the file if there is one.
void UI::openProgressStore() {
  for (int level = 1; level <= kLevels; ++level) {
    scene_completion[statusKey(level)] = {};
    levelManager[managerKey(level)] = {};
  }
  if (platform.files.exists(kFileName)) {
    firsttimeUser = false;
    LoadDB();
  } else {
    firsttimeUser = true;
    createDatabase();
  }
}

void UI::createDatabase() {
  DBTextArray.assign(kLines, "0");
  Save();
}

void UI::updateDatabase() {
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int level = 1; level <= kLevels; ++level) {
    const std::array<int, 12>& marks = levelManager[managerKey(level)];
    for (int scene = 0; scene < kScenes; ++scene) lines.push_back(std::to_string(marks[static_cast<std::size_t>(scene)]));
  }
  DBTextArray = std::move(lines);
  Save();
}

void UI::Save() {
  std::string text;
  for (const std::string& line : DBTextArray) text += line + "\n";
  if (platform.files.writeAtomic(kFileName, text)) return;
  if (!m_progressWriteFailed) appLog("cannot write myDB.txt in the data folder: progress is kept for this run only");
  m_progressWriteFailed = true;
}

void UI::LoadDB() {
  std::string text;
  const bool readable = platform.files.read(kFileName, text);
  const std::vector<std::string> lines = splitLines(text);
  bool damaged = !readable || lines.size() < static_cast<std::size_t>(kLines);
  std::size_t j = 0;
  for (int level = 1; level <= kLevels; ++level) {
    std::array<int, 12>& marks = levelManager[managerKey(level)];
    std::array<int, 12>& status = scene_completion[statusKey(level)];
    for (int scene = 0; scene < kScenes; ++scene, ++j) {
      int value = 0;
      if (j < lines.size() && !parseDecimal(lines[j], value)) {
        value = 0;
        damaged = true;
      }
      marks[static_cast<std::size_t>(scene)] = value;
      status[static_cast<std::size_t>(scene)] = value;
    }
  }
  if (!damaged) return;
  // Keep what was there for a grown-up to look at, then make the file whole again.
  if (readable) platform.files.writeAtomic(kDamagedCopy, text);
  appLog(readable ? "myDB.txt was damaged: kept as myDB.txt.bad and rewritten from what it held"
                  : "myDB.txt could not be read: rewritten");
  updateDatabase();
}

void UI::ResetAll() {
  skin.style(content::scenePage::kSentenceWordStyle).fontSize = static_cast<float>(sentenceFontsize);
  platform.resources.releaseUnused();
  nextPage_sound();
  init_Wiggle();
  resetWordArray();
  sceneCompleted = false;
  AllThreeFound = 0;
  startwordReading = false;
  tween = false;
  shareOffset = 0;
  Letter_elapsedTimer = 0;
  letterReadingtmp = {};
  startTimer = static_cast<float>(platform.clock.now());
  grow = false;
  for (int k = 0; k <= 6; ++k) dictionary["Answer_found_blue_" + std::to_string(k)] = 0;
  levelCompletion["All4Completed"] = false;
  for (int level = 1; level <= kLevels; ++level) scene_completion[statusKey(level)] = {};
  firsttimeUser = true;
  for (int level = 1; level <= kLevels; ++level) levelManager[managerKey(level)] = {};
  updateDatabase();
}

}  // namespace lumora
