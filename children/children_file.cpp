/*
 * Turns the JSON text of the list of children into Child records and back, mending what it can on
 * the way in. The parser hands the entries in file order to one reader, which settles the id first
 * and then replaces or tidies the other fields. Damage is not thrown but described in a single
 * string, which stays empty only for a list that needed no such mending. No state is kept between
 * calls.
 */
#include "children/children_file.hpp"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "content/interface_catalogue.hpp"

namespace lumora::children_file {

namespace {

namespace catalogue = content::children;
using nlohmann::json;

// Ids go far beyond 30 over the years, as a removed child's id is never given again.
constexpr long long kLargestId = 1'000'000;

bool isDate(const std::string& s) {
  // The length test comes first, so every index used below is in range.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// A missing key and a value of another type both give "", so callers handle them alike. `j` must
// be an object.
std::string text(const json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One entry of the list; false when it has no id the list can use.
bool readChild(const json& entry, const std::set<int>& taken, Child& child, std::string& damage) {
  // The string is shared by all entries of the file, so the first damage found is the one
  // reported.
  const auto note = [&damage](const std::string& what) {
    if (damage.empty()) damage = what;
  };
  const auto id = entry.is_object() ? entry.find("id") : json::const_iterator{};
  // The object test must come first, as `id` is a real iterator into `entry` only then. The range
  // is checked as long long, before the id is narrowed to int.
  if (!entry.is_object() || id == entry.end() || !id->is_number_integer() || id->get<long long>() < 1 ||
      id->get<long long>() > kLargestId) {
    note("an entry has no usable id");
    return false;
  }
  child.id = id->get<int>();
  const std::string who = "child " + std::to_string(child.id);
  // The first entry with an id wins; a later one is dropped, not merged.
  if (taken.contains(child.id)) {
    note(who + " is listed twice");
    return false;
  }
  const auto name = entry.find("name");
  child.name = name != entry.end() && name->is_string() ? cleanName(name->get_ref<const std::string&>()) : "";
  // An empty name is fine, but one that cleaning alters counts as damage: " Sam" is kept as "Sam"
  // and noted.
  if (name == entry.end() || !name->is_string() || child.name != name->get_ref<const std::string&>())
    note(who + " has no usable name");
  child.avatar = text(entry, "avatar");
  if (!catalogue::isAvatar(child.avatar)) {
    note(who + " has no avatar of the book");
    child.avatar = defaultAvatar(child.id);
  }
  // Older lists carry no colour; one is given without calling the list damaged.
  child.colour = text(entry, "colour");
  if (!catalogue::findColour(child.colour)) child.colour = defaultColour(child.id);
  child.created = text(entry, "created");
  if (!isDate(child.created)) {
    note(who + " has no date it was added");
    child.created.clear();
  }
  return true;
}

}  // namespace

Parsed parse(std::string_view text, bool overCap, const std::string& capReason) {
  Parsed parsed;
  // Set before anything is parsed, so the size stays the reported damage even if the cut-off text
  // then fails to parse.
  if (overCap) parsed.damage = "it " + capReason;
  // With false as the third argument, bad JSON gives a discarded value instead of an exception.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (parsed.damage.empty()) parsed.damage = "it is not a JSON object";
    return parsed;
  }
  const auto list = j.find("children");
  if (list == j.end() || !list->is_array()) {
    if (parsed.damage.empty()) parsed.damage = "it has no list of children";
    return parsed;
  }
  std::set<int> taken;
  for (const json& entry : *list) {
    Child child;
    if (!readChild(entry, taken, child, parsed.damage)) continue;
    // Tested after the entry is read, so entries without a usable id don't use up places.
    if (static_cast<int>(parsed.children.size()) == catalogue::kMostChildren) {
      if (parsed.damage.empty()) parsed.damage = "it lists more than 30 children";
      break;
    }
    taken.insert(child.id);
    parsed.children.push_back(std::move(child));
  }
  const auto current = j.find("current");
  // `taken` holds only the ids that were kept, so a current child whose entry was dropped leaves
  // `current` at 0.
  if (current != j.end() && current->is_number_integer() && current->get<long long>() >= 1 &&
      current->get<long long>() <= kLargestId && taken.contains(current->get<int>()))
    parsed.current = current->get<int>();
  else if (parsed.damage.empty())
    parsed.damage = "its current child is not in the list";
  if (parsed.children.empty() && parsed.damage.empty()) parsed.damage = "it lists no child";
  return parsed;
}

std::string text(const std::vector<Child>& children, int current) {
  json list = json::array();
  for (const Child& c : children)
    list.push_back({{"id", c.id}, {"name", c.name}, {"avatar", c.avatar}, {"colour", c.colour}, {"created", c.created}});
  // A name holds only what cleanName kept, but the file must be written whatever it holds.
  return json{{"children", list}, {"current", current}}.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string cleanName(std::string_view typed) {
  std::string name;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const auto c = static_cast<unsigned char>(typed[i]);
    if (c < 0x20 || c == 0x7f) continue;
    // A character is counted at its first byte; the bytes that continue it follow it in.
    if ((c & 0xC0) != 0x80 && ++characters > catalogue::kLongestName) break;
    name += static_cast<char>(c);
  }
  // No blanks at either end: "  Sam " is Sam.
  const std::size_t first = name.find_first_not_of(' ');
  // A name of blanks alone becomes empty here.
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string defaultAvatar(int id) {
  const auto n = static_cast<int>(catalogue::kAvatars.size());
  // Wraps any id into the table, even one below 1: with n = 5, id 7 gives index 1 and id 0 gives
  // index 4.
  return std::string(catalogue::kAvatars[static_cast<std::size_t>(((id - 1) % n + n) % n)]);
}

std::string defaultColour(int id) {
  const auto n = static_cast<int>(catalogue::kColours.size());
  return std::string(catalogue::kColours[static_cast<std::size_t>(((id - 1) % n + n) % n)].name);
}

}  // namespace lumora::children_file
