#include "learning/child_lookup.hpp"

namespace lumora::learning {

// One child until the children's list is on the device.
int currentChild(const UI&) { return 1; }
std::vector<int> childIds(const UI&) { return {1}; }
bool childExists(const UI&, int id) { return id == 1; }
std::string folderOf(int id) { return id == 1 ? "" : "children/" + std::to_string(id) + "/"; }
std::string nameOf(const UI&, int) { return {}; }
std::string titleOf(const UI& ui, int id) {
  const std::string name = nameOf(ui, id);
  return name.empty() ? "Child " + std::to_string(id) : name;
}
const Texture* avatarOf(const UI&, int) { return nullptr; }

}  // namespace lumora::learning
