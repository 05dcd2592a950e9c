// What the learning log and the progress view ask of the children on the device: who plays now,
// who else there is, and where each one's files lie in the data folder.
#pragma once

#include <string>
#include <vector>

#include "app/ui.hpp"

namespace lumora::learning {

int currentChild(const UI& ui);
std::vector<int> childIds(const UI& ui);
bool childExists(const UI& ui, int id);
// "" for the first child, whose files lie in the data folder itself; "children/N/" for the others.
std::string folderOf(int id);
// The name the grown-up gave the child ("" for none), and the name or "Child N" to show.
std::string nameOf(const UI& ui, int id);
std::string titleOf(const UI& ui, int id);
// The child's picture, or nothing.
const Texture* avatarOf(const UI& ui, int id);

}  // namespace lumora::learning
