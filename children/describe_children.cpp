// The children's rows of the registry: the list and the child playing now (changed only by the
// operations, which keep children.json and the files in step), the grown-up list's popups, and
// the operations of the chooser and the list.
#include <nlohmann/json.hpp>

#include "app/ui.hpp"
#include "children/children_file.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

void describeChildren(UiRegistry& r) {
  // Shown as children.json has them; changed only by the operations below.
  r.readOnly("children", [](const UI& ui) {
    return nlohmann::json::parse(children_file::text(ui.family.children, ui.family.currentChild))["children"];
  });
  r.readOnly("currentChild", [](const UI& ui) { return nlohmann::json(ui.family.currentChild); });
  r.readOnly("childrenFileLeftAlone", [](const UI& ui) { return nlohmann::json(ui.family.childrenFileLeftAlone); });
  r.readOnly("childrenWriteFailed", [](const UI& ui) { return nlohmann::json(ui.family.childrenWriteFailed); });
  LUMORA_FIELD(r, family, childrenPopup).maxLength(16);
  LUMORA_FIELD(r, family, childrenSelected).range(0, 1'000'000);
  LUMORA_FIELD(r, family, childNameDraft).maxLength(content::children::kLongestName);
  LUMORA_FIELD(r, family, childAvatarDraft).maxLength(16);
  LUMORA_FIELD(r, family, childrenNote).maxLength(200);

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
