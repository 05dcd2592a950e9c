/*
 * Finds the settings file and turns its JSON into a Settings value. A file that is absent,
 * unreadable or malformed yields default settings, while a single value of the wrong type is
 * skipped and the rest kept. The problems found go to stderr, so the caller gets a usable value in
 * these cases and has no error to check.
 */
#include "settings.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/file_read.hpp"
#include "platform/gui/checked_json.hpp"

namespace lumora::host {

namespace {

// Some dozens of addresses fit in a few kilobytes.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

void warn(const std::filesystem::path& file, const std::string& what) {
  std::fprintf(stderr, "lumora: settings %s: %s\n", file.c_str(), what.c_str());
}

// A text value of `object` under `key`, when present and a string.
void readText(const nlohmann::json& object, const char* key, std::string& out, const std::filesystem::path& file) {
  // The test has to come first, because operator[] on a const JSON object must not be given an
  // absent key. A missing or mistyped value leaves `out` as it was.
  if (!object.contains(key)) return;
  if (object[key].is_string())
    out = object[key].get<std::string>();
  else
    warn(file, std::string("\"") + key + "\" must be a text; ignored");
}

}  // namespace

// A variable that is set but empty counts as unset. With XDG_CONFIG_HOME=/cfg the result is
// /cfg/lumora/settings.json; with neither variable usable it is an empty path, which loadSettings
// takes to mean no settings.
std::filesystem::path defaultSettingsPath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::filesystem::path(config) / "lumora" / "settings.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "lumora" / "settings.json";
  return {};
}

Settings loadSettings(const std::filesystem::path& file, bool named, bool verbose) {
  Settings settings;
  if (file.empty()) return settings;
  std::string text;
  const ReadResult read = readFileCapped(file, kMaxSettingsBytes, text);
  switch (read.status) {
    case ReadStatus::Read:
      break;
    case ReadStatus::Missing:
      // The usual case for the config folder's file; a file named on the command line was meant.
      if (named)
        warn(file, "does not exist; running without settings");
      else if (verbose)
        std::fprintf(stderr, "lumora: no settings file at %s\n", file.c_str());
      return settings;
    case ReadStatus::Failed:
    case ReadStatus::NotAFile:
    case ReadStatus::TooLarge:
      warn(file, read.reason + "; running without settings");
      return settings;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    warn(file, "is not valid JSON (" + checked_json::errorText(e) + "); running without settings");
    return settings;
  }
  // Valid JSON may also be an array or a number. The contains() calls below would just return
  // false for those, and the file would be ignored without a word.
  if (!root.is_object()) {
    warn(file, "is not a JSON object; running without settings");
    return settings;
  }
  if (root.contains("links")) {
    if (!root["links"].is_object()) {
      warn(file, "\"links\" must be an object of names and addresses; ignored");
    } else {
      // Entries are judged one by one, so a bad link costs only itself.
      for (const auto& [name, address] : root["links"].items()) {
        if (address.is_string())
          settings.links[name] = address.get<std::string>();
        else
          warn(file, "link \"" + name + "\" must be a text; ignored");
      }
    }
  }
  if (root.contains("mailingList")) {
    const nlohmann::json& list = root["mailingList"];
    if (!list.is_object()) {
      warn(file, "\"mailingList\" must be an object; ignored");
    } else {
      readText(list, "address", settings.mailingListAddress, file);
      readText(list, "apiKey", settings.apiKey, file);
      readText(list, "listId", settings.listId, file);
    }
  }
  // The mask 077 covers the group and other permission bits: mode 0640 leaves 040 and warns, 0600
  // leaves 0 and does not. It matters only once a key has been read, and the settings are used
  // either way.
  struct stat info {};
  if (!settings.apiKey.empty() && ::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
    warn(file, "holds the mailing-list key but other users can read it; make it private (chmod 600)");
  // For the key and the address only "set" or "unset" is printed, which keeps their values out of
  // the log.
  if (verbose)
    std::fprintf(stderr, "lumora: settings %s: %zu links, mailing list %s, key %s\n", file.c_str(),
                 settings.links.size(), settings.mailingListAddress.empty() ? "unset" : "set",
                 settings.apiKey.empty() ? "unset" : "set");
  return settings;
}

}  // namespace lumora::host
