// Every screen and overlay drawn again (the GUI's layout and repaint passes without a frame tick)
// leaves the app's state exactly as its frame left it: drawing changes no state, whatever is up.
#include <cctype>

#include "reading_fixture.hpp"

namespace lumora::testing {
namespace {

// One row of the table. `bringUp` starts from `scene` at level 1, and `field` must then hold
// `value`; without that proof, steps that did nothing would leave the test comparing the plain
// scene page.
struct Screen {
  const char* name;
  int scene;
  std::function<void(UiHarness&)> bringUp;
  const char* field;  // shows that it is up
  nlohmann::json value;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the struct's raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// The fields that differ between two states, by name.
std::vector<std::string> changedFields(const nlohmann::json& before, const nlohmann::json& after) {
  std::vector<std::string> changed;
  // The contains check has to come first: `after` is const, and indexing a const json object with
  // a missing key is undefined.
  for (const auto& [field, value] : before.items())
    if (!after.contains(field) || after[field] != value) changed.push_back(field);
  return changed;
}

// Writes the screen name straight into the state, with no button on the way, then gives it half a
// second of app time.
void show(UiHarness& h, std::string_view screen) {
  h.set("currentScreenName", std::string(screen));
  h.waitSeconds(0.5);
}

// The waits are tuned to the moment wanted: the wiggle hint starts after about 5 idle seconds and
// lasts about 0.85, so 5.3 falls inside it and 6 would miss it.
const Screen kScreens[] = {
    {"scene page", 2, [](UiHarness&) {}, "currentScreenName", "gamescene"},
    {"box scene spelled, fading", 10, [](UiHarness& h) { finishSpelling(h), h.waitSeconds(1.5); }, "AllThreeFound", 2},
    {"wiggle hint", 1, [](UiHarness& h) { h.waitSeconds(5.3); }, "wiggle", true},
    {"scene menu", 1, [](UiHarness& h) { h.tapButtonWithStyle("tab"), h.waitSeconds(1); }, "scene_menu", true},
    {"level picker", 1, [](UiHarness& h) { h.tapButtonWithStyle("levelBTN"), h.waitSeconds(0.5); }, "level_selection_popup", true},
    {"spelling activity", 1, [](UiHarness& h) { h.call("selectActivityObject", {1}), h.waitSeconds(1.5); }, "drawLayout", true},
    {"tile held", 1, [](UiHarness& h) {
       h.call("selectActivityObject", {1});
       h.waitSeconds(1.5);
       const auto& at = h.ui().spelling.dummybox_array[0];
       // Pressed, moved by 200 in x and -300 in y, and not released, so the drag is still going
       // when the state is taken.
       h.down({at[0] + 100, at[1] + 100});
       h.move({at[0] + 300, at[1] - 200});
     }, "box_draggable", true},
    {"level end screen", 0, [](UiHarness& h) { show(h, kScreenRoadBlock); }, "currentScreenName", "roadBlockscreen"},
    {"level end overlay", 11, [](UiHarness& h) { h.set("roadBlockscreen", true), h.waitSeconds(0.5); }, "roadBlockscreen", true},
    {"home", 0, [](UiHarness& h) { h.call("hitHome"), h.waitSeconds(1); }, "currentScreenName", "Home"},
    {"options", 0, [](UiHarness& h) { show(h, kScreenOptions); }, "currentScreenName", "Options"},
    {"reset popup", 0, [](UiHarness& h) { show(h, kScreenOptions), h.set("resetPopup", true), h.waitSeconds(0.3); }, "resetPopup", true},
    {"about", 0, [](UiHarness& h) { show(h, kScreenAbout); }, "currentScreenName", "About"},
    {"newsletter popup", 0, [](UiHarness& h) { show(h, kScreenAbout), h.set("popupEnable", true), h.waitSeconds(0.5); }, "popupEnable", true},
    {"parent gate", 0, [](UiHarness& h) { h.call("hitHome"), h.waitSeconds(1), h.set("parentgate_no", 1), h.waitSeconds(0.3); }, "parentgate_no", 1},
    {"progress view", 0, [](UiHarness& h) { h.call("openProgressView"), h.waitSeconds(0.5); }, "currentScreenName", "ProgressView"},
    {"child chooser", 0, [](UiHarness& h) { h.call("openChildChooser"), h.waitSeconds(0.5); }, "currentScreenName", "ChildChooser"},
    {"children", 0, [](UiHarness& h) { h.call("openChildrenList"), h.waitSeconds(0.5); }, "currentScreenName", "Children"},
};

class Redraw : public ::testing::TestWithParam<Screen> {};

TEST_P(Redraw, ChangesNoStateWhileTheScreenIsDrawn) {
  LUMORA_SKIP_WITHOUT_PACK();
  const Screen& screen = GetParam();
  auto h = openScene(screen.scene, 1);
  screen.bringUp(*h);
  // Some rows end on a bare input, as the held tile does, so one more frame takes it in before the
  // state is copied.
  h->frame();
  const nlohmann::json before = h->state();
  ASSERT_EQ(before[screen.field], screen.value) << "not up";
  h->drawAgain(3);
  // Comparing names with an empty list makes a failure print just the changed fields, not two
  // whole states.
  EXPECT_EQ(changedFields(before, h->state()), std::vector<std::string>{});
}

// Test names may hold only letters, digits and underscores, so "box scene spelled, fading" becomes
// box_scene_spelled__fading. Names must stay distinct after this.
INSTANTIATE_TEST_SUITE_P(ScreensAndOverlays, Redraw, ::testing::ValuesIn(kScreens), [](const auto& param) {
  std::string name;
  for (const char c : std::string_view(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace lumora::testing
