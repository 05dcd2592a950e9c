/*
 * Turns a child or its id into a path prefix, record or title.
 */
#include "children/child_files.hpp"

namespace lumora {

std::string childFolder(int id) {
  return id == 1 ? std::string() : std::string(kChildrenFolder) + "/" + std::to_string(id) + "/";
}

// Points into family.children; null when no child has the id.
const Child* findChild(const ChildrenState& family, int id) {
  for (const Child& child : family.children)
    if (child.id == id) return &child;
  return nullptr;
}

std::string childTitle(const Child& child) {
  return child.name.empty() ? "Child " + std::to_string(child.id) : child.name;
}

}  // namespace lumora
