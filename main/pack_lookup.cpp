/*
 * Turns the build's paths, the program's own folder and the data folders into an ordered list,
 * then picks the first entry that exists as a folder. Building the list does not check that a pack
 * is there, so a failed search can report all of it.
 */
#include "pack_lookup.hpp"

#include <sstream>
#include <system_error>

namespace lumora::host {

namespace fs = std::filesystem;

namespace {

bool sameFolder(const fs::path& a, const fs::path& b) {
  // With an error code, a folder that does not exist compares as different instead of throwing.
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

std::vector<fs::path> packCandidates(const PackPlaces& places, const fs::path& programFolder, const char* xdgDataDirs) {
  std::vector<fs::path> candidates;
  if (!places.builtPack.empty() && sameFolder(programFolder, places.builtProgramFolder))
    candidates.push_back(places.builtPack);
  // Normalising is purely textual: /opt/app/bin with ../share/lumora gives /opt/app/share/lumora.
  if (!programFolder.empty()) candidates.push_back((programFolder / places.packFromProgram).lexically_normal());
  std::istringstream folders(xdgDataDirs && *xdgDataDirs ? xdgDataDirs : "/usr/local/share:/usr/share");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / "lumora";
    // This also drops the empty entries that a doubled colon produces.
    if (fs::path(folder).is_absolute()) candidates.push_back(candidate.lexically_normal());
  }
  return candidates;
}

std::optional<fs::path> findPack(const std::vector<fs::path>& candidates, std::string& problem) {
  std::error_code error;
  for (const fs::path& candidate : candidates)
    if (fs::is_directory(candidate, error)) return candidate;
  problem = "content pack not found; looked in";
  for (std::size_t i = 0; i < candidates.size(); ++i) problem += (i ? ", " : " ") + candidates[i].string();
  problem += " (build it, or pass --assets DIR)";
  return std::nullopt;
}

fs::path programFolder() {
  std::error_code error;
  // Linux keeps a link to the running executable here, so the result does not depend on the
  // working directory or on how the program was called.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

}  // namespace lumora::host
