// The settings file: the addresses the app opens and the mailing-list service's address and
// credentials (platform/settings.hpp). It lives in the user's config folder
// ($XDG_CONFIG_HOME/lumora/settings.json, else ~/.config/lumora/settings.json, or --settings F)
// and is only read: the program never creates or changes it. Format:
//   { "links": { "website": "https://...", "privacyPolicy": "https://...", ...,
//                "books": ["https://...", ...], "banners": [["Title", "https://..."], ...] },
//     "mailingList": { "address": "https://...", "apiKey": "...", "listId": "...", "caFile": "/path" } }
// Every key is optional. The key is never logged.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/settings.hpp"

namespace lumora {

// $XDG_CONFIG_HOME/lumora/settings.json or ~/.config/lumora/settings.json; empty when neither
// variable is set.
std::filesystem::path defaultSettingsPath();

// Reads the file when it exists (a regular file of at most 1 MB). A missing file gives empty
// settings, silently for the config folder's file (`named` false) and with a warning line for a
// file named on the command line; an unreadable, oversized or malformed file (the line and column
// named), or a value of the wrong type, gives a warning line on stderr and is skipped (the app
// runs without those settings). Warns when a file holding the key is readable by others.
Settings loadSettings(const std::filesystem::path& file, bool named, bool verbose);

// What a settings file's text says is wrong with it, one line each ("\"links\" must be an
// object ..."); loadSettings writes them to stderr under the file's name.
using SettingsWarning = std::function<void(const std::string& what)>;

// The settings in a file's text; what is malformed is warned about and skipped.
Settings parseSettings(const std::string& text, const SettingsWarning& warn);

}  // namespace lumora
