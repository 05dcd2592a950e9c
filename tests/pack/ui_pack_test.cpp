// The pack's interface as the app reaches it: every picture the screens name loads through the
// app's resource loader at the size of its rectangle, the style sheet and the scene setup load
// with the app's own readers and carry what the screens and strips need, and the home films
// decode at the stills' size, without sound, ending on their stills.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/book.hpp"
#include "content/interface_catalogue.hpp"
#include "platform/gui/skin.hpp"
#include "platform/media/media_resources.hpp"
#include "tests/pack/film_checks.hpp"
#include "platform/setup/scene_setup.hpp"
#include "tests/setup/setup_fixture.hpp"

namespace {

namespace fs = std::filesystem;
namespace checks = lumora::pack_checks;
namespace catalogue = lumora::content;
namespace keyboard = lumora::content::keyboard;
using lumora::media::MediaResources;

const fs::path kAssets = LUMORA_ASSETS_DIR;

class UiPack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kAssets / "skin.json")) GTEST_SKIP() << "no content pack built at " << kAssets;
  }
  MediaResources resources{kAssets};

  std::string readPackFile(const std::string& name) {
    std::string text;
    EXPECT_TRUE(resources.readText(name, text)) << name;
    return text;
  }
};

// ---- pictures ---------------------------------------------------------------------------------

TEST_F(UiPack, EveryNamedPictureLoadsAtTheSizeOfItsRectangle) {
  std::vector<std::string> problems;
  for (const auto& listed : catalogue::interfacePictures()) {
    const lumora::Texture* t = resources.texture(listed.path);
    if (!t) problems.push_back(listed.path + ": missing or not a picture");
    else if (t->width() != listed.width || t->height() != listed.height)
      problems.push_back(listed.path + ": " + std::to_string(t->width()) + "x" + std::to_string(t->height()));
    resources.releaseUnused();
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// The app's own spellings, which differ from the pack's folders only in letter case.
TEST_F(UiPack, AppSpellingsFindThePictures) {
  const std::vector<std::string> spelled = {
      "UI/Options/AUTOMATIC", "UI/Options/LEVEL 4", "UI/Options/LETTER NAMES", "UI/options/select_level",
      "UI/home/more-" + std::string(lumora::content::kPlayMoreCharacter), "UI/about/PRIVO SEAL"};
  for (const auto& path : spelled) EXPECT_NE(resources.texture(path), nullptr) << path;
}

// The keyboard pass as the app runs it: in the lower-case layout the prefix is "lwr_" up to the
// last letter row and "" after it; the other layouts keep the "" that pass leaves behind. The
// space bar's pressed picture adds "_roll".
TEST_F(UiPack, KeyboardFindsAKeyPictureForEveryKeyOfEveryLayout) {
  for (const std::string layout : {"lwr", "upper", "num"}) {
    const int column = layout == "num" ? 0 : 1;
    std::string caps = "";
    for (int i = 0; i < static_cast<int>(keyboard::kRows.size()); ++i) {
      if (layout == "lwr") caps = i <= keyboard::kLastLowerCaseRow ? "lwr_" : "";
      const std::string name(keyboard::kRows[i][column]);
      const std::string key = keyboard::kKeyPrefix + caps + name;
      const lumora::Texture* t = resources.texture(key);
      ASSERT_NE(t, nullptr) << layout << ": " << key;
      EXPECT_EQ(t->width(), i == keyboard::kSpaceBarRow ? keyboard::kSpaceBarWidth : keyboard::kKeySize) << key;
      if (i == keyboard::kSpaceBarRow) {
        EXPECT_NE(resources.texture(key + "_roll"), nullptr) << layout;
      }
    }
  }
}

TEST_F(UiPack, LayersAreOpaqueOrSeeThroughWhereTheScreensNeedIt) {
  struct Case {
    const char* path;
    float x, y;        // fraction of the picture
    float low, high;   // allowed opacity
  };
  const Case cases[] = {
      {catalogue::shared::kMask.path, 0.5f, 0.5f, 0.3f, 0.8f},  // dims what lies beneath, never hides it
      {catalogue::spelling::kBackdrop.path, 0.02f, 0.02f, 1, 1},  // full-bleed backdrops are solid
      {catalogue::options::kBackground.path, 0.98f, 0.5f, 1, 1},
      {catalogue::about::kBackground.path, 0.5f, 0.99f, 1, 1},
      {catalogue::sceneMenu::kBar.path, 0.01f, 0.5f, 1, 1},
      {catalogue::newsletter::kPopup.path, 0.05f, 0.5f, 0, 0},  // the popup panel leaves the screen around it
      {catalogue::about::kText.path, 0.5f, 0.83f, 0, 0},        // the page's words leave gaps for the buttons
      {catalogue::sceneMenu::kActiveFrame.path, 0.5f, 0.5f, 0, 0},  // a frame: the thumbnail shows through
      {catalogue::home::kPlayStill.path, 0.5f, 0.5f, 1, 1},
  };
  for (const auto& c : cases) {
    const lumora::Texture* t = resources.texture(c.path);
    ASSERT_NE(t, nullptr) << c.path;
    const float a = t->alphaAt(static_cast<int>(c.x * static_cast<float>(t->width())), static_cast<int>(c.y * static_cast<float>(t->height())));
    EXPECT_GE(a, c.low) << c.path;
    EXPECT_LE(a, c.high) << c.path;
  }
}

// ---- style sheet -------------------------------------------------------------------------------

TEST_F(UiPack, StyleSheetLoadsWithExactlyTheNamedStylesAndTheirPictures) {
  const std::string text = readPackFile("skin.json");
  lumora::gui::Skin skin;
  std::string error;
  ASSERT_TRUE(skin.load(text, error)) << error;
  EXPECT_TRUE(fs::exists(kAssets / skin.font())) << skin.font();
  std::vector<std::string> problems;
  const auto named = catalogue::interfaceStyles();
  const nlohmann::json sheet = nlohmann::json::parse(text);
  for (const auto& [name, style] : sheet.at("styles").items())
    if (std::find(named.begin(), named.end(), name) == named.end()) problems.push_back(name + ": named by no screen");
  for (auto name : named) {
    const std::string n(name);
    if (!skin.has(n)) {
      problems.push_back(n + ": not in the sheet");
      continue;
    }
    const auto& s = skin.style(n);
    if (!s.font.empty() && !fs::exists(kAssets / s.font)) problems.push_back(n + ": font " + s.font);
    for (const auto* state : {&s.normal, &s.hover, &s.active, &s.focused, &s.onNormal, &s.onHover, &s.onActive,
                              &s.onFocused})
      if (!state->background.empty() && !resources.texture(state->background))
        problems.push_back(n + ": background " + state->background);
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(UiPack, StylesKeepTheShapesTheScreensRelyOn) {
  lumora::gui::Skin skin;
  std::string error;
  ASSERT_TRUE(skin.load(readPackFile("skin.json"), error)) << error;
  // The wells are laid out by the style's own size; the drop test assumes 250 x 250.
  EXPECT_EQ(skin.style("grey_box").fixedWidth, 250);
  EXPECT_EQ(skin.style("grey_box").fixedHeight, 250);
  // Buttons the app draws without a caption carry their look in their pictures.
  for (const char* name : {"playBTN", "homeBTN", "levelBTN", "tab", "leftArrow", "rightArrow", "leftArrowGrey",
                           "objectHolder_box_blue", "done", "close", "ok", "reset", "signup", "replay", "playnext"})
    EXPECT_FALSE(skin.style(name).normal.background.empty()) << name;
  // The default button lies over icons and over whole margins of the level picker: it draws nothing.
  const auto& plain = skin.button();
  for (const auto* state : {&plain.normal, &plain.hover, &plain.active, &plain.focused})
    EXPECT_TRUE(state->background.empty());
  // The gate asks in white on its dark band and answers in black on the white field.
  EXPECT_EQ(skin.style("parentgate_question").normal.textColor, (lumora::Color{1, 1, 1, 1}));
  EXPECT_EQ(skin.style("parentgate_answer").normal.textColor, (lumora::Color{0, 0, 0, 1}));
}

// ---- scene setup --------------------------------------------------------------------------------

class UiScene : public UiPack {
 protected:
  lumora::testing::Makers makers;
  lumora::setup::SceneSetup scene;

  void load(lumora::Vec2 screen) {
    std::string error;
    ASSERT_TRUE(lumora::setup::loadSceneSetup(readPackFile("scene.json"), makers.factories(), resources, screen,
                                              scene, error))
        << error;
  }
  lumora::setup::CanvasTree& tree() { return scene.canvases; }
  lumora::Rect rect(const std::string& name) {
    const lumora::CanvasNode* node = tree().find(name);
    EXPECT_NE(node, nullptr) << name;
    return node ? tree().rectOf(*node) : lumora::Rect{};
  }
};

void collect(const lumora::CanvasNode& node, std::vector<const lumora::CanvasNode*>& all) {
  all.push_back(&node);
  for (const auto& child : node.children) collect(*child, all);
}

TEST_F(UiScene, LoadsWithTheObjectsCountsAndStripsTheAppUses) {
  load({2048, 1536});
  EXPECT_EQ(scene.settings.totalScenes, lumora::content::kTotalScenes);
  EXPECT_TRUE(fs::exists(kAssets / scene.settings.font1));
  EXPECT_TRUE(fs::exists(kAssets / scene.settings.font2));
  const lumora::SceneObject* ui = scene.objects.find("UI");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->audioChannels.size(), 5u);
  const lumora::SceneObject* films = scene.objects.find("VideoManager");
  ASSERT_NE(films, nullptr);
  EXPECT_NE(films->film, nullptr);
  EXPECT_TRUE(films->rendererEnabled) << "the home film shows from the first frame";
  EXPECT_NE(scene.objects.find("homeTemp"), nullptr);
  const lumora::SceneObject* click = scene.objects.find("buttonClick");
  ASSERT_NE(click, nullptr);
  ASSERT_EQ(click->audioChannels.size(), 1u);
  EXPECT_EQ(click->audioChannels[0]->clip()->path(), "Sounds/Effects/buttonClick");

  auto& holder = tree().holder();
  ASSERT_GE(holder.size(), 4u);
  EXPECT_EQ(holder[1]->component, "adjustBannerScrollView");
  EXPECT_EQ(holder[3]->component, "adjustBooksAndAppsScrollView");
  ASSERT_NE(tree().clickMask(), nullptr);
  EXPECT_FALSE(tree().clickMask()->active);
  EXPECT_NE(tree().bar("bannerScroll"), nullptr);
  EXPECT_NE(tree().bar("booksScroll"), nullptr);
}

TEST_F(UiScene, StripButtonsCallTheLinkOperationsAndTheirPicturesLoad) {
  load({2048, 1536});
  std::vector<const lumora::CanvasNode*> all;
  for (const auto* root : tree().holder()) collect(*root, all);
  std::map<std::string, std::set<int>> calls;
  bool maskG = false, bannerContent = false;
  for (const auto* node : all) {
    if (!node->call.empty()) calls[node->call].insert(node->callArg);
    if (!node->picture.empty()) {
      EXPECT_NE(resources.texture(node->picture), nullptr) << node->picture;
    }
    maskG = maskG || node->name.find("maskG") != std::string::npos;
    bannerContent = bannerContent || node->name.find("bannerContent") != std::string::npos;
  }
  EXPECT_EQ(calls["openBannerlink"], (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(calls["openBookslink"], (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(calls["openApplink"], (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(maskG);
  EXPECT_TRUE(bannerContent);
}

// The banner glide moves the bar by quarters: each stop shows one whole banner, centred, on any
// screen; the strips keep their heights, the shelf along the bottom edge.
TEST_F(UiScene, BannerStopsShowOneWholeBannerOnEveryScreen) {
  for (lumora::Vec2 screen : {lumora::Vec2{2048, 1536}, {1920, 1080}, {2960, 1440}}) {
    load(screen);
    const lumora::Rect visible = tree().visibleCanvas();
    for (int k = 0; k < 5; ++k) {
      tree().bar("bannerScroll")->value = static_cast<float>(k) * 0.25f;
      const lumora::Rect banner = rect("bannerContent" + std::to_string(k + 1));
      EXPECT_NEAR(banner.x + banner.width / 2, visible.x + visible.width / 2, 0.5) << screen.x << " banner " << k;
      EXPECT_GE(banner.x, visible.x - 0.5f);
      EXPECT_LE(banner.xMax(), visible.xMax() + 0.5f);
    }
    EXPECT_NEAR(tree().rectOf(*tree().holder()[1]).height, 952, 0.01);
    const lumora::Rect shelf = tree().rectOf(*tree().holder()[3]);
    EXPECT_NEAR(shelf.height, 425, 0.01);
    EXPECT_NEAR(shelf.yMax(), 1536, 0.01);
    EXPECT_NEAR(shelf.width, visible.width, 0.01);
  }
}

// ---- home films ---------------------------------------------------------------------------------

struct HomeFilm {
  const char* path;
  const char* endStill;
};

class UiFilms : public UiPack, public ::testing::WithParamInterface<HomeFilm> {};

TEST_P(UiFilms, DecodesAtTheStillSizeWithoutSoundAndEndsOnItsStill) {
  const fs::path file = kAssets / "StreamingAssets" / GetParam().path;
  ASSERT_TRUE(fs::exists(file)) << file;
  checks::expectSilentFilm(file);

  const auto film = checks::decodeFilm(file, [](const lumora::FilmFrame& frame) {
    ASSERT_EQ(frame.width, catalogue::kFilmWidth);
    ASSERT_EQ(frame.height, catalogue::kFilmHeight);
  });
  if (HasFatalFailure()) return;
  checks::expectFilmLength(film);
  const lumora::Texture* still = resources.texture(GetParam().endStill);
  ASSERT_NE(still, nullptr);
  ASSERT_EQ(still->width(), film.last.width);
  EXPECT_LT(checks::lumaDifference(film.last, *still, 8), 3.0)
      << "the last frame is not the still " << GetParam().endStill;
}

INSTANTIATE_TEST_SUITE_P(Home, UiFilms,
                         ::testing::Values(HomeFilm{"Home/Anim_02.mp4", catalogue::home::kPlayStill.path},
                                           HomeFilm{"Home/Anim_01.mp4", catalogue::home::kReverseStill.path}),
                         [](const auto& film) { return fs::path(film.param.path).stem().string(); });

}  // namespace
