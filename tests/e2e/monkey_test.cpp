// The whole book under a monkey: seeded random taps, drags, swipes, back keys and waits, mostly at
// what is drawn, on the pack this build made, with the program restarted now and then on the same
// data folder (a quit, a SIGKILL in the middle of a command, and sometimes a progress file from
// an earlier week of play put in its place). After every event: the program answered (under the
// sanitizer build any report ends it), the invariants of monkey.hpp hold. Every so often a probe
// presses the back key: home must come within ten presses, and a back key there must quit.
//
// Ten shards run side by side: 10,000 events each in the sanitizer build (100,000 in all), 2,000
// in the others (20,000). By hand:
//   LUMORA_MONKEY_EVENTS=100000   events per shard (ten shards: a million)
//   LUMORA_MONKEY_SEED=N          another stream
//   LUMORA_MONKEY_REPLAY=FILE     MonkeyReplay.ReproductionFromTheEnvironment replays a reproduction a failure wrote
//   LUMORA_MONKEY_FULL_FILMS=1    plays the pack with its films as built (monkey_pack.hpp)
// A failure writes its reproduction (the progress file the program started on and the lines it
// was sent) next to the temporary folder, shrinks it to a short list that still breaks the same
// invariant, and names both files.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "grownup/grownup_state.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/e2e/monkey.hpp"
#include "tests/e2e/monkey_pack.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using namespace lumora::e2e::monkey;
using nlohmann::json;

namespace {

constexpr int kBackPressesToHome = 10;
// What is drawn is read again at least this often while the screen stays the same (things move).
constexpr int kEventsPerGuiRead = 16;
// Events are sent in batches of up to this many, each with its state read: the program runs them
// back to back instead of waiting for the test to be scheduled after each.
constexpr int kBatch = 8;

long fromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

fs::path packFolder(const fs::path& root) {
  const fs::path built = LUMORA_PACK_DIR;
  if (fs::exists(built / "scene.json")) return smallFilmPack(built, LUMORA_BINARY_DIR);
  return lumora::testing::writeFixturePack(root / "pack");
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a run starts from: every child's progress file and the list of children.
std::map<std::string, std::string> dataFiles(const fs::path& data) {
  std::map<std::string, std::string> files;
  for (const std::string name : {"myDB.txt", "children.json"})
    if (fs::is_regular_file(data / name)) files[name] = readText(data / name);
  std::error_code error;
  for (fs::directory_iterator it(data / "children", error), end; !error && it != end; it.increment(error)) {
    const std::string name = "children/" + it->path().filename().string() + "/myDB.txt";
    if (fs::is_regular_file(data / name)) files[name] = readText(data / name);
  }
  return files;
}

void writeDataFiles(const fs::path& data, const std::map<std::string, std::string>& files) {
  for (const auto& [name, text] : files) {
    fs::create_directories((data / name).parent_path());
    std::ofstream(data / name, std::ios::binary) << text;
  }
}

// A device shared by `count` children who have not played yet, child 1 the last to play.
void shareAmong(const fs::path& data, int count) {
  json list = json::array();
  std::map<std::string, std::string> files;
  static const char* const kAvatars[] = {"fox", "cat", "owl", "frog"};
  for (int id = 1; id <= count; ++id) {
    list.push_back({{"id", id}, {"name", id == 2 ? "Sam" : ""}, {"avatar", kAvatars[(id - 1) % 4]}, {"created", "2027-01-01"}});
    for (int line = 0; line < 48 && id >= 2; ++line) files["children/" + std::to_string(id) + "/myDB.txt"] += "0\n";
  }
  files["children.json"] = json{{"children", list}, {"current", 1}}.dump();
  writeDataFiles(data, files);
}

// One program on one data folder: sends a line, checks the invariants, knows how to die well.
class Driver {
 public:
  Driver(fs::path pack, fs::path data, std::string screen)
      : m_pack(std::move(pack)), m_data(std::move(data)), m_screen(std::move(screen)), m_invariants(m_data) {}

  // Starts the program on whatever the data folder holds; nullopt or why not.
  std::optional<Failure> start() {
    m_startFiles = dataFiles(m_data);
    m_sent.clear();
    m_app = std::make_unique<ControlProcess>(std::vector<std::string>{
        "--assets", m_pack.string(), "--data-dir", m_data.string(), "--screen", m_screen, "--seed", "7"});
    if (auto failure = takeState(m_app->trySend(m_invariants.stateCommand()))) return failure;
    if (auto failure = m_invariants.checkSavedTable(m_state)) return failure;
    m_signature.clear();
    return refreshGui();
  }

  // Events, each followed by the state the checks read, all written at once and then answered
  // one by one: the program never waits for the test between them, so the progress file is held
  // against the saved table only once the last answer is in. `quit` is set when the app quit by
  // itself (from home, as the checks demand); the lines after it are not run.
  std::optional<Failure> steps(const std::vector<std::string>& lines, bool& quit) {
    quit = false;
    std::string batch;
    for (const auto& line : lines) batch += (batch.empty() ? "" : "\n") + line + "\n" + m_invariants.stateCommand();
    if (!m_app->sendOnly(batch)) return died(lines.front());
    for (const auto& line : lines) {
      m_sent.push_back(line);
      const auto answer = m_app->readAnswer();
      if (!answer) return died(line);
      if (!answer->value("ok", false)) return Failure{"refused", line + " -> " + answer->dump()};
      if (answer->value("quit", false)) {
        quit = true;
        if (!Invariants::mayQuitOnBack(m_state))
          return Failure{"quit", "the app quit from " + describe(m_state) + " after " + line};
        return exited(line);
      }
      if (auto failure = takeState(m_app->readAnswer())) return failure;
      if (m_observer) m_observer(m_state);
    }
    if (auto failure = m_invariants.checkSavedTable(m_state)) return failure;
    return refreshGui();
  }

  std::optional<Failure> step(const std::string& line, bool& quit) { return steps({line}, quit); }

  // The program ends by "quit": exit code 0, so no leak report either.
  std::optional<Failure> quit() {
    const auto answer = m_app->trySend("quit");
    if (!answer) return died("quit");
    return exited("quit");
  }

  // SIGKILL while a command runs, then the progress file must still be whole.
  std::optional<Failure> killMidCommand(int microseconds) {
    m_app->sendOnly("wait 2");
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    m_app->kill();
    return m_invariants.checkProgressFile();
  }

  // Back keys until home with nothing open; the two places where the back key rests by design (a
  // gate for a grown-up's link, the level-end screen) are left by a button. Sets the presses used.
  std::optional<Failure> probeHome(int& presses) {
    presses = 0;
    int waysOut = 0;
    bool quit = false;
    while (!Invariants::homeWithNothingOpen(m_state)) {
      if (Invariants::backKeyRestsHere(m_state)) {
        if (auto failure = readGui()) return failure;
        const std::optional<Target> out = wayOut(m_state, m_gui);
        if (!out || ++waysOut > 3)
          return Failure{"home unreachable", "the back key rests on " + describe(m_state) + " and nothing leads on"};
        if (auto failure = step("tap " + centre(*out), quit)) return failure;
        continue;
      }
      if (presses == kBackPressesToHome)
        return Failure{"home unreachable", std::to_string(kBackPressesToHome) + " back presses end on " + describe(m_state)};
      ++presses;
      if (auto failure = step("back", quit)) return failure;
      if (quit) return Failure{"quit", "a back key quit the app before home"};
    }
    return std::nullopt;
  }

  // The back key on home with nothing open ends the program.
  std::optional<Failure> backOnHome() {
    bool quit = false;
    if (auto failure = step("back", quit)) return failure;
    if (!quit) return Failure{"home does not quit", "the back key on home left " + describe(m_state)};
    return std::nullopt;
  }

  static std::string describe(const json& s) {
    return "screen " + s.value("currentScreenName", "?") + ", gate " + std::to_string(s.value("parentgate_no", -1)) +
           (s.value("playmore", false) ? ", play-more" : "") + (s.value("roadBlockscreen", false) ? ", level-end overlay" : "") +
           (s.value("gamescene_activity", false) ? ", spelling" : "");
  }

  // Called with the state after every event.
  void observe(std::function<void(const json&)> observer) { m_observer = std::move(observer); }
  const json& state() const { return m_state; }
  // What the last repaint drew, as last read.
  const json& gui() const { return m_gui; }
  const Drawn& drawn() const { return m_drawn; }
  const std::vector<std::string>& sent() const { return m_sent; }
  const std::map<std::string, std::string>& startFiles() const { return m_startFiles; }

 private:
  std::optional<Failure> takeState(const std::optional<json>& answer) {
    if (!answer) return died("state");
    if (!answer->value("ok", false)) return Failure{"refused", "state -> " + answer->dump()};
    m_state = (*answer)["state"];
    ++m_eventsSinceGui;
    return m_invariants.check(m_state);
  }

  // What is drawn, read again when the screen has changed or it is getting old.
  std::optional<Failure> refreshGui() {
    const std::string signature = Invariants::signature(m_state);
    if (signature == m_signature && m_eventsSinceGui < kEventsPerGuiRead) return std::nullopt;
    m_signature = signature;
    return readGui();
  }

  std::optional<Failure> readGui() {
    m_eventsSinceGui = 0;
    const auto answer = m_app->trySend("state _gui");
    if (!answer) return died("state _gui");
    m_gui = (*answer)["state"]["_gui"];
    m_drawn = readDrawn(m_gui);
    return std::nullopt;
  }

  std::optional<Failure> died(const std::string& line) {
    const auto code = m_app->waitForExit(5);
    const std::string err = m_app->stderrText();
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
      if (const auto at = err.find(mark); at != std::string::npos)
        return Failure{"sanitizer report", "after " + line + ":\n" + err.substr(at > 200 ? at - 200 : 0, 3000)};
    return Failure{code ? "crash" : "crash or hang",
                   "no answer to " + line + (code ? ", exit code " + std::to_string(*code) : "") + "; stderr ends:\n" +
                       err.substr(err.size() > 2000 ? err.size() - 2000 : 0)};
  }

  std::optional<Failure> exited(const std::string& line) {
    const auto code = m_app->waitForExit(30);
    if (code == 0) return m_invariants.checkProgressFile();
    const std::string err = m_app->stderrText();
    return Failure{"exit code", "after " + line + " the program ended with " +
                                    (code ? std::to_string(*code) : std::string("a signal or not at all")) + ":\n" +
                                    err.substr(err.size() > 3000 ? err.size() - 3000 : 0)};
  }

  // The gate's close button (drawn last), or on the level-end screen any enabled button.
  static std::optional<Target> wayOut(const json& state, const json& gui) {
    std::optional<Target> found;
    const bool gate = state.value("parentgate_no", 0) != 0;
    for (const json& b : gui.value("buttons", json::array())) {
      if (!b.value("enabled", true) || (gate && b.value("style", "") != "close")) continue;
      if (const Target t = targetOf(b); t.width >= 1 && t.height >= 1) found = t;
    }
    return found;
  }
  static std::string centre(const Target& t) {
    return std::to_string(static_cast<int>(t.x + t.width / 2)) + " " + std::to_string(static_cast<int>(t.y + t.height / 2));
  }

  fs::path m_pack, m_data;
  std::string m_screen;
  Invariants m_invariants;
  std::unique_ptr<ControlProcess> m_app;
  std::function<void(const json&)> m_observer;
  json m_state, m_gui;
  Drawn m_drawn;
  std::string m_signature;
  int m_eventsSinceGui = 0;
  std::vector<std::string> m_sent;
  std::map<std::string, std::string> m_startFiles;
};

// --- Reproductions: the files a program started on, its screen and the lines it was sent.

struct Reproduction {
  std::map<std::string, std::string> files;  // the data folder's progress files and list of children, by name
  std::string screen;
  std::vector<std::string> lines;
};

void writeReproduction(const fs::path& file, const Reproduction& r, const Failure& failure, unsigned seed) {
  std::ofstream out(file);
  std::istringstream detail(failure.detail);
  std::string firstLine;
  std::getline(detail, firstLine);
  out << "# " << failure.kind << ": " << firstLine << "\n# seed " << seed << ", " << r.lines.size() << " lines\n";
  out << "screen " << r.screen << '\n';
  for (const auto& [name, text] : r.files) out << "file " << name << ' ' << json(text).dump() << '\n';
  for (const auto& line : r.lines) out << line << '\n';
}

Reproduction readReproduction(const fs::path& file) {
  Reproduction r;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("screen ", 0) == 0) {
      r.screen = line.substr(7);
    } else if (line.rfind("progress", 0) == 0) {  // a reproduction of the days of one child
      std::istringstream words(line.substr(8));
      for (std::string word; words >> word;)
        if (word != "none") r.files["myDB.txt"] += word + "\n";
    } else if (line.rfind("file ", 0) == 0) {
      const std::size_t blank = line.find(' ', 5);
      r.files[line.substr(5, blank - 5)] = json::parse(line.substr(blank + 1)).get<std::string>();
    } else {
      r.lines.push_back(line);
    }
  }
  return r;
}

// Runs a reproduction on a fresh data folder, then probes the way home; the first broken invariant.
std::optional<Failure> replay(const fs::path& pack, const Reproduction& r) {
  const lumora::testing::TempFolder root("e2e-monkey-replay");
  fs::create_directories(root / "data");
  writeDataFiles(root / "data", r.files);
  Driver driver(pack, root / "data", r.screen);
  if (auto failure = driver.start()) return failure;
  bool quit = false;
  for (std::size_t at = 0; at < r.lines.size(); at += kBatch) {
    const std::vector<std::string> batch(r.lines.begin() + static_cast<long>(at),
                                         r.lines.begin() + static_cast<long>(std::min(r.lines.size(), at + kBatch)));
    if (auto failure = driver.steps(batch, quit)) return failure;
    if (quit) return std::nullopt;
  }
  int presses = 0;
  if (auto failure = driver.probeHome(presses)) return failure;
  return driver.quit();
}

// Drops chunks of lines, halving the chunk size, while the same invariant still breaks; stops
// when the time is up.
Reproduction shrink(const fs::path& pack, Reproduction r, const std::string& kind, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (std::size_t chunk = std::max<std::size_t>(1, r.lines.size() / 2); chunk >= 1; chunk /= 2) {
    for (std::size_t at = 0; at < r.lines.size();) {
      if (std::chrono::steady_clock::now() > deadline) return r;
      Reproduction fewer = r;
      fewer.lines.erase(fewer.lines.begin() + static_cast<long>(at),
                        fewer.lines.begin() + static_cast<long>(std::min(r.lines.size(), at + chunk)));
      const auto failure = replay(pack, fewer);
      if (failure && failure->kind == kind)
        r = std::move(fewer);
      else
        at += chunk;
    }
    if (chunk == 1) break;
  }
  return r;
}

// --- The run.

struct Shard {
  unsigned seed;
  int width, height;
  int children = 1;  // sharing the device: Play shows the chooser
};

// A progress file as weeks of play leave it: nearly the whole book, or half of it, or all of it.
std::string earlierWeek(EventSource& source) {
  const int kind = source.pick(3);
  std::vector<int> marks(48, kind == 1 ? 0 : 1);
  if (kind == 0)
    for (int left = 1 + source.pick(3); left > 0; --left) marks[static_cast<std::size_t>(source.pick(48))] = 0;
  if (kind == 1)
    for (int& mark : marks) mark = source.pick(2);
  std::string text;
  for (int mark : marks) text += std::to_string(mark) + "\n";
  return text;
}

// The grown-up's answer to an open gate: the keys of the asked digits, when nothing is typed yet.
std::vector<std::string> gateAnswer(const json& state, const json& gui, EventSource& source) {
  const int gate = state.value("parentgate_no", 0);
  if (gate < 1 || gate > lumora::kLastGate || state.value("waitSate_enabled", true) || !state.value("parentgate_answerlabel", "x").empty())
    return {};
  std::vector<Target> keys;
  for (const json& b : gui.value("buttons", json::array()))
    if (b.value("style", "") == "parentgate_keys") keys.push_back(targetOf(b));
  if (keys.size() != 11) return {};
  std::vector<std::string> taps;
  for (const char* digit : {"random_badge1", "random_badge2", "random_badge3", "random_badge4"})
    taps.push_back("tap " + source.inside(keys[static_cast<std::size_t>(state.value(digit, 0))]));
  return taps;
}

// What the child is looking at, for the tally.
std::vector<std::string> seenIn(const json& s) {
  std::vector<std::string> seen{s.value("currentScreenName", "?")};
  if (const int gate = s.value("parentgate_no", 0); gate != 0) seen.push_back("gate " + std::to_string(gate));
  const std::pair<const char*, const char*> flags[] = {
      {"gamescene_activity", "spelling activity"}, {"playmore", "play-more page"}, {"roadBlockscreen", "level-end overlay"},
      {"scene_menu", "scene menu"}, {"level_selection_popup", "level picker"}, {"resetPopup", "reset popup"},
      {"popupEnable", "newsletter popup"}, {"keyboard_enable", "keyboard"}};
  for (const auto& [field, name] : flags)
    if (s.value(field, false)) seen.push_back(name);
  if (const std::string popup = s.value("childrenPopup", ""); !popup.empty()) seen.push_back("children " + popup);
  return seen;
}

// Where an event fell, in the four parts the monkey's weighting is about.
const char* partOf(const json& s) {
  switch (Invariants::placeOf(s)) {
    case Place::ScenePage: return "scene page";
    case Place::Spelling: return "spelling";
    default: break;
  }
  const std::string screen = s.value("currentScreenName", "");
  const bool grownUp = screen == "Home" || screen == "Options" || screen == "About" || screen == "ProgressView";
  return grownUp ? "home and grown-up pages" : "the rest";
}

struct Tally {
  long events = 0, quits = 0, kills = 0, backQuits = 0, earlierWeeks = 0, probes = 0, gateAnswers = 0;
  int mostPresses = 0;
  std::map<std::string, long> seen, parts;
};

class MonkeyRun {
 public:
  MonkeyRun(const Shard& shard, long events)
      : m_shard(shard),
        m_events(events),
        m_pack(packFolder(m_root.path())),
        m_screen(std::to_string(shard.width) + "x" + std::to_string(shard.height)),
        m_driver(m_pack, m_root / "data", m_screen),
        m_source(shard.seed, shard.width, shard.height) {
    fs::create_directories(m_root / "data");
    if (shard.children > 1) shareAmong(m_root / "data", shard.children);
  }

  // The first broken invariant, with its reproduction written; nullopt when the run is clean.
  std::optional<std::string> run() {
    m_driver.observe([this](const json& state) {
      ++m_tally.events;
      for (const auto& name : seenIn(state)) ++m_tally.seen[name];
      ++m_tally.parts[partOf(state)];
    });
    if (auto failure = m_driver.start()) return report(*failure);
    long nextProbe = 100 + m_source.pick(500);
    while (m_tally.events < m_events) {
      if (auto failure = maybeRestart()) return report(*failure);
      // A grown-up's answer to an open gate, typed key by key, or a few random events.
      std::vector<std::string> batch;
      if (m_source.oneIn(4)) batch = gateAnswer(m_driver.state(), m_driver.gui(), m_source);
      // An answer is typed whole or not at all, within the events left.
      if (static_cast<long>(batch.size()) > m_events - m_tally.events) batch.clear();
      if (batch.empty()) {
        const Place place = Invariants::placeOf(m_driver.state());
        // A back key only opens a batch, so that it is chosen knowing whether the app is home, where
        // it quits; and it ends the batch, so that the next one knows too.
        for (long n = std::min<long>(1 + m_source.pick(kBatch), m_events - m_tally.events); n > 0; --n) {
          std::string line = m_source.next(m_driver.drawn(), place);
          if (line == "back" && !batch.empty()) break;
          batch.push_back(std::move(line));
          if (batch.back() == "back") break;
        }
      } else {
        ++m_tally.gateAnswers;
      }
      bool quit = false;
      m_probeFrom = m_driver.sent().size();
      if (auto failure = m_driver.steps(batch, quit)) return report(*failure);
      if (quit) {
        ++m_tally.backQuits;
        if (auto failure = startAgain()) return report(*failure);
        continue;
      }
      if (m_tally.events >= nextProbe && m_events - m_tally.events > kBackPressesToHome + 4) {
        if (auto failure = probe()) return report(*failure);
        nextProbe = m_tally.events + 100 + m_source.pick(500);
      }
    }
    if (auto failure = m_driver.quit()) return report(*failure);
    return std::nullopt;
  }

  const Tally& tally() const { return m_tally; }

 private:
  std::optional<Failure> maybeRestart() {
    if (m_source.oneIn(1500)) {
      ++m_tally.quits;
      if (auto failure = m_driver.quit()) return failure;
      return startAgain();
    }
    if (m_source.oneIn(1500)) {
      ++m_tally.kills;
      m_probeFrom = m_driver.sent().size();
      if (auto failure = m_driver.killMidCommand(m_source.pick(20000))) return failure;
      return startAgain();
    }
    return std::nullopt;
  }

  std::optional<Failure> startAgain() {
    if (m_source.oneIn(3)) {
      ++m_tally.earlierWeeks;
      std::ofstream(m_root / "data" / "myDB.txt", std::ios::binary) << earlierWeek(m_source);
    }
    return m_driver.start();
  }

  std::optional<Failure> probe() {
    ++m_tally.probes;
    m_probeFrom = m_driver.sent().size();
    int presses = 0;
    if (auto failure = m_driver.probeHome(presses)) return failure;
    m_tally.mostPresses = std::max(m_tally.mostPresses, presses);
    if (!m_source.oneIn(6)) return std::nullopt;
    ++m_tally.backQuits;
    if (auto failure = m_driver.backOnHome()) return failure;
    return startAgain();
  }

  std::string report(const Failure& failure) {
    // A probe's own back presses are made again by the replay's closing probe.
    Reproduction r{m_driver.startFiles(), m_screen, m_driver.sent()};
    if (failure.kind == "home unreachable") r.lines.resize(std::min(r.lines.size(), m_probeFrom));
    const std::string stem = "lumora-monkey-seed-" + std::to_string(m_shard.seed);
    const fs::path full = fs::temp_directory_path() / (stem + ".txt");
    const fs::path shortest = fs::temp_directory_path() / (stem + "-shortest.txt");
    writeReproduction(full, r, failure, m_shard.seed);
    const Reproduction shrunk = shrink(m_pack, r, failure.kind, static_cast<double>(fromEnvironment("LUMORA_MONKEY_SHRINK_SECONDS", 120)));
    writeReproduction(shortest, shrunk, failure, m_shard.seed);
    std::ostringstream text;
    text << failure.kind << " at event " << m_tally.events + 1 << " of seed " << m_shard.seed << " (" << m_screen
         << "): " << failure.detail << "\nreproduction: " << full << " (" << r.lines.size() << " lines), shortest: "
         << shortest << " (" << shrunk.lines.size() << " lines):\n";
    for (std::size_t i = 0; i < shrunk.lines.size() && i < 40; ++i) text << "  " << shrunk.lines[i] << '\n';
    return text.str();
  }

  Shard m_shard;
  long m_events;
  const lumora::testing::TempFolder m_root{"e2e-monkey"};
  fs::path m_pack;
  std::string m_screen;
  Driver m_driver;
  EventSource m_source;
  Tally m_tally;
  std::size_t m_probeFrom = 0;
};

class Monkey : public ::testing::TestWithParam<int> {};

// Screens of several shapes, twice each: the canvas size, a wide phone (side margins), a small 4:3
// tablet, a small phone of 16:9 and a tall phone of 20:9.
// Three of them on a device that three children share.
constexpr Shard kShards[] = {{1, 2048, 1536}, {2, 1280, 720, 3}, {3, 1024, 768}, {4, 854, 480},  {5, 2400, 1080},
                             {6, 2048, 1536, 3}, {7, 1280, 720}, {8, 1024, 768, 3}, {9, 854, 480}, {10, 2400, 1080}};
constexpr int kShardCount = static_cast<int>(std::size(kShards));

#ifdef LUMORA_SANITIZED
constexpr long kEventsPerShard = 10000;
#else
constexpr long kEventsPerShard = 2000;
#endif

TEST_P(Monkey, RandomPlayBreaksNoInvariant) {
  Shard shard = kShards[GetParam()];
  shard.seed += static_cast<unsigned>(fromEnvironment("LUMORA_MONKEY_SEED", 20260101)) * 16;
  const long events = fromEnvironment("LUMORA_MONKEY_EVENTS", kEventsPerShard);
  MonkeyRun run(shard, events);
  const auto started = std::chrono::steady_clock::now();
  if (const auto failure = run.run()) FAIL() << *failure;
  const Tally& t = run.tally();
  std::cout << t.events << " events clean in "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s; restarts: "
            << t.quits << " quit, " << t.kills << " killed mid-command, " << t.backQuits << " back key on home, "
            << t.earlierWeeks << " on an earlier week's progress; " << t.probes << " probes home (at most "
            << t.mostPresses << " back presses); " << t.gateAnswers << " gates answered\nevents on:";
  for (const auto& [name, count] : t.seen) std::cout << "  " << name << " " << count;
  std::cout << "\nshares:";
  for (const auto& [part, count] : t.parts)
    std::cout << "  " << part << " " << 100 * static_cast<double>(count) / static_cast<double>(t.events) << " %";
  std::cout << '\n';
  EXPECT_EQ(t.events, events);
  // Most of the time where the child plays, which is where most of the app is.
  const auto partCount = [&](const char* part) { return t.parts.count(part) ? t.parts.at(part) : 0; };
  EXPECT_GE(partCount("scene page") + partCount("spelling"), t.events * 2 / 5) << "the monkey played too little";
  // A monkey stuck on one screen would pass every check: it must have got about.
  long screens = 0;
  for (const char* screen : {"gamescene", "roadBlockscreen", "Options", "About", "Level_ScrollChooser", "LevelSelect"})
    screens += t.seen.count(screen) ? 1 : 0;
  EXPECT_GT(t.seen.count("Home"), 0u);
  EXPECT_GT(screens, 0) << "the monkey never left the home screen";
  EXPECT_GT(t.seen.count("gate 5"), 0u) << "the monkey never opened the parent gate";
  if (shard.children > 1) {
    EXPECT_GT(t.seen.count("ChildChooser"), 0u) << "the monkey never saw the chooser";
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, Monkey, ::testing::Range(0, kShardCount));

// A reproduction is only worth its file if its lines do again what they did. The same lines on a
// fresh program answer alike, whatever the machine's speed: the films too, which play on the
// virtual clock with the decoder waited for, through frames of a sixtieth of a second to a whole
// second, while scenes turn to colour and their films play.
TEST(MonkeyReplay, TheSameLinesAnswerAlikeOnEveryRun) {
  const lumora::testing::TempFolder root("e2e-monkey-alike");
  const fs::path pack = packFolder(root.path());
  std::mt19937 random(11);
  const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::vector<std::string> lines{"call hitPlay"};
  for (int i = 0; i < 150; ++i) {
    const int roll = pick(100);
    if (roll < 8) lines.push_back("call colorReveal");  // the scene's film follows 1.7 s later
    else if (roll < 12) lines.push_back("call nextArrow " + std::to_string(pick(12)));
    else if (roll < 14) lines.push_back(pick(2) ? "call hitHome" : "call hitPlay");
    else if (roll < 45) lines.push_back("frames " + std::to_string(1 + pick(12)));
    else if (roll < 70) lines.push_back("frames " + std::to_string(1 + pick(4)) + (pick(2) ? " 0.25" : " 1"));
    else lines.push_back("tap " + std::to_string(pick(1024)) + " " + std::to_string(pick(768)));
  }
  const auto answers = [&](const std::string& data) {
    ControlProcess app({"--assets", pack.string(), "--data-dir", (root / data).string(), "--screen", "1024x768",
                        "--seed", "7"});
    std::vector<json> seen;
    for (const std::string& line : lines) {
      app.send(line);
      seen.push_back(app.send("state")["state"]);
    }
    app.send("quit");
    return seen;
  };
  const std::vector<json> first = answers("first"), second = answers("second");
  ASSERT_EQ(first.size(), second.size());
  int filmPictures = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i], second[i]) << "after line " << i + 1 << ": " << lines[i];
    const json& film = first[i]["_film"];
    filmPictures += film.value("frame", -1) >= 0 && film.value("source", "").find("/Home/") == std::string::npos;
  }
  EXPECT_GT(filmPictures, 20) << "scene films were on show";
}

TEST(MonkeyReplay, ReproductionFromTheEnvironment) {
  const char* file = std::getenv("LUMORA_MONKEY_REPLAY");
  if (!file || !*file) GTEST_SKIP() << "LUMORA_MONKEY_REPLAY names a reproduction to replay";
  const lumora::testing::TempFolder root("e2e-monkey-pack");
  const Reproduction r = readReproduction(file);
  const auto failure = replay(packFolder(root.path()), r);
  EXPECT_FALSE(failure) << failure->kind << ": " << failure->detail;
}

}  // namespace
