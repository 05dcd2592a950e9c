// The children of the device: the list in "children.json", which child plays now, and what the
// grown-up's list does to them (add, rename, change the avatar, reset one child's progress,
// remove). A data folder without children.json is one child, exactly as before: the list is
// written only once a grown-up changes it.
//
// children.json is written whole and atomically, like the progress file. A damaged one (not a
// list of children as the app writes it, or larger than 64 KB) is kept beside it as
// "children.json.bad" (then ".bad.2" ... ".bad.10"), and the app starts with every child it still
// finds: those the file could still name, and every child folder with a progress file. One that
// cannot be read is left alone (the children on disk are used, nothing is written this run).
//
// Nothing is ever deleted: a removed child's files move into children/removed/.
#include <algorithm>

#include "app/log.hpp"
#include "app/ui.hpp"
#include "children/child_files.hpp"
#include "children/children_file.hpp"
#include "content/interface_catalogue.hpp"
#include "progress/damaged_copy.hpp"
#include "progress/progress_file.hpp"

namespace lumora {

namespace {

namespace catalogue = content::children;
constexpr std::size_t kMaxFileBytes = 64 * 1024;  // 30 children are about 4 KB

Child newChild(int id, std::string avatar, std::string name, std::string created) {
  return {id, std::move(name), std::move(avatar), children_file::defaultColour(id), std::move(created)};
}

// A folder name that is a child's id: digits only, no leading zero, 2 or more.
int childIdOf(const std::string& entry) {
  if (entry.empty() || entry.size() > 7 || entry[0] == '0') return 0;
  for (char c : entry)
    if (c < '0' || c > '9') return 0;
  const int id = std::stoi(entry);
  return id >= 2 ? id : 0;
}

}  // namespace

// Start-up, before the progress store opens the current child's file.
void UI::openChildren() {
  ChildrenState& c = family;
  const std::string today = calendarDate(platform.calendar.unixSeconds());
  c.children = {newChild(1, children_file::defaultAvatar(1), "", today)};
  c.currentChild = 1;
  std::string text;
  const ReadResult read = platform.files.read(kChildrenFile, text, kMaxFileBytes);
  if (read.status == ReadStatus::Missing) return;
  if (read.status == ReadStatus::NotAFile || read.status == ReadStatus::Failed) {
    appLog(std::string(kChildrenFile) + " " + read.reason +
           "; it is left alone and the children found on disk play this run");
    c.childrenFileLeftAlone = true;
    c.children = childrenOnDisk({}, today);
    return;
  }
  children_file::Parsed parsed =
      children_file::parse(text, read.status == ReadStatus::TooLarge, read.reason);
  if (parsed.damage.empty()) {
    c.children = std::move(parsed.children);
    c.currentChild = parsed.current;
    return;
  }
  c.children = childrenOnDisk(parsed.children, today);
  c.currentChild = findChild(c, parsed.current) ? parsed.current : c.children.front().id;
  const KeptCopy kept = keepDamagedCopy(platform.files, kChildrenFile, text, read.status == ReadStatus::TooLarge);
  if (kept.name.empty()) {
    appLog(std::string(kChildrenFile) + " was damaged (" + parsed.damage + ") and no copy of it could be kept (" +
           kept.whyNot + "): it is left alone and the children found on disk play this run");
    c.childrenFileLeftAlone = true;
    return;
  }
  appLog(std::string(kChildrenFile) + " was damaged (" + parsed.damage + "): kept as " + kept.name +
         madeRoomNote(kept) + " and rewritten with the " + std::to_string(c.children.size()) + " children found");
  saveChildren();
}

// The children a damaged list could still name, and every other child with a progress file:
// child 1's in the data folder, child N's in children/N. Ordered by id, at most 30.
std::vector<Child> UI::childrenOnDisk(std::vector<Child> named, const std::string& today) const {
  const auto add = [&named](int id, const std::string& created) {
    const bool known = std::any_of(named.begin(), named.end(), [id](const Child& c) { return c.id == id; });
    if (!known) named.push_back(newChild(id, children_file::defaultAvatar(id), "", created));
  };
  if (platform.files.exists(childFolder(1) + "myDB.txt")) add(1, today);
  for (const std::string& entry : platform.files.list(kChildrenFolder))
    if (const int id = childIdOf(entry); id != 0 && platform.files.exists(childFolder(id) + "myDB.txt")) add(id, today);
  std::sort(named.begin(), named.end(), [](const Child& a, const Child& b) { return a.id < b.id; });
  if (named.size() > static_cast<std::size_t>(catalogue::kMostChildren)) named.resize(catalogue::kMostChildren);
  if (named.empty()) named.push_back(newChild(1, children_file::defaultAvatar(1), "", today));
  return named;
}

void UI::saveChildren() {
  ChildrenState& c = family;
  if (c.childrenFileLeftAlone) return;
  const WriteResult written = platform.files.writeAtomic(kChildrenFile, children_file::text(c.children, c.currentChild));
  if (written.ok()) return;
  if (!c.childrenWriteFailed)
    appLog(std::string("cannot write ") + kChildrenFile + " in the data folder (" + written.reason +
           "): the list of children is kept for this run only");
  c.childrenWriteFailed = true;
}

// Ids are never given twice: a removed child's folder keeps its id under children/removed.
int UI::nextChildId() const {
  int highest = 1;
  for (const Child& child : family.children) highest = std::max(highest, child.id);
  for (const std::string& folder : {std::string(kChildrenFolder), std::string(kRemovedFolder)})
    for (const std::string& entry : platform.files.list(folder))
      highest = std::max(highest, childIdOf(entry.substr(0, entry.find('.'))));
  return highest + 1;
}

void UI::addChild(const std::string& avatar, const std::string& name) {
  ChildrenState& c = family;
  if (static_cast<int>(c.children.size()) >= catalogue::kMostChildren) {
    appLog("a device keeps at most 30 children: none added");
    return;
  }
  if (!catalogue::isAvatar(avatar)) {
    appLog("that is not one of the book's avatars: no child added");
    return;
  }
  const int id = nextChildId();
  c.children.push_back(newChild(id, avatar, children_file::cleanName(name), calendarDate(platform.calendar.unixSeconds())));
  saveChildren();
  // The new child's progress file is there at once, 48 lines of 0, like child 1's on a first run.
  writeEmptyProgress(id);
}

// 48 lines of 0 in a child's progress file, for a child who is not playing now.
void UI::writeEmptyProgress(int id) {
  const std::string file = childFolder(id) + "myDB.txt";
  const WriteResult written =
      platform.files.writeAtomic(file, progress_file::text(progress_file::lines(progress_file::Marks{})));
  if (!written.ok()) appLog("cannot write " + file + " (" + written.reason + "): it is made when the child next plays");
}

// The chooser's tap: that child's own book (their marks, and Play starts afresh for them from their
// first unfinished scene, as on a fresh start), then Play.
void UI::chooseChild(int id) {
  if (!findChild(family, id)) return;
  if (id != family.currentChild) {
    family.currentChild = id;
    saveChildren();
    openProgressStore();
    startBookAfresh();
  }
  playFromHome();
}

void UI::renameChild(int id, const std::string& name) {
  for (Child& child : family.children)
    if (child.id == id) {
      child.name = children_file::cleanName(name);
      saveChildren();
    }
}

void UI::setChildAvatar(int id, const std::string& avatar) {
  if (!catalogue::isAvatar(avatar)) return;
  for (Child& child : family.children)
    if (child.id == id) {
      child.avatar = avatar;
      saveChildren();
    }
}

// The child's marks start again: for the child playing now as the options screen's reset does.
void UI::resetChild(int id) {
  if (!findChild(family, id)) return;
  if (id == family.currentChild)
    ResetAll();
  else
    writeEmptyProgress(id);
}

void UI::removeChild(int id) {
  ChildrenState& c = family;
  const auto it = std::find_if(c.children.begin(), c.children.end(), [id](const Child& child) { return child.id == id; });
  if (it == c.children.end()) return;
  if (c.children.size() == 1) {
    appLog("the only child cannot be removed");
    return;
  }
  const std::string moved = moveChildFilesAside(id);
  if (moved.empty()) {
    c.childrenNote = "Nothing was moved: the files could not be moved aside.";
    return;
  }
  c.children.erase(it);
  c.childrenNote = "Their files were moved to " + moved + ".";
  if (c.currentChild == id) {
    c.currentChild = c.children.front().id;
    openProgressStore();
  }
  saveChildren();
}

// Child N's folder goes whole; child 1's files are picked out of the data folder. Returns the
// folder they went to, or "" when nothing could be moved.
std::string UI::moveChildFilesAside(int id) {
  std::string target;
  for (int number = 1; number <= 100 && target.empty(); ++number) {
    const std::string name = std::string(kRemovedFolder) + "/" + std::to_string(id) +
                             (number == 1 ? std::string() : "." + std::to_string(number));
    if (platform.files.exists(name)) continue;
    target = name;
  }
  if (target.empty()) return {};
  if (id != 1) {
    const std::string folder = std::string(kChildrenFolder) + "/" + std::to_string(id);
    if (!platform.files.exists(folder)) return target;  // nothing of theirs was ever written
    return platform.files.moveAside(folder, target) == Files::Placed::Done ? target : std::string();
  }
  for (std::string_view file : kFirstChildFiles) {
    const std::string name(file);
    if (!platform.files.exists(name)) continue;
    if (platform.files.moveAside(name, target + "/" + name) != Files::Placed::Done) return {};
  }
  return target;
}

}  // namespace lumora
