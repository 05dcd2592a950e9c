// Scene pictures: per scene the line-art page, the object pictures the page and the spelling
// activity show, the extra layers of the wall, mud and box scenes, the colour still that the film
// starts on, and the scene menu's thumbnail.
#include <cmath>
#include <string>
#include <vector>

#include "common.hpp"
#include "content/book.hpp"
#include "content/interface_catalogue.hpp"
#include "content/scene_art.hpp"
#include "drawings.hpp"
#include "scene_compose.hpp"
#include "scene_paint.hpp"
#include "scene_pictures.hpp"

namespace bookmaker {
namespace {

namespace book = lumora::content;
using namespace scene;

constexpr int kPagePixelsWide = static_cast<int>(kPageWidth), kPagePixelsHigh = static_cast<int>(kPageHeight);

std::string folderOf(int s) { return "UI/scenes/" + std::string(book::kThumbnailArray[s]) + "/"; }

// Only the objects the book lists are drawn in their scene's own version (partly hidden by the
// setting), in line art, colour or both as listed.
const book::OwnPageArt* ownPageArt(int s, int entry) {
  for (const book::OwnPageArt& art : book::kOwnPageArt)
    if (art.scene == s && art.entry == entry) return &art;
  return nullptr;
}

// The scene's second page, if the book lists one: shown over the first once the scene is spelled.
const book::SceneLayer* secondPage(int s) {
  for (const book::SceneLayer& layer : book::kSceneLayers)
    if (layer.scene == s && layer.depth == book::LayerDepth::Page) return &layer;
  return nullptr;
}

void addPage(const Pack& pack, Jobs& jobs, int s) {
  const std::string folder = folderOf(s);
  const book::SceneLayer* second = secondPage(s);
  std::vector<fs::path> outputs{pack.picture(folder + "background-bw")};
  if (second) outputs.push_back(pack.picture(folder + std::string(second->name)));
  jobs.add("scene page " + folder, [=, &pack] {
    const Setting setting = settingOf(s);
    if (upToDate(pack, outputs, drawingFiles(setting))) return;
    // Full size: the page is drawn over the whole picture rectangle, one pixel per canvas unit.
    writePng(pagePicture(setting, Ink::Line, false, kPage, kPagePixelsWide, kPagePixelsHigh), outputs[0]);
    // The mud scene's second page shows through while its first fades: the finished scene in line art.
    if (second) writePng(pagePicture(setting, Ink::Line, true, kPage, kPagePixelsWide, kPagePixelsHigh), outputs[1]);
  });
}

void addObjects(const Pack& pack, Jobs& jobs, int s) {
  const std::string folder = folderOf(s);
  jobs.add("scene objects " + folder, [=, &pack] {
    const Setting setting = settingOf(s);
    const auto inputs = drawingFiles(setting);
    for (const Piece* piece : setting.objects()) {
      const std::string word(book::kGamescenePoints[s][piece->entry][0]);
      const Box& r = piece->box;
      const SpellingSize size = spellingSize(s, piece->entry);
      const auto base = folder + word;
      const fs::path bwSpelling = pack.picture(base + "-bw-spelling"), colourSpelling = pack.picture(base + "-color-spelling");
      if (!upToDate(pack, {bwSpelling, colourSpelling}, inputs)) {
        writePng(piecePicture(setting, *piece, Ink::Line, false, r, size.width, size.height), bwSpelling);
        writePng(piecePicture(setting, *piece, Ink::Colour, false, r, size.width, size.height),
                 colourSpelling);
      }
      const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
      const book::OwnPageArt* own = ownPageArt(s, piece->entry);
      if (own && own->lineArt) {
        const fs::path file = pack.picture(base + "-bw-scene");
        if (!upToDate(pack, {file}, inputs))
          writePng(piecePicture(setting, *piece, Ink::Line, true, r, w, h), file);
      }
      if (own && own->colour) {
        const fs::path file = pack.picture(base + "-color-scene");
        if (!upToDate(pack, {file}, inputs))
          writePng(piecePicture(setting, *piece, Ink::Colour, true, r, w, h), file);
      }
    }
  });
}

// The setting's piece each layer of the book is drawn from.
Shape shapeOf(std::string_view layer) {
  if (layer == "wall-color") return Shape::Wall;
  if (layer == "back-mud-bw") return Shape::MudBack;
  if (layer == "front-mud-bw") return Shape::MudFront;
  return layer.starts_with("box-back") ? Shape::BoxBack : Shape::BoxFront;
}

// The layers the page lays over its picture in the wall, mud and box scenes, at their rectangles.
void addLayers(const Pack& pack, Jobs& jobs, int s) {
  std::vector<book::SceneLayer> layers;
  for (const book::SceneLayer& layer : book::kSceneLayers)
    if (layer.scene == s && layer.depth != book::LayerDepth::Page) layers.push_back(layer);
  if (layers.empty()) return;
  const std::string folder = folderOf(s);
  jobs.add("scene layers " + folder, [=, &pack] {
    const Setting setting = settingOf(s);
    for (const auto& layer : layers) {
      const fs::path file = pack.picture(folder + std::string(layer.name));
      if (upToDate(pack, {file})) continue;
      const Ink ink = layer.name.ends_with("-color") ? Ink::Colour : Ink::Line;
      for (const auto& piece : setting.pieces) {
        if (piece.shape != shapeOf(layer.name)) continue;
        const int w = static_cast<int>(std::lround(piece.box.w)), h = static_cast<int>(std::lround(piece.box.h));
        writePng(piece.depth == Depth::Front ? frontLayerPicture(setting, piece, ink, w, h)
                                             : piecePicture(setting, piece, ink, false, piece.box, w, h),
                 file);
      }
    }
  });
}

void addStillAndThumbnail(const Pack& pack, Jobs& jobs, int s) {
  const fs::path still = pack.picture("Zent1_1st Frames/" + std::string(book::kThumbnailArray[s]));
  const book::PictureSpec& listed = book::sceneMenu::thumbnailPicture(s);
  const fs::path thumbnail = pack.picture(listed.path);
  jobs.add("scene still " + std::string(book::kThumbnailArray[s]), [=, &pack] {
    const Setting setting = settingOf(s);
    if (upToDate(pack, {still, thumbnail}, drawingFiles(setting))) return;
    const Surface frame = makeSurface(kFilmWidth, kFilmHeight);
    FilmComposer(setting, kFilmWidth, kFilmHeight).paint(0, frame);
    writePng(frame, still);

    // The thumbnail shows the 4:3 canvas part of the colour page.
    const Surface small = makeSurface(listed.width, listed.height);
    Context cr = drawOn(small);
    const double scale = static_cast<double>(listed.height) / kFilmHeight;
    cairo_scale(cr.get(), scale, scale);
    cairo_translate(cr.get(), -(0 - kPage.x) * kFilmWidth / kPage.w, 0);
    cairo_set_source_surface(cr.get(), frame.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
    writePng(small, thumbnail);
  });
}

}  // namespace

std::vector<fs::path> drawingFiles(const Setting& setting) {
  std::vector<fs::path> files;
  for (const auto& code : setting.drawings()) {
    files.push_back(drawings::fileOf(code, true));
    files.push_back(drawings::fileOf(code, false));
  }
  return files;
}

void declareSceneDrawings() {
  for (int s = 0; s < book::kSceneCount; ++s)
    for (const auto& code : settingOf(s).drawings()) drawings::declare(code);
}

SpellingSize spellingSize(int s, int entry) {
  const auto& row = book::kGamescenePoints[s][entry];
  const double w = std::stod(std::string(row[3])), h = std::stod(std::string(row[4]));
  // Drawn at the height the spelling activity shows it, it is never blown up.
  const double height = book::spellingPicturePlace(s, entry, w > h).height;
  return {static_cast<int>(std::lround(height * w / h)), static_cast<int>(height)};
}

void addScenePictures(const Pack& pack, Jobs& jobs) {
  declareSceneDrawings();
  for (int s = 0; s < book::kSceneCount; ++s) {
    addPage(pack, jobs, s);
    addObjects(pack, jobs, s);
    addLayers(pack, jobs, s);
    addStillAndThumbnail(pack, jobs, s);
  }
}

}  // namespace bookmaker
