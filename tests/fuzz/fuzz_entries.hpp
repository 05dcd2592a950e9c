// The readers of outside input, each as one entry that takes any bytes: the progress file, the
// settings file, the style sheet (skin.json), the scene setup (scene.json), the control mode's
// command lines and a child's learning log. The libFuzzer programs (fuzz_main.cpp, built with clang) and the seeded mutation
// loop of the test suite (mutation_loop_test.cpp) call the same entries.
//
// Each entry reads its input as the program reads that file or line, then checks what must hold
// whatever the input was; a broken rule is reported on stderr and aborts, which both drivers
// count as a finding, like a crash or a sanitizer report.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::fuzz {

void progressFile(std::string_view input);
void settingsFile(std::string_view input);
void styleSheet(std::string_view input);
void sceneSetup(std::string_view input);
// A child's learning log (learning.jsonl), read, written back and turned into figures and a report.
void learningLog(std::string_view input);
// Lines of commands on a freshly started app over a small pack: at most 32, and those asking for
// more than 15 frames or a quarter of a second are skipped (they only cost time); screenshots go
// to the app's data folder whatever path they name.
void controlLines(std::string_view input);

struct Entry {
  const char* name;  // also the corpus folder's name under tests/fuzz/corpus/
  void (*run)(std::string_view input);
};
const std::vector<Entry>& entries();

// The app started on a small pack written once per process, with a fresh data folder, driven
// through the control mode's own command handler.
class ControlApp {
 public:
  ControlApp();
  ~ControlApp();
  ControlApp(const ControlApp&) = delete;
  ControlApp& operator=(const ControlApp&) = delete;

  // The one-line JSON answer the control mode would print; `finished` when the session ends.
  nlohmann::json handle(const std::string& line, bool& finished);

 private:
  struct Parts;
  std::unique_ptr<Parts> m_parts;
};

// Reports a broken rule with the input that broke it, then aborts.
[[noreturn]] void finding(const std::string& rule, std::string_view input);

}  // namespace lumora::fuzz
