// Sizes shared by the scene pictures and the scene films.
#pragma once

#include <filesystem>
#include <vector>

#include "content/interface_catalogue.hpp"
#include "scene_setting.hpp"

namespace bookmaker {

// The scene film and its colour still: the page's shape at half size, as the catalogue
// gives the film surface. The still is the film's first frame, so it has the film's size: the app
// shows one in place of the other on the same surface, and a sharper still would visibly soften
// the moment the film takes over.
using lumora::content::kFilmHeight;
using lumora::content::kFilmWidth;

struct SpellingSize {
  int width, height;
};
// Pixel size of an object's spelling pictures: its rectangle's shape at the size the spelling
// activity shows it.
SpellingSize spellingSize(int scene, int entry);

// The drawing files a scene's pictures are made from (a newer file makes them stale).
std::vector<std::filesystem::path> drawingFiles(const scene::Setting& setting);

// Declares every drawing of every scene for the credits.
void declareSceneDrawings();

}  // namespace bookmaker
