/*
 * Produces random input lines for the running program and checks the state it reports, and its
 * data folder, against fixed rules. The drawn buttons, pictures and texts become Target boxes;
 * EventSource turns these and a Place into one command line at a time, and Invariants works out
 * the Place from the state. The checks come in two strengths: check() and checkProgressFile()
 * accept a progress file that is not there, while checkSavedTable() also demands that the files on
 * disk agree with the state. A check stops at the first Failure it finds and returns it.
 */
#include "tests/e2e/monkey.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "app/registry.hpp"
#include "children/child_files.hpp"
#include "children/children_file.hpp"
#include "content/interface_catalogue.hpp"
#include "learning/learning_log.hpp"

namespace lumora::e2e::monkey {

using nlohmann::json;

namespace {

// Without it the monkey sits in the parent gate, among eleven keys and one way out, most of its time.
constexpr int kCloseWeight = 6;

// Anything that is not an array gives an empty list, so a kind of item the program did not report
// simply offers nothing to tap.
std::vector<Target> targets(const json& list) {
  std::vector<Target> out;
  if (!list.is_array()) return out;
  for (const json& item : list)
    if (const Target t = targetOf(item); t.width >= 1 && t.height >= 1) out.push_back(t);  // not scrolled out of view
  return out;
}

// Rounds to one decimal: 12.34 becomes "12.3".
std::string number(double value) {
  std::ostringstream text;
  text << std::round(value * 10) / 10;
  return text.str();
}

// check() fails on a currentScreenName outside this set, so a new screen has to be added here as
// well.
const std::set<std::string> kScreens{"Home",  "gamescene", "roadBlockscreen", "Options", "About",
                                     "Level_ScrollChooser", "LevelSelect", "ChildChooser", "Children", "ProgressView"};

// The fields the checks and the event source read besides the ranged ones.
constexpr const char* kAlwaysRead[] = {
    "currentScreenName", "playmore", "parentgate_no", "parentgate_answerlabel", "waitSate_enabled", "roadBlockscreen",
    "gamescene_activity", "scene_menu", "level_selection_popup", "resetPopup", "popupEnable", "keyboard_enable",
    "currentGameNo", "level_selection", "levelManager", "children", "currentChild", "childrenPopup", "newFileOwed",
    "_missing", "_damaged"};

}  // namespace

// Prefers the visible part of the box, so that taps land on what is not scrolled or clipped away,
// and falls back to the whole box. An item without four numbers gives a default Target.
Target targetOf(const json& item) {
  Target t;
  const json& box = item.contains("visible") ? item["visible"] : item["screen"];
  if (!box.is_array() || box.size() != 4) return t;
  t.x = box[0].get<float>();
  t.y = box[1].get<float>();
  t.width = box[2].get<float>();
  t.height = box[3].get<float>();
  // Only items with a style, the buttons, get a weight and a key.
  if (item.contains("style")) {
    const std::string style = item.value("style", "");
    t.enabled = item.value("enabled", true);
    t.weight = style == "close" ? kCloseWeight : 1;
    // The key counts taps in EventSource::button(). Style plus whole-number position keeps two
    // buttons of one style apart; a button that scrolls to another place starts counting anew.
    t.key = style + " " + std::to_string(static_cast<int>(t.x)) + " " + std::to_string(static_cast<int>(t.y));
    t.style = style;
  }
  return t;
}

// A missing or malformed `_gui` leaves all three lists empty, and the event source then falls back
// on events that need no target.
Drawn readDrawn(const json& gui) {
  Drawn drawn;
  if (!gui.is_object()) return drawn;
  drawn.buttons = targets(gui.value("buttons", json::array()));
  drawn.pictures = targets(gui.value("pictures", json::array()));
  drawn.texts = targets(gui.value("texts", json::array()));
  return drawn;
}

EventSource::EventSource(unsigned seed, int screenWidth, int screenHeight)
    : m_random(seed), m_width(screenWidth), m_height(screenHeight) {}

// A random point in the box. The 0.01 taken off the length keeps the point short of the far edge
// before it is rounded; lengths are at least 1 because targets() drops smaller boxes.
std::string EventSource::inside(const Target& t) {
  const auto along = [this](float from, float length) {
    return from + std::uniform_real_distribution<float>(0, 1)(m_random) * (length - 0.01f);
  };
  return number(along(t.x, t.width)) + " " + number(along(t.y, t.height));
}

std::string EventSource::anywhere() { return std::to_string(pick(m_width)) + " " + std::to_string(pick(m_height)); }

// Pictures stand twice among the four lists, so half of the picks go to them. An empty list, or
// one pick in six, gives a point anywhere on the screen instead.
std::string EventSource::somewhere(const Drawn& drawn) {
  const std::vector<Target>* lists[] = {&drawn.buttons, &drawn.pictures, &drawn.pictures, &drawn.texts};
  const std::vector<Target>& list = *lists[pick(4)];
  if (list.empty() || oneIn(6)) return anywhere();
  return inside(list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))]);
}

// A flick across the screen, sideways more often than up and down: the strips and the scene menu
// scroll sideways, the about screen up and down.
std::string EventSource::swipe() {
  // Two flicks in three go sideways. `a` is the coordinate that stays fixed, so its range is the
  // other side of the screen.
  const bool sideways = pick(3) != 0;
  const int a = pick(sideways ? m_height : m_width);
  const int from = pick(sideways ? m_width : m_height), to = pick(sideways ? m_width : m_height);
  const std::string steps = std::to_string(1 + pick(5));
  if (sideways)
    return "drag " + std::to_string(from) + " " + std::to_string(a) + " " + std::to_string(to) + " " +
           std::to_string(a) + " " + steps;
  return "drag " + std::to_string(a) + " " + std::to_string(from) + " " + std::to_string(a) + " " +
         std::to_string(to) + " " + steps;
}

// Picks at random by weight, and each tap on a button lowers its weight, so rarely tapped buttons
// catch up. The list must not be empty.
const Target& EventSource::button(const std::vector<Target>& buttons) {
  std::vector<int> weights;
  int total = 0;
  // An ordinary button starts at 1000 / 10 = 100 and is down to 1000 / 20 = 50 after ten taps; a
  // close button starts at 6000 / 10 = 600. The weights are kept in step with `buttons` for the
  // walk below.
  for (const Target& b : buttons) total += weights.emplace_back(b.weight * 1000 / (10 + m_taps[b.key]));
  int at = pick(std::max(total, 1));
  // Subtracts the weights in turn until `at` goes below zero. With weights 100 and 50, a pick of
  // 120 leaves 20 after the first button and -30 after the second, which is chosen.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if ((at -= weights[i]) < 0) {
      ++m_taps[buttons[i].key];
      return buttons[i];
    }
  // Reached when the integer division has brought every weight down to 0.
  return buttons.back();
}

std::string EventSource::next(const Drawn& drawn, Place place) {
  // Where a child plays, it mostly plays, and elsewhere it heads back to play now and then; the
  // rest is the same mix everywhere.
  const int childsShare = place == Place::Elsewhere ? 45 : 85;
  // A play move that finds nothing to act on returns nullopt, and the turn goes to the general
  // mix.
  if (pick(100) < childsShare)
    if (auto line = childsMove(drawn, place)) return *line;
  return anyEvent(drawn, place == Place::HomeWithNothingOpen);
}

// What a playing child would do in this place. nullopt means that nothing suitable is drawn or
// enabled, and next() then takes any event.
std::optional<std::string> EventSource::childsMove(const Drawn& drawn, Place place) {
  // Collects the enabled buttons that have one of the styles; the result may be empty, and oneOf()
  // below must not be given an empty list.
  const auto styled = [&](std::initializer_list<const char*> styles) {
    std::vector<Target> found;
    for (const Target& b : drawn.buttons)
      for (const char* style : styles)
        if (b.enabled && b.style == style) found.push_back(b);
    return found;
  };
  const auto oneOf = [this](const std::vector<Target>& list) -> const Target& {
    return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
  };
  const std::string steps = " " + std::to_string(2 + pick(12));
  if (place == Place::HomeWithNothingOpen) {
    // The play button shows once the home film has ended: until then, watch it.
    const bool shown = std::any_of(drawn.buttons.begin(), drawn.buttons.end(),
                                   [](const Target& b) { return b.style == content::home::kPlayStyle; });
    if (!shown) return "frames " + std::to_string(5 + pick(20)) + " 0.1";
    const auto play = styled({content::home::kPlayStyle});
    // Shown but disabled: there is nothing to wait for or tap, so the general mix takes over.
    if (play.empty()) return std::nullopt;
    return "tap " + inside(oneOf(play));
  }
  if (place == Place::Elsewhere) {
    // Out of a grown-up page, a gate or a menu: its done or close button, else the back key.
    const auto out = styled({content::shared::kDoneStyle, content::shared::kCloseStyle});
    return out.empty() ? "back" : "tap " + inside(oneOf(out));
  }
  if (place == Place::ScenePage) {
    // The objects on the picture, the sentence's words (also while the sentence is read).
    const auto found = styled({content::scenePage::kSceneObjectStyle, content::scenePage::kSentenceWordStyle});
    if (found.empty()) return std::nullopt;
    return "tap " + inside(oneOf(found));
  }
  const auto tiles = styled({content::spelling::kTileStyle});
  const auto wells = styled({content::spelling::kWellStyle});
  // Six in ten drag a tile to a well, two in ten a well to a well, and the rest tap the picture. A
  // move that lacks its buttons falls through to the next: a roll of 3 with no tile but two wells
  // drags between the wells.
  const int roll = pick(10);
  if (roll < 6 && !tiles.empty() && !wells.empty())
    return "drag " + inside(oneOf(tiles)) + " " + inside(oneOf(wells)) + steps;
  // The two wells are picked independently, so the drag may end on the well it began on.
  if (roll < 8 && wells.size() > 1) return "drag " + inside(oneOf(wells)) + " " + inside(oneOf(wells)) + steps;
  // The word and its picture, tapped while the word is read back.
  if (const auto word = styled({content::spelling::kPictureStyle}); !word.empty()) return "tap " + inside(oneOf(word));
  return std::nullopt;
}

// The thresholds split 1000 rolls: the first branch has 330, the second 40, and so on. A branch
// whose list is empty passes its rolls on, so a roll of 200 with nothing drawn at all ends up as a
// drag. Changing one threshold also changes the share of the branch after it.
std::string EventSource::anyEvent(const Drawn& drawn, bool homeWithNothingOpen) {
  std::vector<Target> enabled;
  for (const Target& b : drawn.buttons)
    if (b.enabled) enabled.push_back(b);
  const auto oneOf = [this](const std::vector<Target>& list) -> const Target& {
    return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
  };

  const int roll = pick(1000);
  if (roll < 330 && !enabled.empty()) return "tap " + inside(button(enabled));
  // Takes the disabled buttons too, which must withstand a tap.
  if (roll < 370 && !drawn.buttons.empty()) return "tap " + inside(button(drawn.buttons));
  if (roll < 500 && !drawn.pictures.empty()) return "tap " + inside(oneOf(drawn.pictures));
  if (roll < 540 && !drawn.texts.empty()) return "tap " + inside(oneOf(drawn.texts));
  if (roll < 640) return "drag " + somewhere(drawn) + " " + somewhere(drawn) + " " + std::to_string(1 + pick(10));
  if (roll < 680) return swipe();
  if (roll < 740) return "tap " + anywhere();
  // Sends a lone press, move or release, so they can come out of order or without their
  // counterpart.
  if (roll < 770) {
    static const char* const kinds[] = {"down ", "move ", "up "};
    return kinds[pick(3)] + somewhere(drawn);
  }
  // The back key may quit the program on the home screen with nothing open (see mayQuitOnBack), so
  // there 49 of 50 such rolls become a tap.
  if (roll < 830) return homeWithNothingOpen && !oneIn(50) ? "tap " + somewhere(drawn) : "back";
  if (roll < 960) return "frames " + std::to_string(1 + pick(12));
  // Time for a film to end (the home film's end shows the play button), a judgement or a hint to
  // come: mostly in the few long frames of a busy device, now and then in smooth ones (a wait's
  // frames are most of what the program does, so waits are rare).
  if (roll < 992) {
    static const char* const slow[] = {" 0.1", " 0.25", " 0.5", " 1"};
    return "frames " + std::to_string(1 + pick(4)) + slow[pick(4)];
  }
  static const char* const waits[] = {"wait 1", "wait 2", "wait 4"};
  return waits[pick(3)];
}

// Builds the ranges and the state command together: each registered field with bounds is added to
// both, so check() finds in the answer every field that it has a range for. The checks expect a
// state fetched with m_stateCommand.
Invariants::Invariants(std::filesystem::path dataFolder) : m_data(std::move(dataFolder)) {
  m_stateCommand = "state";
  for (const char* name : kAlwaysRead) m_stateCommand += std::string(" ") + name;
  for (const auto& [name, row] : UiRegistry::instance().fields()) {
    if (!row.bounds) continue;
    m_ranges.push_back({name, row.bounds->low, row.bounds->high});
    m_stateCommand += " " + name;
  }
}

// Joins the dumped values of the always-read fields into one text, so that states can be compared
// as strings. The saved table and the two resource lists are left out, and a change in them alone
// gives the same signature. A field that is absent counts as null.
std::string Invariants::signature(const json& state) {
  std::string text;
  for (const char* name : kAlwaysRead)
    if (std::string_view(name) != "levelManager" && std::string_view(name) != "_missing" &&
        std::string_view(name) != "_damaged")
      text += state.value(name, json()).dump();
  return text;
}

// The default of -1 makes a state without parentgate_no count as not at home.
bool Invariants::homeWithNothingOpen(const json& state) {
  return state.value("currentScreenName", "") == "Home" && !state.value("playmore", false) &&
         state.value("parentgate_no", -1) == 0;
}

// The order of the tests matters: homeWithNothingOpen() does not look at childrenPopup, so a
// chooser open over the home screen has to be caught first.
Place Invariants::placeOf(const json& state) {
  if (!state.value("childrenPopup", std::string()).empty()) return Place::Elsewhere;  // the children chooser is up
  if (homeWithNothingOpen(state)) return Place::HomeWithNothingOpen;
  const char* const overlays[] = {"playmore", "roadBlockscreen", "scene_menu", "level_selection_popup"};
  // A gate or any of these overlays takes the taps meant for the scene, so a covered scene counts
  // as Elsewhere.
  const bool covered = state.value("parentgate_no", 0) != 0 ||
                       std::any_of(std::begin(overlays), std::end(overlays), [&](const char* f) { return state.value(f, false); });
  if (state.value("currentScreenName", "") != "gamescene" || covered) return Place::Elsewhere;
  return state.value("gamescene_activity", false) ? Place::Spelling : Place::ScenePage;
}

// Besides the plain home screen, quitting is also allowed on Home with a parent gate up while
// waitSate_enabled is set.
bool Invariants::mayQuitOnBack(const json& state) {
  if (homeWithNothingOpen(state)) return true;
  return state.value("currentScreenName", "") == "Home" && !state.value("playmore", false) &&
         state.value("waitSate_enabled", false) && state.value("parentgate_no", 0) != 0;
}

// True where pressing back may leave the screen as it is: gates 3 to 5 outside the scene and the
// level chooser, and the road block screen. An open playmore overrules both.
bool Invariants::backKeyRestsHere(const json& state) {
  const int gate = state.value("parentgate_no", 0);
  const std::string screen = state.value("currentScreenName", "");
  if (state.value("playmore", false)) return false;
  if (gate >= 3 && gate <= 5 && screen != "gamescene" && screen != "Level_ScrollChooser") return true;
  return screen == "roadBlockscreen";
}

// The name is appended as it is, so any separator must already be in what childFolder() returns.
std::string Invariants::progressFileOf(int child) { return childFolder(child) + "myDB.txt"; }

// Keeps the order of the state's list, which checkSavedTable() compares with children.json.
// Entries without a positive id are skipped.
std::vector<int> Invariants::childrenOf(const json& state) {
  std::vector<int> ids;
  for (const json& child : state.value("children", json::array()))
    if (child.is_object() && child.value("id", 0) > 0) ids.push_back(child.value("id", 0));
  if (ids.empty()) ids.push_back(1);  // a state without the list: the one child of old
  return ids;
}

// Returns exactly 48 lines of "0" or "1", so callers can index them without checking. On nullopt
// `problem` holds the rest of a sentence that callers put after the file name, as in "myDB.txt has
// 47 lines".
std::optional<std::vector<std::string>> Invariants::progressLines(const std::string& file, std::string& problem) const {
  std::ifstream in(m_data / file, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // Checked before splitting, because getline accepts a last line without its line feed: a file
  // cut off by one byte would still count 48 lines.
  if (text.empty() || text.back() != '\n') {
    problem = "does not end with a line feed";
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  if (lines.size() != 48) {
    problem = "has " + std::to_string(lines.size()) + " lines";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] != "0" && lines[i] != "1") {
      problem = "line " + std::to_string(i + 1) + " is \"" + lines[i] + "\", not 0 or 1";
      return std::nullopt;
    }
  return lines;
}

// A file that does not exist is no failure here; checkSavedTable() is the one that requires the
// playing child's file.
std::optional<Failure> Invariants::checkFile(const std::string& file) const {
  if (!std::filesystem::exists(m_data / file)) return std::nullopt;
  std::string problem;
  if (!progressLines(file, problem)) return Failure{"progress file", file + " " + problem};
  return std::nullopt;
}

// children.json, when there is one, is a whole list as the app writes it.
std::optional<Failure> Invariants::checkChildrenFile(children_file::Parsed* parsed) const {
  const std::filesystem::path file = m_data / kChildrenFile;
  // Without the file `parsed` stays as the caller made it, so an empty list of children tells
  // checkSavedTable() that there is nothing to compare.
  if (!std::filesystem::exists(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  children_file::Parsed read = children_file::parse(text.str());
  if (!read.damage.empty()) return Failure{"children file", std::string(kChildrenFile) + ": " + read.damage};
  if (parsed) *parsed = std::move(read);
  return std::nullopt;
}

// Every child's progress file on disk, the list's included: child 1's and each children/N's.
std::optional<Failure> Invariants::checkProgressFile() const {
  if (auto failure = checkFile(progressFileOf(1))) return failure;
  // With the error code a missing children folder ends the loop at once instead of throwing.
  std::error_code error;
  for (std::filesystem::directory_iterator it(m_data / kChildrenFolder, error), end; !error && it != end; it.increment(error))
    if (it->path().filename() != "removed")
      if (auto failure = checkFile(std::string(kChildrenFolder) + "/" + it->path().filename().string() + "/myDB.txt"))
        return failure;
  return checkChildrenFile(nullptr);
}

// Goes from the state itself to the files. It does not compare the two; checkSavedTable() does.
std::optional<Failure> Invariants::check(const json& state) const {
  if (!state.is_object()) return Failure{"state", "no state object"};
  const std::string screen = state.value("currentScreenName", "");
  if (!kScreens.count(screen)) return Failure{"screen name", "currentScreenName is \"" + screen + "\""};

  for (const Range& range : m_ranges) {
    // Has to come before the lookup below: operator[] on a const json requires the key to exist.
    if (!state.contains(range.field)) return Failure{"state", range.field + " is missing from the state"};
    const json& value = state[range.field];
    // An array is checked element by element, a single value as a list of one. Elements that are
    // not numbers are passed over, and both bounds are allowed values.
    std::vector<const json*> numbers;
    if (value.is_array())
      for (const json& element : value) numbers.push_back(&element);
    else
      numbers.push_back(&value);
    for (const json* n : numbers) {
      if (!n->is_number()) continue;
      const double v = n->get<double>();
      if (v < range.low || v > range.high)
        return Failure{"range " + range.field, range.field + " is " + value.dump() + ", outside " +
                                                   number(range.low) + ".." + number(range.high)};
    }
  }

  // Both lists are reported by the program and must be empty; a single entry fails the run.
  if (const json& missing = state["_missing"]; missing.is_array() && !missing.empty())
    return Failure{"missing resource", "asked for and not found: " + missing.dump()};
  if (const json& damaged = state["_damaged"]; damaged.is_array() && !damaged.empty())
    return Failure{"damaged resource", "found but unusable: " + damaged.dump()};
  for (int child : childrenOf(state))
    if (auto failure = checkFile(progressFileOf(child))) return failure;
  return checkChildrenFile(nullptr);
}

// The file is rewritten whenever the saved table changes: on disk the playing child's file is
// always that table; and the list on disk is the list of the state.
// Each child's learning log sits beside the child's progress file.
std::optional<Failure> Invariants::checkLearningLog(int child) const {
  const std::string log = childFolder(child) + learning::kLogName;
  // The log and its ".1" neighbour are held to the same rule. A file that does not exist yields no
  // lines and passes.
  for (const std::string& name : {log, log + ".1"}) {
    const std::filesystem::path file = m_data / name;
    std::ifstream in(file, std::ios::binary);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      // A last line without its line feed may still be being written.
      if (in.eof()) break;
      if (!learning::parseLine(line))
        return Failure{"learning log", name + " line " + std::to_string(number) + " is \"" + line + "\""};
    }
  }
  return std::nullopt;
}

// Stricter than check(): call it only when the program has had the chance to write what it
// changed, since the playing child's file must match the state's table mark by mark.
std::optional<Failure> Invariants::checkSavedTable(const json& state) const {
  for (int child : childrenOf(state))
    if (auto failure = checkLearningLog(child)) return failure;
  const std::string file = progressFileOf(state.value("currentChild", 1));
  std::string problem;
  const auto lines = progressLines(file, problem);
  // A fresh child's file is written once the first frame is shown; until then there is none.
  const bool owed = state.value("newFileOwed", false) && !std::filesystem::exists(m_data / file);
  // Owing a file excuses only its absence. One that exists but is malformed fails even while
  // newFileOwed is set.
  if (!lines && !owed) return Failure{"progress file", file + " " + problem};
  children_file::Parsed listed;
  if (auto failure = checkChildrenFile(&listed)) return failure;
  // Ids must agree in number and order, and the playing child must be the same.
  if (!listed.children.empty()) {
    std::vector<int> ids;
    for (const Child& child : listed.children) ids.push_back(child.id);
    if (ids != childrenOf(state) || listed.current != state.value("currentChild", 1))
      return Failure{"children file", std::string(kChildrenFile) + " lists " + json(ids).dump() + " playing " +
                                          std::to_string(listed.current) + " but the state has " +
                                          state.value("children", json()).dump() + " playing " +
                                          state.value("currentChild", json()).dump()};
  }
  // Must come before the loop, which reads *lines: with the file still owed there are none.
  if (owed) return std::nullopt;
  const json& saved = state["levelManager"];
  for (int level = 1; level <= 4; ++level) {
    const json& marks = saved["Level" + std::to_string(level) + "_scene_complete"];
    for (int scene = 0; scene < 12; ++scene) {
      const std::string& line = (*lines)[static_cast<std::size_t>((level - 1) * 12 + scene)];
      // A level whose marks are not an array of twelve gives a null pointer, which the next test
      // turns into a failure instead of reading out of bounds.
      const json* mark = marks.is_array() && marks.size() == 12 ? &marks[static_cast<std::size_t>(scene)] : nullptr;
      if (!mark || !mark->is_number_integer() || mark->get<int>() != (line == "1" ? 1 : 0))
        return Failure{"progress file", file + " line " + std::to_string((level - 1) * 12 + scene + 1) + " is " +
                                            line + " but the saved table has " + saved.dump()};
    }
  }
  return std::nullopt;
}

}  // namespace lumora::e2e::monkey
