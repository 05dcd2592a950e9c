/*
 * Looks children up by id in the family list on each call, so an id with no child gives an empty
 * name, a numbered title or no picture instead of an error. The folder comes from the id alone,
 * without checking that the child exists.
 */
#include "learning/child_lookup.hpp"

#include "children/child_files.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora::learning {

int currentChild(const UI& ui) { return ui.family.currentChild; }

std::vector<int> childIds(const UI& ui) {
  std::vector<int> ids;
  for (const Child& child : ui.family.children) ids.push_back(child.id);
  return ids;
}

bool childExists(const UI& ui, int id) { return findChild(ui.family, id) != nullptr; }
std::string folderOf(int id) { return childFolder(id); }

std::string nameOf(const UI& ui, int id) {
  const Child* child = findChild(ui.family, id);
  return child ? child->name : std::string();
}

std::string titleOf(const UI& ui, int id) {
  const Child* child = findChild(ui.family, id);
  // An id of 3 with no child behind it shows as "Child 3".
  return child ? childTitle(*child) : "Child " + std::to_string(id);
}

const Texture* avatarOf(const UI& ui, int id) {
  const Child* child = findChild(ui.family, id);
  return child ? ui.platform.resources.texture(content::children::avatarPicture(child->avatar).path) : nullptr;
}

}  // namespace lumora::learning
