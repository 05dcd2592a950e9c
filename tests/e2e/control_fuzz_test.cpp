// The control mode under a stream of random commands: every command of the documented list, with
// arguments that are right, wrong, out of range or absurd, on every field and operation of the
// registry. Each line must get one JSON answer and the program must never crash; the sanitizer
// build runs this under ASan and UBSan. The seed is fixed, so a failure repeats; the lines sent
// are kept in a file the failure names.
//
// LUMORA_FUZZ_LINES and LUMORA_FUZZ_SEED run a longer or another stream by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "app/ui.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "tests/support/environment.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using lumora::testing::fromEnvironment;
using nlohmann::json;

namespace {

// Feeds one long control session with generated command lines and requires a JSON object with a
// boolean "ok" for every line that is not blank. CommandStream draws the lines from a seeded
// generator and improves them with the answers: the last state supplies plausible values for set,
// and argument-count errors teach call how many arguments an operation takes. The loop therefore
// passes an answer to learn before it asks for the next line. Lines are written to a file before
// they are sent, and when a command ends the program, a new process goes on with the same data
// folder.
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// The lines depend on the seed and also on the answers given to learn, so repeating a run takes
// the same program behaviour as well as the same seed.
class CommandStream {
 public:
  explicit CommandStream(unsigned seed) : m_random(seed) {
    // Fields and operations are later chosen by index, so adding or removing a registry entry
    // changes the stream that a given seed produces. Both lists must be non-empty, as pick needs
    // at least one choice.
    for (const auto& [name, row] : lumora::UiRegistry::instance().fields()) m_fields.push_back(name);
    for (const auto& [name, invoker] : lumora::UiRegistry::instance().operations()) m_operations.push_back(name);
  }

  // The answer to the previous line, so that later lines learn from it.
  void learn(const std::string& line, const json& answer) {
    // Replaces the whole remembered state. It goes stale until the next state answer, which does
    // no harm because it serves as a pattern for values.
    if (answer.contains("state")) m_state = answer["state"];
    const std::string error = answer.value("error", "");
    const std::string prefix = "expected ";
    // Recognises a refusal such as "expected 2 argument(s)" to a call line. atoi starts right
    // after the prefix and stops at the space, so 2 is stored for that operation; substr(5) skips
    // "call ".
    if (line.rfind("call ", 0) == 0 && error.rfind(prefix, 0) == 0 && error.find(" argument(s)") != std::string::npos) {
      std::istringstream words(line.substr(5));
      std::string operation;
      words >> operation;
      m_arity[operation] = std::atoi(error.c_str() + prefix.size());
    }
  }

  std::string next() {
    // The limits below are cumulative, so a branch's weight is the gap to the previous limit:
    // kinds 52 to 81 give tap, 30 in 200 or 15 percent. Inserting a branch means moving the later
    // limits as well.
    const int kind = pick(200);
    if (kind < 16) return "frames " + frameCount();
    if (kind < 22) return "wait " + oneOf({"0", "0.1", "0.3", "0.5", "1", "2", "-1", "1e9", "x", ""});
    if (kind < 52) return oneOf({"down ", "move ", "up "}) + point();
    if (kind < 82) return "tap " + point();
    if (kind < 90) return "drag " + point() + " " + point() + " " + oneOf({"0", "1", "3", "8", "-2", "1e12", "2.5"});
    // Kept rare, because a back on the home screen ends the program and costs a restart.
    if (kind < 93) return oneOf({"back", "back now"});
    if (kind < 99) return oneOf({"state", "state please"});
    if (kind < 144) return set();
    if (kind < 192) return call();
    if (kind < 193) return "screenshot " + oneOf({m_shot, "/nonexistent/folder/shot.png", ""});
    // Fixed lines that are cut short, misnamed or badly quoted. The blank ones are recorded by the
    // test loop but not sent.
    return oneOf({"", "   ", "frames", "tap 1", "drag 1 2 3", "set", "set currentGameNo", "set nosuchfield 1",
                  "call", "call nosuchoperation", "call hitPlay \"unterminated", "fly 1 2", "\t\tstate",
                  "set currentGameNo {\"a\":", "call pushAnalyticsEvent \"\\u0000\""});
  }

  // Call this before the first next, so that screenshots land in the test's own folder and not at
  // the default path.
  void setScreenshotPath(std::string path) { m_shot = std::move(path); }

 private:
  // The distribution includes both ends, hence n - 1; n must be at least 1. How it maps random
  // bits to numbers is up to the standard library, so a seed repeats its stream with the same
  // library.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  std::string oneOf(std::initializer_list<std::string> options) {
    return *(options.begin() + pick(static_cast<int>(options.size())));
  }

  std::string frameCount() {
    if (pick(10) == 0) return oneOf({"-1", "1.5", "1e12", "x", "3 4"});
    // Small counts, 0 to 11, keep a long stream quick while still covering zero frames.
    return std::to_string(pick(12));
  }

  // Mostly on the screen, where the controls are; now and then far off it or not a number.
  std::string point() {
    if (pick(20) == 0) return oneOf({"-1e9 5", "1e30 -1e30", "nan 3", "inf 1", "1", "a b", "0 0 0"});
    return std::to_string(pick(kScreenWidth)) + " " + std::to_string(pick(kScreenHeight));
  }

  // Lists and objects are cases 8 and 9, which a depth above 1 cannot draw. Starting from depth 0,
  // a list may hold a list, but that one holds plain values, so the recursion ends.
  json anyValue(int depth = 0) {
    switch (pick(depth > 1 ? 8 : 10)) {
      case 0: return pick(14) - 1;
      // Parsed from text so that each number gets the type the JSON library would give it on
      // input: 18446744073709551615 becomes unsigned, 1e308 a floating-point number.
      case 1: return json::parse(oneOf({"-2147483648", "2147483647", "9223372036854775807", "-9223372036854775808",
                                        "18446744073709551615", "1e308", "-1e308", "1.9", "-0.0", "5e-324"}));
      case 2: return pick(2) == 0;
      case 3: return oneOf({"Home", "gamescene", "roadBlockscreen", "Options", "About", "Level_ScrollChooser",
                             "LevelSelect", "", "../../etc/passwd", "\xff\xfe", "Level1_status"});
      case 4: return nullptr;
      case 5: return static_cast<double>(pick(2000)) / 7.0 - 100;
      case 6: return INT_MIN;
      case 7: return INT_MAX;
      case 8: {
        json list = json::array();
        for (int i = pick(14); i > 0; --i) list.push_back(anyValue(depth + 1));
        return list;
      }
      default: {
        json object = json::object();
        // Keys may be drawn twice, in which case the later value replaces the earlier and the
        // object ends up smaller.
        for (int i = pick(4); i > 0; --i) object[oneOf({"Level1_status", "Level2_scene_complete", "All4Completed",
                                                         "Answer_found_blue_0", "x"})] = anyValue(depth + 1);
        return object;
      }
    }
  }

  // A value shaped like the field's current one with its numbers changed, often beyond the range.
  json mutate(const json& current) {
    if (current.is_array()) {
      json list = json::array();
      // One element in four becomes something arbitrary and the rest are mutated in turn, so most
      // of the shape survives.
      for (const auto& element : current) list.push_back(pick(4) == 0 ? anyValue(1) : mutate(element));
      // Now and then the list is one element short, to try code that expects a fixed length.
      if (pick(10) == 0 && !list.empty()) list.erase(list.size() - 1);
      return list;
    }
    if (current.is_object()) {
      json object = current;
      for (auto& [key, value] : object.items()) value = mutate(value);
      return object;
    }
    // Has to come before the is_number test, which is true for integers too. A 5 becomes 3 to 7,
    // or 13 to 17 one time in six.
    if (current.is_number_integer()) return current.get<long long>() + pick(5) - 2 + (pick(6) == 0 ? 10 : 0);
    // Flips the sign, zeroes or keeps the number, then adds 0 to 99: 2.5 may turn into -2.5 + 10 =
    // 7.5.
    if (current.is_number()) return current.get<double>() * (pick(3) - 1) + pick(100);
    if (current.is_boolean()) return !current.get<bool>();
    return anyValue();
  }

  std::string set() {
    const std::string& field = m_fields[static_cast<std::size_t>(pick(static_cast<int>(m_fields.size())))];
    // Before the first state answer m_state is null and contains returns false, so an arbitrary
    // value is used.
    const json value = m_state.contains(field) && pick(2) == 0 ? mutate(m_state[field]) : anyValue();
    // The replace handler is needed for the invalid UTF-8 that anyValue can return, as dump would
    // otherwise throw. Indent -1 keeps the value on one line, which a protocol of lines requires.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (pick(30) == 0) text = oneOf({"1e308", "true", "[1,2", "nul", "1.9", "-1"});
    return "set " + field + " " + text;
  }

  std::string argument() {
    switch (pick(6)) {
      case 0: return std::to_string(pick(14) - 1);
      case 1: return oneOf({"-2147483648", "2147483647", "99999999999", "-1", "1.5", "1e308"});
      case 2: return oneOf({"true", "false"});
      case 3: return oneOf({"\"Home_Screen\"", "\"\"", "\"Anim_01.mp4\"", "\"Cross-Sell Banner_Link\"", "\"../x\"",
                            "\"cat\"", "\"a b\""});
      case 4: return oneOf({"[1]", "{}", "null"});
      default: return std::to_string(pick(3000));
    }
  }

  std::string call() {
    const std::string& operation = m_operations[static_cast<std::size_t>(pick(static_cast<int>(m_operations.size())))];
    const auto known = m_arity.find(operation);
    // An operation with an unknown count gets 0 to 2 arguments. A wrong guess brings the refusal
    // that learn reads, and so operations taking more than two come within reach. One time in five
    // a known count is ignored to keep wrong calls coming.
    const int count = known != m_arity.end() && pick(5) != 0 ? known->second : pick(3);
    std::string line = "call " + operation;
    for (int i = 0; i < count; ++i) line += " " + argument();
    return line;
  }

  std::mt19937 m_random;
  std::vector<std::string> m_fields, m_operations;
  std::map<std::string, int> m_arity;
  json m_state;
  std::string m_shot = "/tmp/lumora-fuzz-shot.png";
};

TEST(ControlFuzz, RandomCommandsNeverCrashTheProgram) {
  const long lines = fromEnvironment("LUMORA_FUZZ_LINES", 2000);
  const auto seed = static_cast<unsigned>(fromEnvironment("LUMORA_FUZZ_SEED", 20261223));
  const lumora::testing::TempFolder root("e2e-fuzz");
  fs::path pack = LUMORA_PACK_DIR;
  // Falls back to the small fixture pack where the configured folder holds no scene.
  if (!fs::exists(pack / "scene.json")) pack = lumora::testing::writeFixturePack(root / "pack");
  const fs::path sent = root / "sent.txt";
  std::ofstream record(sent);
  const std::vector<std::string> arguments{"--assets", pack.string(), "--data-dir", (root / "data").string(),
                                           "--screen", std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight),
                                           "--seed", "3"};
  CommandStream stream(seed);
  stream.setScreenshotPath((root / "shot.png").string());

  auto app = std::make_unique<ControlProcess>(arguments);
  int restarts = 0;
  long failed = 0;
  std::deque<std::string> recent;
  for (long i = 0; i < lines; ++i) {
    const std::string line = stream.next();
    // Flushed before sending, so the file already contains the line that brings the program down.
    record << line << '\n' << std::flush;
    recent.push_back(line);
    if (recent.size() > 12) recent.pop_front();
    const bool blank = line.find_first_not_of(" \t") == std::string::npos;
    if (blank) continue;  // the control mode answers no empty line
    const json answer = app->send(line, 30);
    // The type is tested first and the key next, because operator[] on a const object must not be
    // given a missing key.
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) {
      std::ostringstream last;
      for (const auto& l : recent) last << "  " << l << '\n';
      // Copied out of the test's temporary folder so that it can be read afterwards. A second
      // failure with the same seed overwrites it.
      const fs::path kept = fs::temp_directory_path() / ("lumora-fuzz-seed-" + std::to_string(seed) + ".txt");
      fs::copy_file(sent, kept, fs::copy_options::overwrite_existing);
      FAIL() << "line " << i + 1 << " of seed " << seed << " got no answer; the last lines sent:\n"
             << last.str() << "all lines: " << kept;
    }
    if (!answer["ok"].get<bool>()) ++failed;
    stream.learn(line, answer);
    if (answer.value("quit", false)) {  // the back key on the home screen ends the app
      // The old process must be gone before a new one opens the same data folder.
      ASSERT_EQ(app->waitForExit(), 0) << "after line " << i + 1;
      app = std::make_unique<ControlProcess>(arguments);  // on the progress file the last run wrote
      ++restarts;
    }
  }
  const json answer = app->send("quit");
  EXPECT_EQ(answer.value("ok", false), true);
  EXPECT_EQ(app->waitForExit(), 0) << "a leak or a late sanitizer report ends the run with another code";
  std::cout << lines << " lines, " << failed << " refused, " << restarts << " restarts\n";
}

}  // namespace
