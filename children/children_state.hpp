// The children who share the device, and the state of the two screens that deal with them: the
// chooser a child taps on Play, and the grown-up's list behind the parent gate.
#pragma once

#include <string>
#include <vector>

namespace lumora {

struct Child {
  int id = 1;           // 1 is the child of a data folder without children.json
  std::string name;     // "" when the grown-up gave none; never logged or sent anywhere
  std::string avatar;   // one of content::children::kAvatars; never logged or sent either
  std::string colour;   // one of content::children::kColours
  std::string created;  // the day the child was added, "2027-01-01"
};

// Its registry rows are in describe_children.cpp; the list and the child playing now change only
// through the operations, which keep children.json and the files in step.
struct ChildrenState {
  std::vector<Child> children{Child{}};  // never empty once the app has started
  int currentChild = 1;                  // id of the child playing now (the chooser frames it)

  // The grown-up's list: what is up over it, and what it works on.
  std::string childrenPopup;     // "" none, or one of the kPopup... values of children/children_list.cpp
  int childrenSelected = 0;      // id of the child the popup is about; 0 for the child being added
  std::string childNameDraft;    // the name being typed
  std::string childAvatarDraft;  // the avatar picked for the child being added
  std::string childrenNote;      // the list's last word on what it did ("Their files were moved to ...")

  bool childrenFileLeftAlone = false;  // children.json could not be read or kept aside: never written this run
  bool childrenWriteFailed = false;    // a save of children.json failed (said once a run)
};

}  // namespace lumora
