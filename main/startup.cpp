/*
 * Settles where the content pack and the data folder are, and tests the pack before a platform is
 * built on it. The program's entry calls resolveAssets, then checkPack on the result, then
 * resolveDataDir, and stops at the first failure. platformOptionsOf later copies the completed
 * Startup into the options that the desktop and headless platforms share.
 */
#include "startup.hpp"

#include <SDL.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/file_read.hpp"
#include "platform/gui/checked_json.hpp"
#include "platform/gui/skin.hpp"
#include "platform/media/media_resources.hpp"

namespace lumora::host {

namespace {

std::filesystem::path programFolder() {
  std::array<char, 4096> buffer{};
  // readlink adds no terminating zero, so the string is built from the returned length. On failure
  // the empty path makes resolveAssets fall back to "assets" relative to the working directory.
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length))).parent_path();
}

// One line for a pack file that is not there as a regular file the program can read.
std::string packFileProblem(const std::filesystem::path& file, const ReadResult& read) {
  if (read.ok()) return {};
  if (read.status == ReadStatus::Missing) return file.string() + ": missing from the content pack";
  return file.string() + ": " + read.reason;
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
  // Used only if the folder exists on this machine. Passing `error` makes a failed lookup count as
  // false instead of throwing.
  if (std::filesystem::is_directory(LUMORA_DEFAULT_ASSETS, error)) return LUMORA_DEFAULT_ASSETS;
#endif
  return programFolder() / "assets";
}

// Returns the first problem found, or an empty string when the checks pass.
std::string checkPack(const std::filesystem::path& assets) {
  std::error_code error;
  if (!std::filesystem::is_directory(assets, error))
    return "content pack not found: " + assets.string() + " (build it, or pass --assets DIR)";
  std::string text, problem;
  const auto skin = assets / "skin.json";
  if (problem = packFileProblem(skin, readFileCapped(skin, media::kMaxPackTextBytes, text)); !problem.empty())
    return problem;
  // The parsed skin is dropped at once; only whether it loads matters here.
  if (gui::Skin parsed; !parsed.load(text, problem)) return skin.string() + ": " + problem;
  const auto scene = assets / "scene.json";
  if (problem = packFileProblem(scene, readFileCapped(scene, media::kMaxPackTextBytes, text)); !problem.empty())
    return problem;
  try {
    // Parsed just to learn whether the text is well-formed; the scene's content is not examined.
    [[maybe_unused]] const nlohmann::json parsed = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return scene.string() + ": not valid JSON: " + checked_json::errorText(e);
  }
  return {};
}

std::optional<std::filesystem::path> resolveDataDir(const CommandLine& line) {
  if (!line.dataDir.empty()) return std::filesystem::path(line.dataDir);
  char* path = SDL_GetPrefPath("", "lumora");
  if (!path) {
    std::fprintf(stderr, "lumora: no data folder: %s (pass --data-dir DIR)\n", SDL_GetError());
    return std::nullopt;
  }
  // SDL allocated the string, so it is copied into the path before being freed.
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace lumora::host
