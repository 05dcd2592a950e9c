// Where the program finds its content pack when no --assets names one: in its build while it runs
// from there, else beside its own installed folder (../share/lumora from bin/), else in the data
// folders of $XDG_DATA_DIRS. So an installed tree works under any prefix and after being moved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora::host {

struct PackPlaces {
  std::filesystem::path builtPack;           // "" when this is no build's program
  std::filesystem::path builtProgramFolder;  // where the build put the program
  std::filesystem::path packFromProgram;     // relative to the program's folder
};

// The folders to look in, in order, for a program in `programFolder` and the value of
// $XDG_DATA_DIRS (nullptr or "" for the default "/usr/local/share:/usr/share"); relative entries
// of the variable are skipped, as the base directory rules ask.
std::vector<std::filesystem::path> packCandidates(const PackPlaces& places, const std::filesystem::path& programFolder,
                                                  const char* xdgDataDirs);

// The first candidate that is a folder; nullopt with `problem` naming every place looked in, on
// one line.
std::optional<std::filesystem::path> findPack(const std::vector<std::filesystem::path>& candidates,
                                              std::string& problem);

// The folder of the running program ("" when the system does not say).
std::filesystem::path programFolder();

}  // namespace lumora::host
