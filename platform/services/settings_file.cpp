/*
 * Turns a JSON settings file into a Settings value and reports what it could not use. loadSettings
 * reads the file and hands its text to parseSettings, which parses it and lets a Reader copy the
 * links, lists and mailing-list fields across. Problems go through one warning callback, which
 * loadSettings points at stderr under the file's path. A value of the wrong type is left out while
 * its neighbours are still taken, but text that does not parse to a JSON object gives empty
 * settings.
 */
#include "settings_file.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/file_read.hpp"

namespace lumora {

namespace {

using nlohmann::json;

// Some dozens of addresses fit in a few kilobytes.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// Copies values from parsed JSON into Settings, checking each type before the conversion so that a
// wrong one becomes a warning rather than an exception.
class Reader {
 public:
  explicit Reader(const SettingsWarning& warn) : m_warn(warn) {}

  void warn(const std::string& what) const { m_warn(what); }

  // A text value of `object` under `key`, when present and a string.
  void text(const json& object, const char* key, std::string& out) const {
    // The look-up below works on a const object, where indexing an absent key is undefined, so
    // presence is tested first. A key set to null is present and gets the warning.
    if (!object.contains(key)) return;
    if (object[key].is_string())
      out = object[key].get<std::string>();
    else
      warn(std::string("\"") + key + "\" must be a text; ignored");
  }

  void links(const json& links, Settings& settings) const {
    if (!links.is_object()) return warn("\"links\" must be an object of names and addresses; ignored");
    for (const auto& [name, value] : links.items()) {
      // "books" and "banners" are lists with fields of their own and do not enter the links map,
      // even when their value is a plain string.
      if (name == "books")
        books(value, settings.books);
      else if (name == "banners")
        banners(value, settings.banners);
      else if (value.is_string())
        settings.links[name] = value.get<std::string>();
      else
        warn("link \"" + name + "\" must be a text; ignored");
    }
  }

  void mailingList(const json& list, Settings::MailingList& out) const {
    // The four fields are read independently: a wrong "listId" is warned about and stays empty
    // while the other three are still filled.
    if (!list.is_object()) return warn("\"mailingList\" must be an object; ignored");
    text(list, "address", out.address);
    text(list, "apiKey", out.apiKey);
    text(list, "listId", out.listId);
    text(list, "caFile", out.caFile);
  }

 private:
  // A list keeps its positions: the app finds book i at index i, so a bad entry becomes "".
  void books(const json& list, std::vector<std::string>& out) const {
    if (!list.is_array()) return warn("\"books\" must be a list of addresses; ignored");
    // For ["a", 5, "c"] the result is "a", "", "c" and the warning names book 1, as positions
    // count from 0.
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].is_string()) {
        out.push_back(list[i].get<std::string>());
      } else {
        warn("book " + std::to_string(i) + " must be a text; left without an address");
        out.emplace_back();
      }
    }
  }

  void banners(const json& list, std::vector<Settings::Banner>& out) const {
    if (!list.is_array()) return warn("\"banners\" must be a list of [title, address] pairs; ignored");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& pair = list[i];
      // The size test must come before the two element tests, because indexing past the end of a
      // const JSON array is undefined.
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
        out.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
      } else {
        warn("banner " + std::to_string(i) + " must be [title, address]; left without either");
        // An empty banner holds the place, so later banners keep their index.
        out.emplace_back();
      }
    }
  }

  // Held by reference: the callback must outlive the Reader.
  const SettingsWarning& m_warn;
};

// Where parsing stopped, as "line L, column C" of the last character read. Only the place: the
// library's own message quotes the text it last read, and a file broken inside the mailing-list
// key's string would print the key.
std::string placeOf(const std::string& text, const json::parse_error& e) {
  // e.byte counts from 1, so one is taken off for an index; the cap keeps the index within the
  // text when parsing stopped past its end.
  const std::size_t last = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
  const auto lineStart = text.rfind('\n', last == 0 ? std::string::npos : last - 1);
  const auto newlines = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(last), '\n');
  const std::size_t line = 1 + static_cast<std::size_t>(newlines);
  const std::size_t column = lineStart == std::string::npos ? last + 1 : last - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::filesystem::path defaultSettingsPath() {
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::filesystem::path(config) / "lumora" / "settings.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "lumora" / "settings.json";
  // loadSettings takes the empty path to mean that there is no file to read.
  return {};
}

Settings parseSettings(const std::string& text, const SettingsWarning& warn) {
  Settings settings;
  const Reader reader(warn);
  json root;
  // parse_error derives from json::exception, so its handler has to come first or the place would
  // be lost.
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    reader.warn("is not valid JSON (parse error at " + placeOf(text, e) + "); running without settings");
    return settings;
  } catch (const json::exception&) {
    // A number such as 1e999 is well formed but does not fit a double, and the library reports
    // that with another exception type.
    reader.warn("is not valid JSON (a number out of range); running without settings");
    return settings;
  }
  if (!root.is_object()) {
    reader.warn("is not a JSON object; running without settings");
    return settings;
  }
  if (root.contains("links")) reader.links(root["links"], settings);
  if (root.contains("mailingList")) reader.mailingList(root["mailingList"], settings.mailingList);
  return settings;
}

Settings loadSettings(const std::filesystem::path& file, bool named, bool verbose) {
  if (file.empty()) return {};
  // Captures the path by reference, which is enough because the callback is used only during this
  // call.
  const SettingsWarning warn = [&file](const std::string& what) {
    std::fprintf(stderr, "lumora: settings %s: %s\n", file.c_str(), what.c_str());
  };
  std::string text;
  const ReadResult read = readFileCapped(file, kMaxSettingsBytes, text);
  switch (read.status) {
    case ReadStatus::Read:
      break;
    case ReadStatus::Missing:
      // The usual case for the config folder's file; a file named on the command line was meant.
      if (named)
        warn("does not exist; running without settings");
      else if (verbose)
        std::fprintf(stderr, "lumora: no settings file at %s\n", file.c_str());
      return {};
    case ReadStatus::Failed:
    case ReadStatus::NotAFile:
    case ReadStatus::TooLarge:
      // read.reason supplies the wording for all three failures; none of them reaches the parser.
      warn(read.reason + "; running without settings");
      return {};
  }
  Settings settings = parseSettings(text, warn);
  struct stat info {};
  // The mode is looked up only when a key was found. 0644 & 077 is 044, which warns; 0600 & 077 is
  // 0, which does not. The settings are used either way.
  if (!settings.mailingList.apiKey.empty() && ::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
    warn("holds the mailing-list key but other users can read it; make it private (chmod 600)");
  // Prints counts and set or unset, not the values, so the key stays out of the log.
  if (verbose)
    std::fprintf(stderr, "lumora: settings %s: %zu links, %zu books, %zu banners, mailing list %s, key %s\n",
                 file.c_str(), settings.links.size(), settings.books.size(), settings.banners.size(),
                 settings.mailingList.address.empty() ? "unset" : "set",
                 settings.mailingList.apiKey.empty() ? "unset" : "set");
  return settings;
}

}  // namespace lumora
