/*
 * Loads scene setups from JSON text and checks the objects, canvases, settings and prefetch rules
 * that come out, then the messages for bad input. Channels and films come from the factories in
 * Makers, pictures and clips from Pack, so the tests can compare the scene's pointers with what
 * was handed out. The error cases share one parameterised test, which loads a good scene first and
 * then expects a failed load to leave it untouched.
 */
#include <gtest/gtest.h>

#include "setup_fixture.hpp"

namespace lumora::testing {
namespace {

// Only holds the pieces; each test does its own load, because screen size and JSON differ between
// them. The scene is declared after its pack and makers, so it is destroyed before what it points
// to.
class SceneSetupTest : public ::testing::Test {
 protected:
  Pack pack;
  Makers makers;
  setup::SceneSetup scene;
  std::string error;
};

TEST_F(SceneSetupTest, BuildsTheNamedObjectsWithTheBackendsChannelsAndFilm) {
  ASSERT_TRUE(setup::loadSceneSetup(kScene, makers.factories(), pack, {2048, 1536}, scene, error)) << error;
  const SceneObject* ui = scene.objects.find("UI");
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->audioChannels.size(), 5u);
  // The same pointer, not an equal channel: the scene uses what the factory returned, and the
  // first one made goes to the first slot of UI.
  EXPECT_EQ(ui->audioChannels[0], makers.channels[0].get());
  const SceneObject* video = scene.objects.find("VideoManager");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->film, makers.films.at(0).get());
  EXPECT_FALSE(video->rendererEnabled);
  const SceneObject* still = scene.objects.find("homeTemp");
  ASSERT_NE(still, nullptr);
  EXPECT_TRUE(still->rendererEnabled);
  const SceneObject* click = scene.objects.find("buttonClick");
  ASSERT_NE(click, nullptr);
  ASSERT_EQ(click->audioChannels.size(), 1u);
  EXPECT_EQ(click->audioChannels[0]->clip()->path(), "Sounds/Effects/buttonClick");
  EXPECT_FLOAT_EQ(click->audioChannels[0]->volume(), 1.0f);
  EXPECT_EQ(scene.settings.totalScenes, 12);
  EXPECT_EQ(scene.settings.font2, "Fonts/Andika-Bold.ttf");
  ASSERT_EQ(scene.canvases.holder().size(), 4u);
  EXPECT_EQ(scene.canvases.holder()[1]->name, "bannerStrip");
  // Parent links must point at the node where it finally lives in the tree, not at a copy left
  // over from building it.
  EXPECT_EQ(scene.canvases.holder()[1]->children[0]->parent, scene.canvases.holder()[1]);
  ASSERT_NE(scene.canvases.clickMask(), nullptr);
  EXPECT_FALSE(scene.canvases.clickMask()->active);
  EXPECT_NE(scene.canvases.bar("booksScroll"), nullptr);
  // An unknown bar name gives null, so callers have to check before they dereference.
  EXPECT_EQ(scene.canvases.bar("nothing"), nullptr);
}

// The scene setup with one more top-level entry.
std::string withEntry(const std::string& entry) { return kScene.substr(0, kScene.rfind('}')) + ", " + entry + "}"; }

// Loads twice into the same scene: the first setup has no prefetch entry and leaves the list
// empty, the second fills it. The pattern with the star is kept as written, and a rule with an
// empty picture list is accepted.
TEST_F(SceneSetupTest, ReadsThePlanOfPicturesToDecodeAhead) {
  ASSERT_TRUE(setup::loadSceneSetup(kScene, makers.factories(), pack, {2048, 1536}, scene, error)) << error;
  EXPECT_TRUE(scene.prefetch.empty());
  ASSERT_TRUE(setup::loadSceneSetup(
      withEntry(R"("prefetch": [{"when": "UI/a/page", "pictures": ["UI/b/*-bw", "Stills/a"]}, {"when": "Stills/a", "pictures": []}])"),
      makers.factories(), pack, {2048, 1536}, scene, error))
      << error;
  ASSERT_EQ(scene.prefetch.size(), 2u);
  EXPECT_EQ(scene.prefetch[0].when, "UI/a/page");
  EXPECT_EQ(scene.prefetch[0].pictures, (std::vector<std::string>{"UI/b/*-bw", "Stills/a"}));
  EXPECT_TRUE(scene.prefetch[1].pictures.empty());
}

// The strips are written as 100 x 100 in the fixture, so 2730.67 and 425 show that loading already
// ran the fitting, without a call to scaleCanvas.
TEST_F(SceneSetupTest, FitsTheStripsAtCreation) {
  ASSERT_TRUE(setup::loadSceneSetup(kScene, makers.factories(), pack, {1920, 1080}, scene, error)) << error;
  const float width = 2048 + 2 * 341.3333f;
  EXPECT_NEAR(scene.canvases.holder()[1]->sizeDelta.x, width, 0.01);
  EXPECT_NEAR(scene.canvases.holder()[3]->sizeDelta.y, 425, 0.01);
}

// Takes one file through three states: absent, malformed and valid. Both failures must name the
// file, and neither may keep the later load from working.
TEST_F(SceneSetupTest, MissingFileNamesIt) {
  EXPECT_FALSE(setup::loadSceneSetupFile(pack, makers.factories(), {2048, 1536}, scene, error));
  // rfind with position 0 can only match at the very start, so this tests that the message begins
  // with the file name.
  EXPECT_EQ(error.rfind("scene.json", 0), 0u) << error;
  pack.files["scene.json"] = "{oops";
  EXPECT_FALSE(setup::loadSceneSetupFile(pack, makers.factories(), {2048, 1536}, scene, error));
  EXPECT_NE(error.find("scene.json: not valid JSON"), std::string::npos) << error;
  pack.files["scene.json"] = kScene;
  EXPECT_TRUE(setup::loadSceneSetupFile(pack, makers.factories(), {2048, 1536}, scene, error)) << error;
}

// One bad setup. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores; mentions is a piece of text the error must contain.
struct BadScene {
  const char* name;
  std::string json;
  const char* mentions;
};

// Wraps canvas nodes in a small setup with one click mask and one scroll bar called s, so the
// fault under test lies in the nodes passed in.
std::string withHolder(const std::string& nodes) {
  return R"({"objects": [], "clickMask": {"name": "m"}, "scrollBars": ["s"], "canvasHolder": [)" + nodes + "]}";
}

class SceneSetupErrors : public SceneSetupTest, public ::testing::WithParamInterface<BadScene> {};

// The good load comes first so that there is something to lose. After the failure the UI object
// and the 4 canvases must still be there, which rules out filling the scene while still reading.
TEST_P(SceneSetupErrors, AreReportedAndLeaveTheSetupAsItWas) {
  ASSERT_TRUE(setup::loadSceneSetup(kScene, makers.factories(), pack, {2048, 1536}, scene, error));
  EXPECT_FALSE(setup::loadSceneSetup(GetParam().json, makers.factories(), pack, {2048, 1536}, scene, error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
  EXPECT_NE(scene.objects.find("UI"), nullptr);
  EXPECT_EQ(scene.canvases.holder().size(), 4u);
}

// Holds three nodes. Alone it is one short of the minimum of 4; the other cases append a fourth,
// which is why their faults are at canvasHolder[3].
const std::string kFour = R"({"name": "a"}, {"name": "b"}, {"name": "c"})";

// The numbers out of range are picked to show silent damage: 4294967297 is 2^32 + 1 and would wrap
// to 1 in 32 bits, and 1e39 is above the largest float, about 3.4e38. A node without a name is
// reported by its index, one with a name by that name, as in (d).size.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneSetupErrors,
    ::testing::Values(
        BadScene{"NotJson", "{", "not valid JSON"},
        BadScene{"TooFewCanvases", withHolder(kFour), "at least 4"},
        BadScene{"NodeWithoutName", withHolder(kFour + R"(, {"size": [1, 1]})"), "canvasHolder[3]"},
        BadScene{"UnknownComponent", withHolder(kFour + R"(, {"name": "d", "component": "shrink"})"), "shrink"},
        BadScene{"UnlistedScrollBar",
                 withHolder(kFour + R"(, {"name": "d", "horizontalScroll": true, "scrollBar": "x", "children": [{"name": "c"}]})"),
                 "\"x\""},
        BadScene{"ScrollViewWithoutContent", withHolder(kFour + R"(, {"name": "d", "horizontalScroll": true})"),
                 "content"},
        BadScene{"BadSize", withHolder(kFour + R"(, {"name": "d", "size": [1]})"), "(d).size"},
        BadScene{"UnknownNodeKey", withHolder(kFour + R"(, {"name": "d", "colour": 1})"), "(d).colour"},
        // Out of what the field holds: not quietly wrapped round or made infinite.
        BadScene{"ArgOutOfRange", withHolder(kFour + R"(, {"name": "d", "arg": 4294967297})"), "(d).arg: whole number"},
        BadScene{"SizeOutOfRange", withHolder(kFour + R"(, {"name": "d", "size": [1e39, 1]})"), "(d).size: number"},
        BadScene{"MissingClickMask", R"({"objects": [], "canvasHolder": []})", "clickMask"},
        BadScene{"PrefetchNotAList", withEntry(R"("prefetch": {"when": "a"})"), "prefetch"},
        BadScene{"PrefetchRuleWithoutPictures", withEntry(R"("prefetch": [{"when": "a"}])"), "prefetch[0]"},
        BadScene{"PrefetchPictureNotText", withEntry(R"("prefetch": [{"when": "a", "pictures": [1]}])"),
                 "prefetch[0].pictures[0]"},
        BadScene{"DuplicateObject",
                 R"({"objects": [{"name": "UI"}, {"name": "UI"}], "clickMask": {"name": "m"}, "canvasHolder": [)" +
                     kFour + R"(, {"name": "d"}]})",
                 "second object"}),
    [](const ::testing::TestParamInfo<BadScene>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace lumora::testing
