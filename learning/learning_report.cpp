/*
 * Turns one child's learning figures into text in three forms: the lines drawn by the progress
 * view, an HTML page with an SVG bar chart, and a CSV table. The forms share the small wording
 * functions for marks, minutes and letter pairs, so a figure reads the same wherever it appears.
 * Those functions return raw text; escaping or quoting is done where the text joins the page or
 * the table. Nothing here keeps state or writes files: callers get strings back and store them
 * themselves.
 */
#include "learning_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumora::learning {

namespace {

// Works byte by byte and replaces both kinds of quote too, so the result fits inside an attribute
// as well as between tags. Bytes of multi-byte UTF-8 characters match none of the cases and pass
// through unchanged.
std::string escapeHtml(const std::string& text) {
  std::string out;
  for (const char c : text) switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  return out;
}

// Plain text stays bare; a comma, quote or line break puts the field in quotes, with inner quotes
// doubled: a "b" becomes "a ""b""".
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Indices count from 0 and names from 1, so (0, 11) gives "level 1 scene 12".
std::string sceneName(int level, int scene) {
  return "level " + std::to_string(level + 1) + " scene " + std::to_string(scene + 1);
}

// Rounds to one decimal, so 7.46 gives "7.5". The decimal sign follows the C locale in force, and
// the SVG attributes built from this need a dot.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The minutes of the last fourteen days as bars, with each day's date under its bar.
std::string chartSvg(const LearningFigures& figures) {
  constexpr double kBarWidth = 36, kGap = 12, kChartHeight = 160, kLabelRoom = 40, kTopRoom = 20;
  // The floor of 1 avoids dividing by zero when nothing was played, and keeps a tiny best day from
  // filling the chart: a best of 0.5 minutes draws a bar half the full height.
  const double most = std::max(1.0, *std::max_element(figures.minutesPerDay.begin(), figures.minutesPerDay.end()));
  // Each bar brings the gap on its left; the last kGap closes the right side. Fourteen days give
  // 14 * 48 + 12 = 684.
  const double width = kChartDays * (kBarWidth + kGap) + kGap;
  std::string svg = "<svg width=\"" + number(width) + "\" height=\"" + number(kTopRoom + kChartHeight + kLabelRoom) +
                    "\" role=\"img\" aria-label=\"Minutes played on each of the last 14 days\">\n";
  for (int i = 0; i < kChartDays; ++i) {
    const double minutes = figures.minutesPerDay[static_cast<std::size_t>(i)];
    const double height = kChartHeight * minutes / most;
    const double x = kGap + i * (kBarWidth + kGap);
    // SVG's y grows downwards, so a bar starts at the base line (180) less its own height. With a
    // best day of 60, 30 minutes give height 80 and y 100.
    const double y = kTopRoom + kChartHeight - height;
    const std::string& day = figures.days[static_cast<std::size_t>(i)];
    svg += "  <rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(kBarWidth) + "\" height=\"" +
           number(height) + "\" fill=\"#f2643f\"><title>" + escapeHtml(day) + ": " + minutesText(minutes) +
           " min</title></rect>\n";
    svg += "  <text x=\"" + number(x + kBarWidth / 2) + "\" y=\"" + number(y - 4) +
           "\" font-size=\"11\" text-anchor=\"middle\">" + minutesText(minutes) + "</text>\n";
    // Cuts the year off "2027-01-05" and leaves "01-05". The days must be filled in beforehand, as
    // substr throws on text shorter than five characters.
    svg += "  <text x=\"" + number(x + kBarWidth / 2) + "\" y=\"" + number(kTopRoom + kChartHeight + 16) +
           "\" font-size=\"11\" text-anchor=\"middle\">" + escapeHtml(day.substr(5)) + "</text>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace

// The results are string literals, so the pointer stays valid after the call.
const char* markText(SceneMark mark) {
  switch (mark) {
    case SceneMark::Done: return "done";
    case SceneMark::DoneBefore: return "done before";
    default: return "not yet";
  }
}

std::string minutesText(double minutes) { return number(minutes); }

std::string pairText(const LetterPair& pair) { return pair.tile + " -> " + pair.well; }

FigureLines figureLines(const LearningFigures& figures) {
  FigureLines lines;
  lines.wordsThisWeek = "Words spelled this week: " + std::to_string(figures.wordsThisWeek);
  for (const WordCount& word : figures.hardestWords)
    lines.hardestWords.push_back(word.word + "   " + std::to_string(word.refusedDrops));
  for (const LetterPair& pair : figures.confusedPairs)
    lines.confusedPairs.push_back(pairText(pair) + "   " + std::to_string(pair.times));
  for (std::size_t day = 0; day < lines.minutes.size(); ++day) {
    lines.minutes[day] = minutesText(figures.minutesPerDay[day]);
    // "2027-01-05" gives "05"; a day not filled in gives an empty label instead of an exception
    // from substr.
    lines.dayOfMonth[day] = figures.days[day].size() > 8 ? figures.days[day].substr(8) : std::string();
  }
  return lines;
}

std::string childLabel(const ReportHeading& heading) {
  return heading.childName.empty() ? "Child " + std::to_string(heading.childId) : heading.childName;
}

std::string reportBaseName(const ReportHeading& heading) {
  return "report-" + std::to_string(heading.childId) + "-" + heading.date;
}

std::string reportHtml(const ReportHeading& heading, const LearningFigures& figures) {
  // Escaped once here, since the name goes into both the title and the heading.
  const std::string who = escapeHtml(childLabel(heading));
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Progress of " + who + ", " +
      escapeHtml(heading.date) +
      "</title>\n<style>\nbody { font-family: sans-serif; color: #4a3b5c; margin: 2em; }\n"
      "table { border-collapse: collapse; }\ntd, th { border: 1px solid #ccc; padding: 4px 8px; text-align: center; }\n"
      ".done { background: #8cc63f; }\n.before { background: #ffe08a; }\n</style>\n</head>\n<body>\n";
  html += "<h1>Progress of " + who + "</h1>\n<p>Saved on " + escapeHtml(heading.date) + ".</p>\n";

  html += "<h2>Scenes</h2>\n<table>\n<tr><th></th>";
  for (int scene = 0; scene < kScenes; ++scene) html += "<th>" + std::to_string(scene + 1) + "</th>";
  html += "</tr>\n";
  for (int level = 0; level < kLevels; ++level) {
    html += "<tr><th>Level " + std::to_string(level + 1) + "</th>";
    for (int scene = 0; scene < kScenes; ++scene) {
      const SceneMark mark = figures.grid[static_cast<std::size_t>(level)][static_cast<std::size_t>(scene)];
      // The class names must match the style rules written above; a scene not done gets no class
      // and stays uncoloured.
      const char* cls = mark == SceneMark::Done ? " class=\"done\"" : mark == SceneMark::DoneBefore ? " class=\"before\"" : "";
      html += std::string("<td") + cls + ">" + markText(mark) + "</td>";
    }
    html += "</tr>\n";
  }
  html += "</table>\n";

  html += "<h2>Words spelled this week</h2>\n<p>" + std::to_string(figures.wordsThisWeek) + "</p>\n";
  html += "<h2>Words with the most refused drops</h2>\n<ol>\n";
  for (const WordCount& word : figures.hardestWords)
    html += "<li>" + escapeHtml(word.word) + ": " + std::to_string(word.refusedDrops) + "</li>\n";
  html += "</ol>\n<h2>Letters most confused (tile -&gt; well)</h2>\n<ol>\n";
  for (const LetterPair& pair : figures.confusedPairs)
    html += "<li>" + escapeHtml(pairText(pair)) + ": " + std::to_string(pair.times) + "</li>\n";
  // The chart is finished markup that has escaped its own texts, so it goes in as it is.
  html += "</ol>\n<h2>Minutes played on each of the last 14 days</h2>\n" + chartSvg(figures);
  return html + "</body>\n</html>\n";
}

// Writes one value per row under three fixed columns. The first column names the kind of figure
// and repeats for each of its rows, so tables of different shapes fit in one file.
std::string reportCsv(const ReportHeading& heading, const LearningFigures& figures) {
  std::string csv = "figure,item,value\n";
  // Quotes all three fields, so the calls below pass raw text.
  const auto row = [&csv](const std::string& figure, const std::string& item, const std::string& value) {
    csv += csvField(figure) + "," + csvField(item) + "," + csvField(value) + "\n";
  };
  row("child", "name", childLabel(heading));
  row("child", "date", heading.date);
  for (int level = 0; level < kLevels; ++level)
    for (int scene = 0; scene < kScenes; ++scene)
      row("scene", sceneName(level, scene),
          markText(figures.grid[static_cast<std::size_t>(level)][static_cast<std::size_t>(scene)]));
  // The empty item keeps the row at three columns.
  row("words spelled this week", "", std::to_string(figures.wordsThisWeek));
  for (const WordCount& word : figures.hardestWords) row("refused drops", word.word, std::to_string(word.refusedDrops));
  for (const LetterPair& pair : figures.confusedPairs) row("letters confused", pairText(pair), std::to_string(pair.times));
  for (int i = 0; i < kChartDays; ++i)
    row("minutes played", figures.days[static_cast<std::size_t>(i)],
        minutesText(figures.minutesPerDay[static_cast<std::size_t>(i)]));
  return csv;
}

}  // namespace lumora::learning
