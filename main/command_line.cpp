/*
 * Turns the program's arguments into a CommandLine and builds the help and version texts. A name
 * is first looked up in the option table, then in one of two maps: flags that set a bool, or
 * options whose setter checks a value and stores it in the result. A new option therefore needs a
 * table row and an entry in one of the maps. The first problem ends parsing with a message, and
 * nothing is printed here.
 */
#include "command_line.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

namespace lumora::host {

namespace {

// "WxH" with both sides from 1 to 16384.
bool parseSize(const std::string& text, int& width, int& height) {
  // Splits at the first "x", so "800x600x2" leaves "600x2" as the height, which is refused.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  // Five characters are enough for 16384. The whole part must be used up, so "800px" fails, and
  // from_chars accepts neither a leading blank nor a plus sign.
  auto number = [](const std::string& part, int& out) {
    if (part.empty() || part.size() > 5) return false;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc() && end == part.data() + part.size() && out >= 1 && out <= 16384;
  };
  // Read into locals first, so a bad height leaves the caller's width untouched as well.
  int w = 0, h = 0;
  if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

// Reading into an unsigned type refuses a minus sign, and 4294967296 comes back as out of range
// instead of wrapping to 0.
bool parseSeed(const std::string& text, std::uint32_t& seed) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& problem) {
  CommandLine line;
  using Setter = std::function<bool(const std::string& value)>;
  // The setter holds a reference to a field of `line`, so it must not outlive this call. An empty
  // value counts as bad, which makes "--data-dir=" an error.
  const auto text = [](std::string& field) { return Setter([&field](const std::string& v) { field = v; return !v.empty(); }); };
  // Options with a value: what to do with it and how to name a bad one.
  const std::map<std::string, std::pair<Setter, const char*>> valued = {
      {"--window", {[&](const std::string& v) { return parseSize(v, line.windowWidth, line.windowHeight); },
                    "a size WxH with sides from 1 to 16384"}},
      {"--screen", {[&](const std::string& v) { return parseSize(v, line.screenWidth, line.screenHeight); },
                    "a size WxH with sides from 1 to 16384"}},
      {"--seed", {[&](const std::string& v) {
                    std::uint32_t seed = 0;
                    if (!parseSeed(v, seed)) return false;
                    line.seed = seed;
                    return true;
                  },
                  "a whole number from 0 to 4294967295"}},
      {"--data-dir", {text(line.dataDir), "a folder"}},
      {"--settings", {text(line.settings), "a file"}},
      {"--assets", {text(line.assets), "a folder"}},
      {"--device-model", {text(line.deviceModel), "a model text"}},
  };
  const std::map<std::string, bool*> flags = {
      {"--fullscreen", &line.fullscreen}, {"--headless", &line.headless},
      {"--control", &line.control},       {"--verbose", &line.verbose},
  };

  // A repeated option is applied again, so the last value wins.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    // Splits at the first "=", so a value may contain more of them: "--data-dir=a=b" gives "a=b".
    if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    // Rows with `run` false, --help and --version, do not match here and end as unknown options.
    const auto listed = std::find_if(optionTable().begin(), optionTable().end(),
                                     [&](const OptionHelp& option) { return option.run && name == option.name; });
    if (listed == optionTable().end()) {
      problem = name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument \"" + name + "\"";
      return std::nullopt;
    }
    if (const auto flag = flags.find(name); flag != flags.end()) {
      // Even an empty value is refused, as in "--verbose=".
      if (value) {
        problem = name + " takes no value";
        return std::nullopt;
      }
      *flag->second = true;
      continue;
    }
    const auto option = valued.find(name);
    if (option == valued.end()) {  // in the help but not handled here
      problem = "unknown option " + name;
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= arguments.size()) {
        problem = name + " needs " + option->second.second;
        return std::nullopt;
      }
      // Takes the next argument whatever it looks like, so "--data-dir --verbose" names a folder
      // "--verbose". Advancing `i` keeps the loop from reading it as an option.
      value = arguments[++i];
    }
    if (!option->second.first(*value)) {
      problem = name + " needs " + option->second.second + ", not \"" + *value + "\"";
      return std::nullopt;
    }
  }
  // Done after the loop, so the order of the arguments does not matter.
  if (line.control) line.headless = true;
  return line;
}

std::span<const OptionHelp> optionTable() {
  // Static, because the returned span only points at the rows and must stay valid after the call.
  static constexpr OptionHelp kOptions[] = {
      {"--window", "WxH", "window size (default 1024x768)"},
      {"--fullscreen", "", "start in fullscreen (F11 toggles)"},
      {"--data-dir", "D", "folder for progress and the analytics log"},
      {"--settings", "F", "settings file (default: the config folder's lumora/settings.json)"},
      {"--assets", "D", "content pack folder (default: the installed or built one)"},
      {"--seed", "N", "seed of the random numbers (tiles, gate questions)"},
      {"--device-model", "TEXT", "device model the app sees (default Desktop)"},
      {"--headless", "", "no window and no sound device; runs until the app quits"},
      {"--screen", "WxH", "headless screen size in pixels (default 2048x1536)"},
      {"--control", "", "read test commands on stdin, answer JSON lines (implies --headless)"},
      {"--verbose", "", "log more to stderr"},
      {"--help", "", "print the options and stop", false},
      {"--version", "", "print the version and stop", false},
  };
  return kOptions;
}

std::string usageText() {
  std::string text = "usage: lumora [options]\n";
  for (const OptionHelp& option : optionTable()) {
    std::string named = std::string("  ") + option.name + (*option.value ? " " : "") + option.value;
    // Pads the names to 23 columns so the help texts line up; a longer name still gets one blank
    // before its help.
    named.resize(std::max<std::size_t>(named.size() + 1, 23), ' ');
    text += named + option.help + "\n";
  }
  return text;
}

std::string versionText() { return std::string("lumora ") + LUMORA_VERSION; }

}  // namespace lumora::host
