// The grown-up's progress view, reached from the options screen through the parent gate: for the
// child picked at the top, the 4 x 12 grid of scenes (done now, or done before and replayed since),
// the words spelled this week, the words with the most refused drops, the letters most often
// dropped on another letter's well, the minutes played on each of the last fourteen days as a bar
// chart, and "Save report", which writes the same figures into the data folder as a web page and a
// CSV table and says where.
//
// The figures are worked out when the view opens or another child is picked, never while drawing.
#include <algorithm>
#include <cstdio>

#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"
#include "learning/child_lookup.hpp"
#include "learning/learning_report.hpp"
#include "progress/progress_file.hpp"
#include "content/book_rules.hpp"

namespace lumora {

namespace {

namespace catalogue = content::progressView;
using learning::kChartDays;
using learning::kLevels;
using learning::kScenes;
using learning::SceneMark;

constexpr Color kDone{140 / 255.0f, 198 / 255.0f, 63 / 255.0f, 1};
constexpr Color kDoneBefore{1, 196 / 255.0f, 0, 1};
constexpr Color kNotYet{0.86f, 0.86f, 0.86f, 1};
constexpr Color kBar{242 / 255.0f, 100 / 255.0f, 63 / 255.0f, 1};
constexpr Color kAxis{74 / 255.0f, 59 / 255.0f, 92 / 255.0f, 1};

// The grid: a column of level names, then twelve cells a row.
constexpr float kGridLeft = 120, kGridTop = 330, kLevelColumn = 200, kCellPitch = 66, kCellSize = 56, kRowPitch = 80;
// The chart: fourteen bars over the width, their minutes above and their day of the month below.
constexpr float kChartLeft = 120, kChartWidth = 1400, kChartBase = 1330, kChartHeight = 330;
constexpr float kListLeft = 1190, kListWidth = 400, kListGap = 20, kListLine = 56;

Rect cellRect(int level, int scene) {
  return {kGridLeft + kLevelColumn + kCellPitch * static_cast<float>(scene),
          kGridTop + 60 + kRowPitch * static_cast<float>(level), kCellSize, kCellSize};
}

Color markColour(SceneMark mark) {
  switch (mark) {
    case SceneMark::Done: return kDone;
    case SceneMark::DoneBefore: return kDoneBefore;
    default: return kNotYet;
  }
}

learning::ProgressMarks marksFrom(const std::map<std::string, std::array<int, 12>>& levelManager) {
  learning::ProgressMarks marks{};
  for (int level = 0; level < kLevels; ++level)
    if (const auto row = levelManager.find(content::managerKey(level + 1)); row != levelManager.end())
      marks[static_cast<std::size_t>(level)] = row->second;
  return marks;
}

}  // namespace

// The child playing now has its marks in memory; another child's are read from its file.
learning::ProgressMarks UI::savedMarksOf(int child) const {
  if (child == learning::currentChild(*this)) return marksFrom(progress.levelManager);
  std::string text;
  learning::ProgressMarks marks{};
  if (!platform.files.read(learning::folderOf(child) + "myDB.txt", text, 64 * 1024).ok()) return marks;
  const progress_file::Parsed parsed = progress_file::parse(text);
  for (int line = 0; line < progress_file::kLines; ++line)
    marks[static_cast<std::size_t>(line / kScenes)][static_cast<std::size_t>(line % kScenes)] =
        parsed.marks[static_cast<std::size_t>(line)];
  return marks;
}

void UI::refreshProgressFigures() {
  LearningState& s = learning;
  const learning::LogRead read = learning::readLearningLog(platform.files, learning::folderOf(s.progressChild));
  s.progressFigures = learning::computeFigures(read.events, savedMarksOf(s.progressChild), platform.calendar.unixSeconds() * 1000);
  s.progressLines = learning::figureLines(s.progressFigures);
}

void UI::openProgressView() {
  learning.progressChild = learning::currentChild(*this);
  learning.reportSavedTo.clear();
  refreshProgressFigures();
  shell.goTo(kScreenProgressView);
  nextPage_sound();
}

void UI::closeProgressView() {
  shell.goTo(kScreenOptions);
  nextPage_sound();
}

void UI::showProgressOf(int child) {
  if (!learning::childExists(*this, child)) return;
  learning.progressChild = child;
  learning.reportSavedTo.clear();
  refreshProgressFigures();
}

// The view can be put up without `openProgressView` (the control mode sets the screen): its figures
// are then worked out before it is first drawn, for the child playing now, rather than drawn empty.
void UI::keepProgressFigures() {
  if (!learning.progressFigures.days.back().empty()) return;
  learning.progressChild = learning::currentChild(*this);
  refreshProgressFigures();
}

void UI::saveReport() {
  LearningState& s = learning;
  const learning::ReportHeading heading{s.progressChild, learning::nameOf(*this, s.progressChild),
                                        calendarDate(platform.calendar.unixSeconds())};
  const std::string base = learning::reportBaseName(heading);
  for (const auto& [name, text] : {std::pair{base + ".html", learning::reportHtml(heading, s.progressFigures)},
                                   {base + ".csv", learning::reportCsv(heading, s.progressFigures)}}) {
    const WriteResult written = platform.files.writeAtomic(name, text);
    if (written.ok()) continue;
    std::fprintf(stderr, "lumora: progress report: %s %s\n", name.c_str(), written.reason.c_str());
    s.reportSavedTo = "The report could not be saved: " + name + " " + written.reason + ".";
    return;
  }
  s.reportSavedTo = "Saved " + platform.files.location(base + ".html") + " and " + base + ".csv.";
}

void UI::drawProgressView() {
  gui::Gui& g = platform.gui;
  const LearningState& s = learning;
  const learning::LearningFigures& f = s.progressFigures;
  const learning::FigureLines& lines = s.progressLines;
  const float m = shell.BGStretchRatio;
  const auto width = static_cast<float>(shell.AppWidth), height = static_cast<float>(shell.AppHeight);
  const gui::Style& title = shell.skin.style(catalogue::kTitleStyle);
  const gui::Style& heading = shell.skin.style(catalogue::kHeadingStyle);
  const gui::Style& text = shell.skin.style(catalogue::kTextStyle);
  const gui::Style& small = shell.skin.style(catalogue::kSmallStyle);
  const Texture* blank = platform.resources.texture(content::spelling::kBackdrop.path);
  const auto fill = [&](const Rect& rect, Color colour) {
    g.setColor(colour);
    g.drawTexture(rect, blank);
    g.setColor(shell.guiTint);
  };

  g.drawTexture({-m, 0, width + 2 * m, height}, platform.resources.texture(content::options::kBackground.path));
  const bool done = g.button({-m, 43, 204, 131}, std::string(), shell.skin.style(content::shared::kDoneStyle));
  g.label({524, 40, 1000, 110}, "Progress", title);

  // The child picker: the arrows step through the children in their list's order.
  int picked = s.progressChild;
  const std::vector<int> ids = learning::childIds(*this);
  const auto at = std::find(ids.begin(), ids.end(), s.progressChild);
  if (at != ids.end() && at != ids.begin() && goodButton({440, 150, 177, 158}, std::string(), shell.skin.style(content::options::kStepStyle)))
    picked = *(at - 1);
  if (at != ids.end() && at + 1 != ids.end() && goodButton({1431, 150, 177, 158}, std::string(), shell.skin.style(content::options::kStepStyle)))
    picked = *(at + 1);
  if (at != ids.end() && at != ids.begin()) g.button({513, 204, 31, 50}, std::string(), shell.skin.style(content::options::kLeftStyle));
  if (at != ids.end() && at + 1 != ids.end()) g.button({1504, 204, 31, 50}, std::string(), shell.skin.style(content::options::kRightStyle));
  if (const Texture* avatar = learning::avatarOf(*this, s.progressChild)) g.drawTexture({660, 170, 120, 120}, avatar);
  g.label({800, 170, 600, 120}, learning::titleOf(*this, s.progressChild), title);

  // The grid of scenes.
  g.label({kGridLeft, kGridTop, 800, 56}, "Scenes", heading);
  for (int scene = 0; scene < kScenes; ++scene) {
    const Rect cell = cellRect(0, scene);
    g.label({cell.x - 10, cell.y - 50, cell.width + 20, 44}, std::to_string(scene + 1), small);
  }
  for (int level = 0; level < kLevels; ++level) {
    const Rect first = cellRect(level, 0);
    g.label({kGridLeft, first.y, kLevelColumn, kCellSize}, "Level " + std::to_string(level + 1), text);
    for (int scene = 0; scene < kScenes; ++scene) {
      const SceneMark mark = f.grid[static_cast<std::size_t>(level)][static_cast<std::size_t>(scene)];
      const Rect cell = cellRect(level, scene);
      fill(cell, markColour(mark));
      // Done before and replayed since shows a hollow centre, so it reads apart without colour too.
      if (mark == SceneMark::DoneBefore) fill({cell.x + 14, cell.y + 14, cell.width - 28, cell.height - 28}, kNotYet);
    }
  }
  const float legendY = cellRect(kLevels, 0).y + 10;
  struct LegendEntry {
    SceneMark mark;
    const char* words;
    float width;
  };
  const LegendEntry legend[] = {
      {SceneMark::Done, "done", 120}, {SceneMark::DoneBefore, "done before, replayed since", 560}, {SceneMark::NotDone, "not yet", 160}};
  float legendX = kGridLeft;
  for (const LegendEntry& entry : legend) {
    const Rect swatch{legendX, legendY + 8, 40, 40};
    fill(swatch, markColour(entry.mark));
    if (entry.mark == SceneMark::DoneBefore) fill({swatch.x + 10, swatch.y + 10, 20, 20}, kNotYet);
    g.label({legendX + 50, legendY, entry.width, 56}, entry.words, text);
    legendX += 50 + entry.width + 30;
  }

  // The word figures.
  g.label({kListLeft, kGridTop, 760, 56}, lines.wordsThisWeek, heading);
  // Two lists side by side: the words with the most refused drops, the letters most confused.
  const float pairsLeft = kListLeft + kListWidth + kListGap, listTop = kGridTop + 170;
  g.label({kListLeft, kGridTop + 80, kListWidth, 56}, "Refused drops", heading);
  g.label({pairsLeft, kGridTop + 80, kListWidth, 56}, "Letters mixed up", heading);
  gui::Style note = small;
  note.alignment = gui::TextAnchor::MiddleLeft;
  g.label({pairsLeft, kGridTop + 126, kListWidth, 40}, "tile -> well", note);
  for (std::size_t i = 0; i < lines.hardestWords.size(); ++i)
    g.label({kListLeft, listTop + kListLine * static_cast<float>(i), kListWidth, kListLine}, lines.hardestWords[i], text);
  for (std::size_t i = 0; i < lines.confusedPairs.size(); ++i)
    g.label({pairsLeft, listTop + kListLine * static_cast<float>(i), kListWidth, kListLine}, lines.confusedPairs[i], text);
  if (lines.hardestWords.empty()) g.label({kListLeft, listTop, kListWidth, kListLine}, "none yet", text);
  if (lines.confusedPairs.empty()) g.label({pairsLeft, listTop, kListWidth, kListLine}, "none yet", text);

  // The chart of minutes played.
  g.label({kChartLeft, kChartBase - kChartHeight - 120, 1400, 56}, "Minutes played, last 14 days", heading);
  const double most = std::max(1.0, *std::max_element(f.minutesPerDay.begin(), f.minutesPerDay.end()));
  const float slot = kChartWidth / kChartDays;
  fill({kChartLeft, kChartBase, kChartWidth, 3}, kAxis);
  for (int day = 0; day < kChartDays; ++day) {
    const double minutes = f.minutesPerDay[static_cast<std::size_t>(day)];
    const float x = kChartLeft + slot * static_cast<float>(day);
    const auto barHeight = static_cast<float>(kChartHeight * minutes / most);
    fill({x + 14, kChartBase - barHeight, slot - 28, barHeight}, kBar);
    g.label({x, kChartBase - barHeight - 48, slot, 44}, lines.minutes[static_cast<std::size_t>(day)], small);
    g.label({x, kChartBase + 8, slot, 44}, lines.dayOfMonth[static_cast<std::size_t>(day)], small);
  }

  const bool save = g.button({1580, 1180, 400, 130}, "Save report", shell.skin.style(catalogue::kButtonStyle));
  if (!s.reportSavedTo.empty()) g.label({kChartLeft, 1410, 1860, 90}, s.reportSavedTo, note);

  if (done) closeProgressView();
  else if (save) saveReport();
  else if (picked != s.progressChild) showProgressOf(picked);
}

}  // namespace lumora
