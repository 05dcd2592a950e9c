// What every backend is built from (platform/sdl/desktop_platform.hpp,
// platform/headless/headless_platform.hpp); each adds what only it has, a window or a fixed screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "settings.hpp"

namespace lumora {

struct PlatformOptions {
  std::filesystem::path assets;   // the content pack folder (skin.json, scene.json, ...)
  std::filesystem::path dataDir;  // the persistent data folder; created when missing
  std::string deviceModel = "Desktop";
  std::uint32_t seed = 0;         // of the app's random numbers
  Settings settings;              // what the settings file gave (links, mailing list)
  bool verbose = false;
};

}  // namespace lumora
