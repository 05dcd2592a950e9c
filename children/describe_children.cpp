// The children's rows of the registry: the list and the child playing now (changed only by the
// operations, which keep children.json and the files in step), the grown-up list's popups, and
// the operations of the chooser and the list.
#include <nlohmann/json.hpp>

#include "app/ui.hpp"
#include "children/children_file.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

void describeChildren(UiRegistry& r) {
  r.readOnly("children", [](const UI& ui) { return nlohmann::json::parse(children_file::text(ui.children.list, ui.children.current))["children"]; });
  r.readOnly("currentChild", [](const UI& ui) { return nlohmann::json(ui.children.current); });
  r.field("childrenPopup", &UI::children, &ChildrenState::popup).maxLength(16);
  r.field("childrenSelected", &UI::children, &ChildrenState::selected).range(0, 1'000'000);
  r.field("childNameDraft", &UI::children, &ChildrenState::nameDraft).maxLength(content::children::kLongestName);
  r.field("childAvatarDraft", &UI::children, &ChildrenState::avatarDraft).maxLength(16);
  r.field("childrenNote", &UI::children, &ChildrenState::note).maxLength(200);

  LUMORA_OPERATION(r, openChildChooser);
  LUMORA_OPERATION(r, chooseChild);
  LUMORA_OPERATION(r, openChildrenList);
  LUMORA_OPERATION(r, leaveChildrenList);
  LUMORA_OPERATION(r, addChild);
  LUMORA_OPERATION(r, renameChild);
  LUMORA_OPERATION(r, setChildAvatar);
  LUMORA_OPERATION(r, resetChild);
  LUMORA_OPERATION(r, removeChild);
}

}  // namespace lumora
