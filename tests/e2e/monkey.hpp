// The monkey: a seeded random child at the controls of the built program. It reads what the last
// repaint drew (state's _gui) and mostly taps and drags at that, the enabled buttons above all,
// with taps anywhere, swipes, back keys and waits mixed in. After every event the invariants below
// are checked; monkey_test.cpp runs the loop, restarts the program and keeps reproductions.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "children/children_file.hpp"

namespace lumora::e2e::monkey {

// Something drawn where a finger can land, in screen pixels (its visible part).
struct Target {
  float x = 0, y = 0, width = 0, height = 0;
  bool enabled = true;
  int weight = 1;   // a close button draws a child's finger more than a key of the gate's keypad
  std::string key;  // a button's style and place, to count the taps it has had
  std::string style;  // a button's
};

// The visible box of one drawn item of _gui (a button's enabled flag, weight and key included).
Target targetOf(const nlohmann::json& item);

// What the last repaint drew, as places to touch.
struct Drawn {
  std::vector<Target> buttons, pictures, texts;
};
Drawn readDrawn(const nlohmann::json& gui);

// Where the monkey is, as far as what it does next goes.
enum class Place {
  HomeWithNothingOpen,  // a back key quits the app, which costs a restart: pressed only now and then
  ScenePage,            // with nothing over it
  Spelling,             // the spelling activity, with nothing over it
  Elsewhere,
};

// The random events, one control line each.
class EventSource {
 public:
  EventSource(unsigned seed, int screenWidth, int screenHeight);

  // The next event for what is on screen. Mostly where a child plays, it plays as a child does:
  // on the page it taps the pictures and the sentence's words, in the spelling activity it drags
  // tiles to the wells and between them and taps the word as it is read; at home it presses play.
  std::string next(const Drawn& drawn, Place place);

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  bool oneIn(int n) { return pick(n) == 0; }
  // A point inside the target, as "X Y".
  std::string inside(const Target& target);

 private:
  std::string anywhere();
  std::string somewhere(const Drawn& drawn);  // a drawn thing's point, or anywhere
  std::string swipe();
  // What a child does there, when it is drawn: nullopt when nothing of it is.
  std::optional<std::string> childsMove(const Drawn& drawn, Place place);
  std::string anyEvent(const Drawn& drawn, bool homeWithNothingOpen);
  // A button, the less tapped ones first: every button of the book gets its share of taps, not
  // only those of the screens the monkey keeps coming back to.
  const Target& button(const std::vector<Target>& buttons);

  std::mt19937 m_random;
  std::map<std::string, int> m_taps;
  int m_width, m_height;
};

// A broken invariant: `kind` names it shortly (a shrunk reproduction must break the same one),
// `detail` says what was seen.
struct Failure {
  std::string kind, detail;
};

// The invariants after every event. The state they need is the answer to stateCommand().
class Invariants {
 public:
  explicit Invariants(std::filesystem::path dataFolder);

  // "state" with the fields the checks read: the screen and overlay flags, the saved progress
  // table, every field with a registered range, _missing and _damaged. What is drawn (_gui) costs ten times
  // as much to describe and read, so it is read apart, when the screen changes and now and then.
  const std::string& stateCommand() const { return m_stateCommand; }

  // Screen name known, every ranged field inside its range, no resource asked for in vain or found
  // damaged, every listed child's progress file whole and the list of children whole.
  std::optional<Failure> check(const nlohmann::json& state) const;
  // The playing child's progress file holds the saved table of `state`, and children.json its list
  // and playing child, and every child's learning log is whole. Only for an answer after which the
  // program waits for its next line: it runs a batch of lines without waiting for the test, so while
  // the test reads an earlier answer the program may already have saved again.
  std::optional<Failure> checkSavedTable(const nlohmann::json& state) const;
  // The files alone: every child's progress file 48 lines of 0 or 1 (or none yet), and
  // children.json (when there is one) a whole list.
  std::optional<Failure> checkProgressFile() const;
  // Every whole line of a child's learning log and its older file is an event the app writes.
  std::optional<Failure> checkLearningLog(int child) const;

  // "myDB.txt" for child 1, "children/N/myDB.txt" for child N.
  static std::string progressFileOf(int child);
  // The ids of the state's children (1 alone for a state without the list).
  static std::vector<int> childrenOf(const nlohmann::json& state);

  // The screen, scene and overlays: when it changes, what is drawn has changed.
  static std::string signature(const nlohmann::json& state);
  static bool homeWithNothingOpen(const nlohmann::json& state);
  static Place placeOf(const nlohmann::json& state);
  // A back key after this state may quit: home with nothing open, or home under a gate whose
  // answer is being judged (a right answer closes the gate between frames, before the back key).
  static bool mayQuitOnBack(const nlohmann::json& state);
  // States where the back key does nothing by design: a parent gate of purpose 3 to 5 (with the
  // play-more page closed), and the level-end screen.
  static bool backKeyRestsHere(const nlohmann::json& state);

 private:
  std::optional<std::vector<std::string>> progressLines(const std::string& file, std::string& problem) const;
  std::optional<Failure> checkFile(const std::string& file) const;
  std::optional<Failure> checkChildrenFile(children_file::Parsed* parsed) const;

  std::filesystem::path m_data;
  struct Range {
    std::string field;
    double low, high;
  };
  std::vector<Range> m_ranges;
  std::string m_stateCommand;
};

}  // namespace lumora::e2e::monkey
