#include "startup.hpp"

#include <SDL.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/gui/skin.hpp"

namespace lumora::host {

namespace {

std::filesystem::path programFolder() {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length))).parent_path();
}

bool readFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = std::move(buffer).str();
  return !in.bad();
}

}  // namespace

PlatformOptions platformOptionsOf(const Startup& startup) {
  PlatformOptions options;
  options.assets = startup.assets;
  options.dataDir = startup.dataDir;
  options.deviceModel = startup.deviceModel;
  options.seed = startup.seed;
  options.settings = startup.settings;
  options.verbose = startup.line.verbose;
  return options;
}

std::filesystem::path resolveAssets(const CommandLine& line) {
  if (!line.assets.empty()) return line.assets;
  std::error_code error;
#ifdef LUMORA_DEFAULT_ASSETS
  if (std::filesystem::is_directory(LUMORA_DEFAULT_ASSETS, error)) return LUMORA_DEFAULT_ASSETS;
#endif
  return programFolder() / "assets";
}

std::string checkPack(const std::filesystem::path& assets) {
  std::error_code error;
  if (!std::filesystem::is_directory(assets, error))
    return "content pack not found: " + assets.string() + " (build it, or pass --assets DIR)";
  std::string text, problem;
  const auto skin = assets / "skin.json";
  if (!readFile(skin, text)) return skin.string() + ": missing from the content pack";
  if (gui::Skin parsed; !parsed.load(text, problem)) return skin.string() + ": " + problem;
  const auto scene = assets / "scene.json";
  if (!readFile(scene, text)) return scene.string() + ": missing from the content pack";
  if (nlohmann::json::parse(text, nullptr, false).is_discarded()) return scene.string() + ": not valid JSON";
  return {};
}

std::optional<std::filesystem::path> resolveDataDir(const CommandLine& line) {
  if (!line.dataDir.empty()) return std::filesystem::path(line.dataDir);
  char* path = SDL_GetPrefPath("", "lumora");
  if (!path) {
    std::fprintf(stderr, "lumora: no data folder: %s (pass --data-dir DIR)\n", SDL_GetError());
    return std::nullopt;
  }
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace lumora::host
