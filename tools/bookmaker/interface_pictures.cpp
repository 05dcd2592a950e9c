// Interface pictures: every picture the screens draw outside the scene pages, one job each.
#include "interface_pictures.hpp"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "common.hpp"
#include "content/book.hpp"
#include "drawings.hpp"

namespace bookmaker {

ArtList interfaceArt() {
  ArtList list;
  addHomeArt(list);
  addScreenArt(list);
  addGrownUpArt(list);
  addAboutArt(list);
  addButtonArt(list);
  addCrossSellArt(list);
  addChildrenArt(list);
  return list;
}

void configureInterfaceArt(const Pack& pack) {
  art::configure(pack);
  for (const auto code : kInterfaceDrawings) drawings::declare(code);
}

void addInterfacePictures(const Pack& pack, Jobs& jobs) {
  configureInterfaceArt(pack);
  auto list = std::make_shared<ArtList>(interfaceArt());

  // Every picture the app names must be drawn, at the size of its rectangle.
  std::map<std::string, const ArtPiece*> byPath;
  for (const auto& piece : *list) byPath[piece.path] = &piece;
  // The thumbnails are drawn with the scene stills, at their listed size (scene_pictures.cpp).
  std::set<std::string> drawnWithScenes;
  for (int s = 0; s < content::kSceneCount; ++s) drawnWithScenes.insert(content::sceneMenu::thumbnailPicture(s).path);
  std::string problems;
  for (const auto& listed : content::interfacePictures()) {
    if (drawnWithScenes.contains(listed.path)) continue;
    auto it = byPath.find(listed.path);
    if (it == byPath.end()) problems += " " + listed.path + " (not drawn)";
    else if (it->second->width != listed.width || it->second->height != listed.height)
      problems += " " + listed.path + " (wrong size)";
  }
  if (!problems.empty())
    jobs.add("interface catalogue", [problems] { throw std::logic_error("interface pictures missing:" + problems); });

  for (const auto& piece : *list) {
    jobs.add("interface picture " + piece.path, [&pack, list, piece = &piece] {
      const fs::path file = pack.picture(piece->path);
      if (upToDate(pack, {file})) return;
      art::Picture picture(piece->width, piece->height);
      piece->draw(picture);
      picture.save(file);
    });
  }
}

}  // namespace bookmaker
