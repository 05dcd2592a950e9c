// Who may write which field of the app's state. Each subsystem's fields are one struct
// `...State` declared in a header of its own folder and held by `UI` as one member; only files
// of that folder write them. This reads the state headers and app/ui.hpp to learn the fields and
// the members, then finds every place a source of another UI folder writes one: an assignment
// (plain or compound), `++`/`--`, a call of a mutating container operation, or a non-const
// reference taken (bound to a name, its address taken, or returned from a function whose
// result is a non-const reference), or a write through an iterator or pointer into it kept in a
// local (`auto it = x.find(...); it->second = 1`). A non-const reference to a whole struct of
// another folder (bound to a name or taken as a parameter) counts as well.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lumora::testing {

struct StateStruct {
  std::string type;    // "ReadingState"
  std::string folder;  // the folder of its header: "reading"
  std::set<std::string> fields;
};

struct StateWrite {
  std::string file;    // relative to the root: "reading/scene_entry.cpp"
  int line = 0;
  std::string member;  // the member of UI: "shell"
  std::string field;   // "" for a reference to the whole struct
  std::string owner;   // the folder that owns it
  std::string describe() const;
};

class StateOwners {
 public:
  // The UI folders under root: every folder whose files declare a `...State` struct.
  explicit StateOwners(const std::filesystem::path& root);

  const std::map<std::string, StateStruct>& structs() const { return m_structs; }  // by type
  const std::map<std::string, std::string>& members() const { return m_members; }  // member -> type

  // Every write of a field from outside the folder that owns it, in file and line order.
  std::vector<StateWrite> foreignWrites() const;

 private:
  void scanFile(const std::filesystem::path& file, std::vector<StateWrite>& found) const;

  std::filesystem::path m_root;
  std::set<std::string> m_folders;
  std::map<std::string, StateStruct> m_structs;
  std::map<std::string, std::string> m_members;
};

}  // namespace lumora::testing
