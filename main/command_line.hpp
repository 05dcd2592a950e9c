// The command line of the lumora program:
//   lumora [--window WxH] [--fullscreen] [--data-dir D] [--settings F] [--assets D] [--seed N]
//          [--device-model TEXT] [--headless] [--screen WxH] [--control] [--verbose]
//   lumora --help | --version
// Options take their value as the next argument or after "=" (--seed=7). One table describes
// them for --help and for the manual page, so the two always list the same options.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumora::host {

struct OptionHelp {
  const char* name;   // "--window"
  const char* value;  // "WxH", or "" for a flag
  const char* help;   // one line, no full stop
  bool run = true;    // an option of a run, shown in the synopsis (not --help or --version)
};

// Every option, in the order --help lists them.
std::span<const OptionHelp> optionTable();

struct CommandLine {
  int windowWidth = 1024, windowHeight = 768;
  bool fullscreen = false;
  std::string dataDir;      // "" = the platform's per-user data folder
  std::string settings;     // "" = the settings file of the config folder
  std::string assets;       // "" = the build's content pack, else the one next to the program
  std::optional<std::uint32_t> seed;  // unset: a fresh seed (desktop) or 0 (control mode)
  std::string deviceModel;  // "" = "Desktop"
  bool headless = false;
  int screenWidth = 2048, screenHeight = 1536;
  bool control = false;     // implies headless
  bool verbose = false;
};

// Parses argv[1..]; on a problem returns nullopt with `problem` naming it (for example
// "unknown option --windw" or "--seed needs a whole number from 0 to 4294967295, not \"x\"").
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& problem);

// The usage text, one option per line.
std::string usageText();

// "lumora 0.1.0": what --version prints (without its line feed).
std::string versionText();

}  // namespace lumora::host
