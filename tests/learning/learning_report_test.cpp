// The saved report: its figures are the view's, it has no script and no outside address, and
// whatever a grown-up types as a name cannot change the page or the table.
#include <gtest/gtest.h>

#include <regex>

#include "learning/learning_report.hpp"

namespace lumora::learning {
namespace {

// Only two scenes get a mark; the rest keep their default, which the tests below expect to read as
// "not yet".
LearningFigures sampleFigures() {
  LearningFigures figures;
  figures.grid[0][0] = SceneMark::Done;
  figures.grid[1][3] = SceneMark::DoneBefore;
  figures.wordsThisWeek = 7;
  figures.hardestWords = {{"bed", 4}, {"dog", 2}};
  figures.confusedPairs = {{"d", "b", 3}};
  for (int i = 0; i < kChartDays; ++i) {
    figures.days[static_cast<std::size_t>(i)] = "2026-12-" + std::to_string(19 + i);
    figures.minutesPerDay[static_cast<std::size_t>(i)] = i == 13 ? 12.5 : 0;
  }
  // The loop has just written "2026-12-32" here (19 + 13), so the last day, the one with 12.5
  // minutes, gets the real date across the year's end.
  figures.days[13] = "2027-01-01";
  return figures;
}

// One name holds tags, quotes, a comma and an ampersand, so it exercises both the page's escaping
// and the table's quoting.
const ReportHeading kHeading{2, "<script>alert(1)</script> \"Ann\", & co", "2027-01-01"};

TEST(LearningReport, NamesItsFilesByTheChildsNumberAndTheDate) {
  EXPECT_EQ(reportBaseName(kHeading), "report-2-2027-01-01");
  EXPECT_EQ(childLabel({3, "", "2027-01-01"}), "Child 3");
}

TEST(LearningReport, TheWebPageHasNoScriptNoOutsideAddressAndEscapesTheName) {
  const std::string html = reportHtml(kHeading, sampleFigures());
  EXPECT_EQ(std::regex_search(html, std::regex("<script", std::regex::icase)), false);
  EXPECT_EQ(std::regex_search(html, std::regex(R"(\bon[a-z]+\s*=)", std::regex::icase)), false) << "no handler";
  // An xmlns address on the inline svg would fail this too; the second half catches addresses that
  // start with // and no scheme.
  EXPECT_EQ(std::regex_search(html, std::regex(R"((https?|ftp|file|data|javascript):|//[a-z])", std::regex::icase)),
            false);
  EXPECT_EQ(std::regex_search(html, std::regex(R"(\b(src|href|xlink:href|url)\b)", std::regex::icase)), false);
  // The name must still be shown, escaped: leaving it out would pass the checks above.
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &quot;Ann&quot;, &amp; co"), std::string::npos);
}

TEST(LearningReport, BothFormsCarryTheFigures) {
  const LearningFigures figures = sampleFigures();
  const std::string html = reportHtml(kHeading, figures);
  EXPECT_NE(html.find("<li>bed: 4</li>"), std::string::npos);
  EXPECT_NE(html.find("<li>d -&gt; b: 3</li>"), std::string::npos);
  EXPECT_NE(html.find("<h2>Words spelled this week</h2>\n<p>7</p>"), std::string::npos);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
    return n;
  };
  // Thirteen of the days have 0 minutes, so an empty day still needs its bar.
  EXPECT_EQ(count("<rect "), 14u) << "one bar a day";
  EXPECT_EQ(count("<td class=\"done\">done</td>"), 1u);
  EXPECT_EQ(count("<td class=\"before\">done before</td>"), 1u);
  // 48 scenes less the one done and the one done before.
  EXPECT_EQ(count("<td>not yet</td>"), 46u);
  EXPECT_NE(html.find("<title>2027-01-01: 12.5 min</title>"), std::string::npos);

  const std::string csv = reportCsv(kHeading, figures);
  // Searching backwards from position 0 can match only at the very start. Quotes inside the quoted
  // field are doubled, while the tag stays as typed.
  EXPECT_EQ(csv.rfind("figure,item,value\nchild,name,\"<script>alert(1)</script> \"\"Ann\"\", & co\"\n", 0), 0u)
      << csv;
  // Grid indexes count from 0 and labels from 1, so grid[1][3] is level 2 scene 4.
  for (const char* row : {"scene,level 1 scene 1,done\n", "scene,level 2 scene 4,done before\n",
                          "scene,level 4 scene 12,not yet\n", "words spelled this week,,7\n", "refused drops,bed,4\n",
                          "refused drops,dog,2\n", "letters confused,d -> b,3\n", "minutes played,2027-01-01,12.5\n",
                          "minutes played,2026-12-19,0.0\n"})
    EXPECT_NE(csv.find(row), std::string::npos) << row;
  // 69 lines, the last one ended too; a stray line break in a field would raise the count.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 2 + 48 + 1 + 2 + 1 + 14);
}

}  // namespace
}  // namespace lumora::learning
