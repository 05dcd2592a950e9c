// What the program settles before it runs: where the content pack and the data folder are, and
// whether the pack has what the app cannot start without.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "command_line.hpp"
#include "platform/platform_options.hpp"
#include "platform/services/settings_file.hpp"

namespace lumora::host {

struct Startup {
  CommandLine line;
  std::filesystem::path assets;
  std::filesystem::path dataDir;
  std::uint32_t seed = 0;
  std::string deviceModel;
  Settings settings;
};

// What every backend is built from: the pack, the data folder, the device model, the seed, the
// settings and --verbose.
PlatformOptions platformOptionsOf(const Startup& startup);

// --assets, else the first pack folder found (see pack_lookup.hpp); nullopt with one line naming
// every place looked in when there is none.
std::optional<std::filesystem::path> resolveAssets(const CommandLine& line, std::string& problem);
// "" when the pack has its folder, skin.json and scene.json, and both files are valid; otherwise
// one line naming the path and what is wrong with it.
std::string checkPack(const std::filesystem::path& assets);
// --data-dir, else the platform's per-user data folder; nullopt (with a log line) when there is none.
std::optional<std::filesystem::path> resolveDataDir(const CommandLine& line);

}  // namespace lumora::host
