/*
 * Puts together the picture paths and sizes that follow a naming pattern, then gathers these and
 * the fixed tables into one list of pictures and one of styles. The combined picture list calls
 * the same path functions that are offered for single pictures, so a pattern is changed in one
 * place. Thumbnails and avatars are built once and returned by reference; the other pictures are
 * built anew on each call.
 */
#include "content/interface_catalogue.hpp"

#include <algorithm>

#include "content/book.hpp"

namespace lumora::content {

PictureSpec home::playMorePicture() { return {"UI/home/more-" + std::string(kPlayMoreCharacter), 258, 287}; }

// Scenes count from 0 but files from 1, so scene 0 is "UI/menu/scene1". Numbers outside the book
// are held to the first or last scene.
const PictureSpec& sceneMenu::thumbnailPicture(int scene) {
  static const std::array<PictureSpec, kSceneCount> kThumbnails = [] {
    std::array<PictureSpec, kSceneCount> made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = {"UI/menu/scene" + std::to_string(i + 1), 414, 310};
    return made;
  }();
  return kThumbnails[static_cast<std::size_t>(std::clamp(scene, 0, kSceneCount - 1))];
}

PictureSpec levelPicker::levelPicture(int level) { return {"UI/gameselect/level" + std::to_string(level), 498, 378}; }

PictureSpec options::rowPicture(std::string_view row) { return {"UI/options/" + std::string(row), 1193, 122}; }
PictureSpec options::choicePicture(std::string_view choice) { return {"UI/options/" + std::string(choice), 391, 71}; }

PictureSpec parentGate::keyPicture(std::string_view key) { return {"UI/parentgate/" + std::string(key), 180, 180}; }

// Letters and shift carry "lwr_" in the lower-case layout; capitals and every other key do not.
std::vector<PictureSpec> keyboard::keyPictures() {
  std::vector<PictureSpec> keys;
  // Skips a path already in the list. Only the path is compared, so the size from the first row
  // that adds it stands.
  auto add = [&](std::string path, int row) {
    if (std::none_of(keys.begin(), keys.end(), [&](const PictureSpec& k) { return k.path == path; }))
      keys.push_back({std::move(path), row == kSpaceBarRow ? kSpaceBarWidth : kKeySize, kKeySize});
  };
  for (int row = 0; row < static_cast<int>(kRows.size()); ++row) {
    // Row 0 adds "lwr_q", "q" and "1" after the prefix. Past kLastLowerCaseRow the first two paths
    // are equal and the second is dropped, as with "comma" in row 27; "at" in row 30 was already
    // added by row 10.
    const std::string letters(kRows[row][1]);
    add(kKeyPrefix + std::string(row <= kLastLowerCaseRow ? "lwr_" : "") + letters, row);
    add(kKeyPrefix + letters, row);
    add(kKeyPrefix + std::string(kRows[row][0]), row);
  }
  // No row names the pressed space bar, so it is added by hand.
  keys.push_back({kKeyPrefix + std::string("space_roll"), kSpaceBarWidth, kKeySize});
  return keys;
}

bool children::isAvatar(std::string_view name) {
  return std::find(kAvatars.begin(), kAvatars.end(), name) != kAvatars.end();
}
const PictureSpec& children::avatarPicture(std::string_view name) {
  // One slot more than there are avatars: the last holds the bare prefix for unknown names.
  static const std::array<PictureSpec, kAvatars.size() + 1> kPictures = [] {
    std::array<PictureSpec, kAvatars.size() + 1> made;
    for (std::size_t i = 0; i < made.size(); ++i)
      made[i] = {"UI/children/avatar-" + std::string(i < kAvatars.size() ? kAvatars[i] : ""), kAvatarSize, kAvatarSize};
    return made;
  }();
  // For an unknown name find returns end(), whose distance from begin() is exactly the index of
  // that extra slot.
  const auto known = std::find(kAvatars.begin(), kAvatars.end(), name);
  return kPictures[static_cast<std::size_t>(known - kAvatars.begin())];
}
// The pointer leads into the constant table and is never owned by the caller; an unknown name
// gives null, so test it before use.
const children::ChildColour* children::findColour(std::string_view name) {
  for (const ChildColour& c : kColours)
    if (c.name == name) return &c;
  return nullptr;
}

namespace {
template <std::size_t N>
void addAll(std::vector<PictureSpec>& list, const std::array<InterfacePicture, N>& pictures) {
  for (const InterfacePicture& p : pictures) list.push_back({p.path, p.width, p.height});
}
template <std::size_t N>
void addAll(std::vector<std::string_view>& list, const std::array<const char*, N>& styles) {
  list.insert(list.end(), styles.begin(), styles.end());
}
}  // namespace

// Nothing registers itself here: a new screen's kPictures, and any picture whose path is put
// together, must be added by hand. No duplicates are filtered out, so a path named in two tables
// would appear twice.
std::vector<PictureSpec> interfacePictures() {
  std::vector<PictureSpec> list;
  addAll(list, shared::kPictures);
  addAll(list, home::kPictures);
  list.push_back(home::playMorePicture());
  addAll(list, levelEnd::kPictures);
  addAll(list, spelling::kPictures);
  addAll(list, sceneMenu::kPictures);
  for (int scene = 0; scene < kSceneCount; ++scene) list.push_back(sceneMenu::thumbnailPicture(scene));
  addAll(list, levelPicker::kPictures);
  for (int level = 1; level <= 4; ++level) list.push_back(levelPicker::levelPicture(level));
  addAll(list, options::kPictures);
  for (auto row : options::kRows) list.push_back(options::rowPicture(row));
  for (auto name : options::kLevelNames) list.push_back(options::choicePicture(name));
  for (auto name : options::kSpellingNames) list.push_back(options::choicePicture(name));
  addAll(list, parentGate::kPictures);
  for (const auto& key : parentGate::kKeys) list.push_back(parentGate::keyPicture(key.name));
  addAll(list, about::kPictures);
  addAll(list, keyboard::kPictures);
  // The loop keeps the returned vector alive until it ends, so its strings can be moved out
  // instead of copied.
  for (auto& key : keyboard::keyPictures()) list.push_back(std::move(key));
  addAll(list, newsletter::kPictures);
  addAll(list, playMore::kPictures);
  addAll(list, children::kPictures);
  for (auto avatar : children::kAvatars) list.push_back(children::avatarPicture(avatar));
  return list;
}

// The views point at string literals, so they stay valid after the list is gone. Groups that
// declare no kStyles, such as the level picker and the keyboard, have no line here.
std::vector<std::string_view> interfaceStyles() {
  std::vector<std::string_view> list;
  addAll(list, shared::kStyles);
  addAll(list, home::kStyles);
  addAll(list, scenePage::kStyles);
  addAll(list, levelEnd::kStyles);
  addAll(list, spelling::kStyles);
  addAll(list, sceneMenu::kStyles);
  addAll(list, options::kStyles);
  addAll(list, parentGate::kStyles);
  addAll(list, about::kStyles);
  addAll(list, newsletter::kStyles);
  addAll(list, children::kStyles);
  addAll(list, progressView::kStyles);
  return list;
}

}  // namespace lumora::content
