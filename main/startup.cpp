/*
 * Settles the folders a run needs and tests the pack before any backend is built from them.
 * Finding a pack and checking it are separate steps: the first yields only a path, and the second
 * reads the two files the start depends on. Failures come back as text or an empty optional rather
 * than as exceptions, leaving the exit code to the caller.
 */
#include "startup.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/file_read.hpp"
#include "platform/gui/checked_json.hpp"
#include "platform/gui/skin.hpp"
#include "platform/media/media_resources.hpp"
#include "pack_lookup.hpp"

namespace lumora::host {

namespace {

// One line for a pack file that is not there as a regular file the program can read.
std::string packFileProblem(const std::filesystem::path& file, const ReadResult& read) {
  // An empty string means no problem, which is what the callers test for.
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

std::optional<std::filesystem::path> resolveAssets(const CommandLine& line, std::string& problem) {
  // A named folder is returned without a look at the disk; checkPack reports it if it is not
  // there.
  if (!line.assets.empty()) return std::filesystem::path(line.assets);
  const PackPlaces places{LUMORA_BUILT_ASSETS, LUMORA_BUILT_PROGRAM_DIR, LUMORA_PACK_FROM_PROGRAM};
  return findPack(packCandidates(places, programFolder(), std::getenv("XDG_DATA_DIRS")), problem);
}

std::string checkPack(const std::filesystem::path& assets) {
  std::error_code error;
  if (!std::filesystem::is_directory(assets, error))
    return "content pack not found: " + assets.string() + " (build it, or pass --assets DIR)";
  std::string text, problem;
  const auto skin = assets / "skin.json";
  // The assignment inside the condition keeps the message for the return below. The text buffer is
  // used again for scene.json, so the skin has to be parsed before that read.
  if (problem = packFileProblem(skin, readFileCapped(skin, media::kMaxPackTextBytes, text)); !problem.empty())
    return problem;
  if (gui::Skin parsed; !parsed.load(text, problem)) return skin.string() + ": " + problem;
  const auto scene = assets / "scene.json";
  if (problem = packFileProblem(scene, readFileCapped(scene, media::kMaxPackTextBytes, text)); !problem.empty())
    return problem;
  try {
    // The parsed value is dropped: this proves only that the syntax is valid, not that the scene
    // has the expected content.
    [[maybe_unused]] const nlohmann::json parsed = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return scene.string() + ": not valid JSON: " + checked_json::errorText(e);
  }
  return {};
}

std::optional<std::filesystem::path> resolveDataDir(const CommandLine& line) {
  if (!line.dataDir.empty()) return std::filesystem::path(line.dataDir);
  // SDL creates the folder if needed and returns a string the caller owns, so it is copied into a
  // path before SDL_free.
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
