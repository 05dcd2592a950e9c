// The command line's one table: --help and the manual page list exactly the options the parser
// takes, each with a value exactly when the parser wants one.
#include <gtest/gtest.h>

#include "main/command_line.hpp"
#include "main/manual_page.hpp"

using namespace lumora::host;

namespace {

// As the page writes text: minus signs escaped.
std::string roffed(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

TEST(OptionTable, EveryListedOptionIsTakenAsListed) {
  for (const OptionHelp& option : optionTable()) {
    if (!option.run) continue;
    SCOPED_TRACE(option.name);
    std::string problem;
    const bool parsed = parseCommandLine({option.name}, problem).has_value();
    if (*option.value) {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(problem.rfind(std::string(option.name) + " needs ", 0), 0u) << problem;
    } else {
      EXPECT_TRUE(parsed) << problem;
    }
  }
  std::string problem;
  EXPECT_FALSE(parseCommandLine({"--fulscreen"}, problem));
  EXPECT_EQ(problem, "unknown option --fulscreen");
}

TEST(OptionTable, HelpAndTheManualPageNameEveryOption) {
  const std::string help = usageText(), page = manualPage();
  for (const OptionHelp& option : optionTable()) {
    EXPECT_NE(help.find(std::string("  ") + option.name + " "), std::string::npos) << option.name;
    EXPECT_NE(page.find(".TP\n\\fB" + roffed(option.name) + "\\fR"), std::string::npos) << option.name;
    EXPECT_NE(page.find(roffed(option.help + 1)), std::string::npos) << option.name << ": its help text";
  }
  EXPECT_EQ(page.rfind(".TH LUMORA 6 ", 0), 0u);
}

}  // namespace
