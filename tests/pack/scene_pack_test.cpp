// The pack's scene pictures and films as the reading scene and the spelling activity reach them:
// every path the app builds from the book's tables loads at the size it is drawn at, object
// pictures are tappable over their whole drawing and stay clear of the sentence strip, pages are
// line art, sentence words have no picture (so their activity shows text), every scene film
// decodes at the still's size, without sound, starting on its still, and no drawing of a scene
// or of the home stage is cut by the edge of a 4:3 screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/book.hpp"
#include "content/scene_art.hpp"
#include "content/interface_catalogue.hpp"
#include "platform/media/media_resources.hpp"
#include "tests/pack/bookmaker_run.hpp"
#include "tests/pack/film_checks.hpp"

namespace {

namespace fs = std::filesystem;
namespace checks = lumora::pack_checks;
namespace book = lumora::content;
using lumora::media::MediaResources;
using lumora::media::SurfaceTexture;

const fs::path kAssets = LUMORA_ASSETS_DIR;
using lumora::content::kFilmHeight;
using lumora::content::kFilmWidth;

struct Rect {
  int x, y, w, h;
};

int parse(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

Rect rectOf(int s, int k) {
  const auto& row = book::kGamescenePoints[s][k];
  return {parse(row[1]), parse(row[2]), parse(row[3]), parse(row[4])};
}

std::string folder(int s) { return "UI/scenes/" + std::string(book::kThumbnailArray[s]) + "/"; }
std::string word(int s, int k) { return std::string(book::kGamescenePoints[s][k][0]); }

// The picture the object pass draws for entry k, not yet spelled and spelled.
std::pair<std::string, std::string> pageSuffixes(int s, int k) {
  return {std::string(lumora::content::pagePictureSuffix(s, k, false)), std::string(lumora::content::pagePictureSuffix(s, k, true))};
}

// Opacity 0..255 and colour of a loaded picture's pixel (rows from the top).
struct Pixels {
  const SDL_Surface* surface;
  const std::uint8_t* at(int x, int y) const {
    return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  }
  int alpha(int x, int y) const { return at(x, y)[3]; }
};

// The decoded pixels of a loaded picture; a picture that did not load fails the test.
Pixels pixelsOf(const lumora::Texture* texture) {
  if (!texture) throw std::runtime_error("the picture did not load");
  return {dynamic_cast<const SurfaceTexture&>(*texture).pixels()};
}

class ScenePack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kAssets / "Zent1_1st Frames")) GTEST_SKIP() << "no content pack built at " << kAssets;
  }
  MediaResources resources{kAssets};

  void expectSize(const std::string& path, int width, int height, std::vector<std::string>& problems) {
    const lumora::Texture* t = resources.texture(path);
    if (!t) problems.push_back(path + ": missing or not a picture");
    else if (t->width() != width || t->height() != height)
      problems.push_back(path + ": " + std::to_string(t->width()) + "x" + std::to_string(t->height()));
    resources.releaseUnused();
  }
};

TEST_F(ScenePack, EveryPagePictureLayerStillAndThumbnailLoadsAtItsSize) {
  std::vector<std::string> problems;
  for (int s = 0; s < book::kSceneCount; ++s) {
    const std::string key(book::kThumbnailArray[s]);
    expectSize(folder(s) + "background-bw", lumora::content::kPageWidth, lumora::content::kPageHeight, problems);
    expectSize("Zent1_1st Frames/" + key, kFilmWidth, kFilmHeight, problems);
    const lumora::content::PictureSpec& thumbnail = lumora::content::sceneMenu::thumbnailPicture(s);
    expectSize(thumbnail.path, thumbnail.width, thumbnail.height, problems);
  }
  // One pixel per canvas unit; a layer stretched over the screen's margins is made as wide as the page.
  for (const lumora::content::SceneLayer& layer : lumora::content::kSceneLayers)
    expectSize(folder(layer.scene) + std::string(layer.name),
               layer.acrossTheScreen ? lumora::content::kPageWidth : static_cast<int>(layer.width), static_cast<int>(layer.height),
               problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(ScenePack, EveryObjectHasItsPicturesAndSentenceWordsHaveNone) {
  std::vector<std::string> problems;
  for (int s = 0; s < book::kSceneCount; ++s) {
    for (int k = 0; k < book::kAllWordCount[s]; ++k) {
      const std::string base = folder(s) + word(s, k);
      if (k >= book::kObjectWordCount[s]) {
        // A missing spelling picture is what puts a sentence word's activity into text mode.
        if (resources.texture(base + "-bw-spelling")) problems.push_back(base + ": a sentence word has a picture");
        continue;
      }
      const lumora::Texture* bw = resources.texture(base + "-bw-spelling");
      const lumora::Texture* colour = resources.texture(base + "-color-spelling");
      if (!bw || !colour) {
        problems.push_back(base + ": spelling pictures missing");
        continue;
      }
      if (bw->width() != colour->width() || bw->height() != colour->height())
        problems.push_back(base + ": colour and line art differ in size");
      // The activity shows landscape pictures 700 high (the wide, flat bed 500), others 1000 high.
      const Rect r = rectOf(s, k);
      const int height = r.w > r.h ? (s == 4 && k == 0 ? 500 : 700) : 1000;
      if (bw->height() != height) problems.push_back(base + ": spelling picture " + std::to_string(bw->height()) + " high");
      if (std::abs(bw->width() * r.h - bw->height() * r.w) > r.h)
        problems.push_back(base + ": spelling picture does not keep the rectangle's shape");
      for (const std::string& suffix : {pageSuffixes(s, k).first, pageSuffixes(s, k).second}) {
        if (suffix.ends_with("-scene")) expectSize(base + suffix, r.w, r.h, problems);
      }
      resources.releaseUnused();
    }
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// Taps are tested on opacity: a drawing must be opaque over its whole silhouette, also in line
// art (white under its lines), and transparent around it.
TEST_F(ScenePack, ObjectPicturesAreOpaqueOverTheirDrawingAndClearAround) {
  for (int s = 0; s < book::kSceneCount; ++s) {
    for (int k = 0; k < book::kObjectWordCount[s]; ++k) {
      const std::string base = folder(s) + word(s, k);
      std::vector<std::string> names = {base + "-bw-spelling", base + "-color-spelling"};
      for (const auto& suffix : {pageSuffixes(s, k).first, pageSuffixes(s, k).second})
        if (suffix.ends_with("-scene")) names.push_back(base + suffix);
      for (const auto& name : names) {
        SCOPED_TRACE(name);
        const lumora::Texture* t = resources.texture(name);
        ASSERT_NE(t, nullptr);
        const Pixels px = pixelsOf(t);
        int left = t->width(), right = -1, top = t->height(), bottom = -1, clear = 0;
        for (int y = 0; y < t->height(); ++y)
          for (int x = 0; x < t->width(); ++x) {
            if (px.alpha(x, y) == 0) ++clear;
            if (px.alpha(x, y) < 128) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_GT(clear, 0) << "no transparent pixel around the drawing";
        EXPECT_EQ(px.alpha((left + right) / 2, (top + bottom) / 2), 255) << "see-through at the drawing's centre";
      }
      // Line art covers what the colour drawing covers.
      const Pixels bw = pixelsOf(resources.texture(base + "-bw-spelling"));
      const Pixels colour = pixelsOf(resources.texture(base + "-color-spelling"));
      long holes = 0, covered = 0;
      for (int y = 0; y < bw.surface->h; ++y)
        for (int x = 0; x < bw.surface->w; ++x)
          if (colour.alpha(x, y) > 200) {
            ++covered;
            holes += bw.alpha(x, y) < 200;
          }
      EXPECT_LT(holes, covered / 200) << base << ": line art is see-through where the drawing is";
      resources.releaseUnused();
    }
  }
}

TEST_F(ScenePack, ObjectDrawingsEndAboveTheSentenceStrip) {
  for (int s = 0; s < book::kSceneCount; ++s) {
    for (int k = 0; k < book::kObjectWordCount[s]; ++k) {
      const std::string name = folder(s) + word(s, k) + pageSuffixes(s, k).first;
      const lumora::Texture* t = resources.texture(name);
      ASSERT_NE(t, nullptr) << name;
      const Pixels px = pixelsOf(t);
      int lowest = -1;
      for (int y = t->height() - 1; y >= 0 && lowest < 0; --y)
        for (int x = 0; x < t->width(); ++x)
          if (px.alpha(x, y) > 0) {
            lowest = y;
            break;
          }
      const Rect r = rectOf(s, k);
      EXPECT_LT(r.y + (lowest + 1.0) * r.h / t->height(), 1320.0) << name << " reaches into the sentence";
      resources.releaseUnused();
    }
  }
}

TEST_F(ScenePack, PagesAreLineArtOnWhite) {
  for (int s = 0; s < book::kSceneCount; ++s) {
    const std::string name = folder(s) + "background-bw";
    const lumora::Texture* t = resources.texture(name);
    ASSERT_NE(t, nullptr) << name;
    const Pixels px = pixelsOf(t);
    long white = 0, dark = 0, tinted = 0, total = 0;
    for (int y = 0; y < t->height(); y += 3)
      for (int x = 0; x < t->width(); x += 3) {
        const auto* p = px.at(x, y);
        ++total;
        if (p[3] != 255) continue;
        const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
        white += lo > 245;
        dark += hi < 60;
        tinted += hi - lo > 12;
      }
    EXPECT_GT(white, total * 7 / 10) << name;
    EXPECT_GT(dark, total / 400) << name << " has hardly any lines";
    EXPECT_EQ(tinted, 0) << name << " has colour in it";
    resources.releaseUnused();
  }
}

// Behind the sentence strip (canvas y 1320 to 1514, across every screen's width) whatever the
// page shows is pale, before the reveal (the line-art page, the mud scene's second page, the layers
// drawn over it) and after it (the colour still and the wall scene's coloured wall), so grey and
// black words always stand out.
TEST_F(ScenePack, WhatLiesBehindTheSentenceIsPale) {
  struct Picture {
    std::string name;
    double top;  // canvas y of the picture's first row
    double unitsPerRow;
  };
  constexpr double kPageRows = lumora::content::kPageHeight;
  std::vector<Picture> pictures;
  for (int s = 0; s < book::kSceneCount; ++s) {
    pictures.push_back({folder(s) + "background-bw", 0, 1});
    pictures.push_back({"Zent1_1st Frames/" + std::string(book::kThumbnailArray[s]), 0, kPageRows / kFilmHeight});
  }
  pictures.push_back({folder(6) + "background-bw1", 0, 1});
  pictures.push_back({folder(2) + "wall-color", kPageRows - 398, 1});
  pictures.push_back({folder(6) + "front-mud-bw", 767, 1});
  constexpr int kPaleEnough = 195;
  for (const Picture& picture : pictures) {
    const lumora::Texture* t = resources.texture(picture.name);
    ASSERT_NE(t, nullptr) << picture.name;
    const Pixels px = pixelsOf(t);
    int darkest = 255;
    for (int y = 0; y < t->height(); ++y) {
      const double canvasY = picture.top + (y + 0.5) * picture.unitsPerRow;
      if (canvasY < 1320 || canvasY > 1514) continue;
      for (int x = 0; x < t->width(); ++x) {
        const auto* p = px.at(x, y);
        if (p[3] < 128) continue;
        darkest = std::min({darkest, static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2])});
      }
    }
    EXPECT_GE(darkest, kPaleEnough) << picture.name << " shows something dark behind the sentence";
    resources.releaseUnused();
  }
}

class SceneFilms : public ScenePack, public ::testing::WithParamInterface<int> {};

TEST_P(SceneFilms, DecodeAtTheStillSizeWithoutSoundStartingOnTheStill) {
  const int s = GetParam();
  const std::string key(book::kThumbnailArray[s]);
  const fs::path file = kAssets / "StreamingAssets" / (key + ".mp4");
  ASSERT_TRUE(fs::exists(file)) << file;
  checks::expectSilentFilm(file);

  const lumora::Texture* still = resources.texture("Zent1_1st Frames/" + key);
  ASSERT_NE(still, nullptr);
  double firstDifference = -1, largestDifference = 0;
  const auto film = checks::decodeFilm(file, [&](const lumora::FilmFrame& frame) {
    ASSERT_EQ(frame.width, kFilmWidth);
    ASSERT_EQ(frame.height, kFilmHeight);
    const double difference = checks::lumaDifference(frame, *still, 4);
    if (firstDifference < 0) firstDifference = difference;
    largestDifference = std::max(largestDifference, difference);
  });
  if (HasFatalFailure()) return;
  checks::expectFilmLength(film);
  EXPECT_LT(firstDifference, 2.0) << "the film does not start on its still";
  EXPECT_GT(largestDifference, firstDifference + 0.5) << "nothing moves in the film";
}

INSTANTIATE_TEST_SUITE_P(Book, SceneFilms, ::testing::Range(0, book::kSceneCount),
                         [](const auto& scene) { return "scene" + std::to_string(scene.param); });

}  // namespace

namespace {

// A 4:3 screen shows the middle of the page, x 0 to 2048: a drawing crossing either edge there
// would show as a stray piece of outline. The bookmaker paints each drawing alone, follows it
// through its film motion and names any that cross.
TEST(Framing, NoDrawingOfTheScenesOrTheHomeStageIsCutByTheEdgeOfA4By3Screen) {
  const fs::path openmoji = LUMORA_OPENMOJI_DIR;
  if (!fs::exists(openmoji / "color" / "svg")) GTEST_SKIP() << "no OpenMoji drawings at " << openmoji;
  const auto run = checks::runBookmaker(LUMORA_BOOKMAKER, {"--check-framing", "--openmoji", openmoji.string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
}

}  // namespace
