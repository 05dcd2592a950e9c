// The report a grown-up saves from the progress view: the view's figures as a web page (the chart
// as an inline SVG drawing; no script, no style sheet, picture or link from anywhere else, every
// text escaped) and as a CSV table, named "report-<child>-<date>.html" and ".csv".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "learning_figures.hpp"

namespace lumora::learning {

struct ReportHeading {
  int childId = 1;
  std::string childName;  // as the grown-up typed it; may be empty
  std::string date;       // "2027-01-01", the day the report is saved
};

// "Child 2" for a child without a name.
std::string childLabel(const ReportHeading& heading);
// "report-2-2027-01-01" (the child's number, never its name, so any name makes a plain file name).
std::string reportBaseName(const ReportHeading& heading);

std::string reportHtml(const ReportHeading& heading, const LearningFigures& figures);
std::string reportCsv(const ReportHeading& heading, const LearningFigures& figures);

// How the figures read in the view and in both forms of the report.
const char* markText(SceneMark mark);        // "done", "done before", "not yet"
std::string minutesText(double minutes);     // "12.5"
std::string pairText(const LetterPair& pair);  // "b -> d"

// The figures' lines as the progress view shows them, put together once with the figures.
struct FigureLines {
  std::string wordsThisWeek;                       // "Words spelled this week: 12"
  std::vector<std::string> hardestWords;           // "frog   3", in the figures' order
  std::vector<std::string> confusedPairs;          // "b -> d   4"
  std::array<std::string, kChartDays> minutes;     // over each bar: "12.5"
  std::array<std::string, kChartDays> dayOfMonth;  // under each bar: "05"
};
FigureLines figureLines(const LearningFigures& figures);

}  // namespace lumora::learning
