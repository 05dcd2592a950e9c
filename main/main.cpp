// lumora: the phonics picture book. Reads the command line, settles where the pack, the data
// folder and the settings are, and hands over to the desktop, headless or control run.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/media/picture_memory.hpp"
#include "runs.hpp"

int main(int argc, char** argv) {
  using namespace lumora::host;
  lumora::media::returnPictureMemoryWhenFreed();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const auto& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      std::fputs(usageText().c_str(), stdout);
      return 0;
    }
    if (argument == "--version") {
      std::puts(versionText().c_str());
      return 0;
    }
  }

  std::string problem;
  const auto line = parseCommandLine(arguments, problem);
  if (!line) {
    std::fprintf(stderr, "lumora: %s\n%s", problem.c_str(), usageText().c_str());
    return 2;
  }

  Startup startup;
  startup.line = *line;
  const auto assets = resolveAssets(*line, problem);
  if (!assets) {
    std::fprintf(stderr, "lumora: %s\n", problem.c_str());
    return 1;
  }
  startup.assets = *assets;
  if (const std::string packProblem = checkPack(startup.assets); !packProblem.empty()) {
    std::fprintf(stderr, "lumora: %s\n", packProblem.c_str());
    return 1;
  }
  const auto dataDir = resolveDataDir(*line);
  if (!dataDir) return 1;
  startup.dataDir = *dataDir;
  // Scripted runs repeat exactly; a child's runs differ.
  startup.seed = line->seed.value_or(line->control ? 0u : std::random_device{}());
  startup.deviceModel = line->deviceModel.empty() ? "Desktop" : line->deviceModel;
  const bool settingsNamed = !line->settings.empty();
  startup.settings = lumora::loadSettings(
      settingsNamed ? std::filesystem::path(line->settings) : lumora::defaultSettingsPath(), settingsNamed,
      line->verbose);

  if (line->control) return runControl(startup);
  if (line->headless) return runHeadless(startup);
  return runDesktop(startup);
}
