// What the fault tests share: the built pack, a data folder holding a child's progress, the
// fault shim's environment, scenes finished the way play finishes them, and reading the progress
// file and the program's log back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/lumora_process.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::faults {

namespace fs = std::filesystem;
using testing::fileText;

inline const fs::path kPack = LUMORA_PACK_DIR;

inline bool havePack() { return fs::exists(kPack / "scene.json") && fs::exists(kPack / "skin.json"); }

// 48 lines of "0", with "1" on the lines of the given level-1 scenes.
inline std::string progressFile(const std::vector<int>& finishedLevel1Scenes) {
  std::array<const char*, 48> lines;
  lines.fill("0");
  for (int scene : finishedLevel1Scenes) lines[static_cast<std::size_t>(scene)] = "1";
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

// The file as the marks of a `state` answer would write it.
inline std::string progressFileOf(const nlohmann::json& state) {
  std::string text;
  for (int level = 1; level <= 4; ++level)
    for (const auto& mark : state["levelManager"]["Level" + std::to_string(level) + "_scene_complete"])
      text += std::to_string(mark.get<int>()) + "\n";
  return text;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Names in the folder other than the progress file, the analytics and learning logs and the lock
// that keeps a second copy out: a save's temporary left behind, a stray copy.
inline std::vector<std::string> strays(const fs::path& data) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename();
    if (name != "myDB.txt" && name != "analytics.jsonl" && name != "learning.jsonl" && name != "lumora.lock")
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The environment that loads `shim` into the program with LD_PRELOAD.
inline std::map<std::string, std::string> preloading(const char* shim) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {{"LD_PRELOAD", shim},
          // A sanitized program checks that its runtime is loaded first; the shim comes before it.
          {"ASAN_OPTIONS", std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0"}};
}

// The environment that loads the fault shim into the program: `at` fails with `error` for the
// files of `folder` whose names contain `name`, `times` times (-1: always), after `skip` calls.
inline std::map<std::string, std::string> faultShim(const fs::path& folder, const std::string& at, int error,
                                                    const std::string& name, long times, const fs::path& report,
                                                    long skip = 0) {
  std::map<std::string, std::string> env = preloading(LUMORA_FAULT_SHIM);
  env.insert({{"LUMORA_FAULT_FOLDER", folder.string()},
              {"LUMORA_FAULT_AT", at},
              {"LUMORA_FAULT_ERRNO", std::to_string(error)},
              {"LUMORA_FAULT_NAME", name},
              {"LUMORA_FAULT_TIMES", std::to_string(times)},
              {"LUMORA_FAULT_SKIP", std::to_string(skip)},
              {"LUMORA_FAULT_REPORT", report.string()}});
  return env;
}

// Finishes a scene of the current level as play does: its film is started and prepared, which
// saves its mark (and sends one analytics event).
inline void finishScene(e2e::ControlProcess& app, int scene) {
  app.ok("set currentGameNo " + std::to_string(scene));
  app.ok("call delayPlayAnimation");
  app.ok("wait 2");
}

// The program in control mode on the built pack and `data`, with `env` set; the settings of
// whoever runs the test stay out of it.
inline std::unique_ptr<e2e::ControlProcess> startProgram(const fs::path& data,
                                                         std::map<std::string, std::string> env = {}) {
  env.emplace("XDG_CONFIG_HOME", (data.parent_path() / "config").string());
  return std::make_unique<e2e::ControlProcess>(
      std::vector<std::string>{"--assets", kPack.string(), "--data-dir", data.string()}, env);
}

inline std::string stderrOf(const e2e::ControlProcess& app) { return fileText(app.stderrFile()); }

}  // namespace lumora::faults
