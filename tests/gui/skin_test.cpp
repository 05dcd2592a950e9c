/*
 * Loads style sheets from JSON text into a skin and checks the styles that come out, the built-in
 * ones and the error messages. load() returns false and fills the error text when it refuses a
 * sheet, and the skin then goes on with the sheet it had. Asking for an unknown name is no error:
 * it gives a style marked as missing.
 */
#include <gtest/gtest.h>

#include "platform/gui/skin.hpp"

namespace lumora::gui {
namespace {

TEST(Skin, ReadsStylesWithTheirStates) {
  Skin skin;
  std::string error;
  // Four-number lists run left, right, top, bottom: a padding of [1, 2, 3, 4] has 2 on the right,
  // and a border of [5, 6, 7, 8] has 8 at the bottom.
  ASSERT_TRUE(skin.load(R"({"font": "Fonts/Andika-Regular.ttf", "fontSize": 40, "styles": {
      "tab": {"fontSize": 60, "alignment": "MiddleCenter", "wordWrap": true, "padding": [1, 2, 3, 4],
              "border": [5, 6, 7, 8], "fixedWidth": 218, "clipping": true,
              "normal": {"background": "UI/menu/tab", "textColor": [1, 0, 0]},
              "hover": {"textColor": [0, 1, 0, 0.5]}}}})",
                        error))
      << error;
  EXPECT_EQ(skin.font(), "Fonts/Andika-Regular.ttf");
  EXPECT_FLOAT_EQ(skin.defaultFontSize(), 40);
  const Style& tab = skin.style("tab");
  EXPECT_FALSE(tab.missing);
  EXPECT_EQ(tab.alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(tab.wordWrap);
  EXPECT_FLOAT_EQ(tab.padding.right, 2);
  EXPECT_FLOAT_EQ(tab.border.bottom, 8);
  EXPECT_FLOAT_EQ(tab.fixedWidth, 218);
  EXPECT_EQ(tab.normal.background, "UI/menu/tab");
  // The sheet gives three numbers for this colour, and the alpha left out becomes 1.
  EXPECT_EQ(tab.normal.textColor, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(tab.hover.defined);
  EXPECT_EQ(tab.hover.textColor, (Color{0, 1, 0, 0.5f}));
  // The sheet says nothing of this state, and defined lets a caller tell that from a state that
  // was given.
  EXPECT_FALSE(tab.active.defined);
}

TEST(Skin, DefaultStylesExistWithoutTheSheetNamingThem) {
  Skin skin;
  std::string error;
  ASSERT_TRUE(skin.load(R"({"styles": {}})", error));
  EXPECT_TRUE(skin.has("button"));
  EXPECT_EQ(skin.button().alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(skin.label().missing);
  Skin never;
  EXPECT_FALSE(never.box().missing) << "even before any sheet is read";
}

TEST(Skin, MissingNameGivesTheSameStandInEachTime) {
  Skin skin;
  Style& first = skin.style("nothing");
  first.fontSize = 77;
  EXPECT_TRUE(first.missing);
  // The same object must come back, not an equal one: callers may hold the reference, and the font
  // size set above stays with it. Asking does not add the name to the sheet, so has() still says
  // no.
  EXPECT_EQ(&skin.style("nothing"), &first);
  EXPECT_FALSE(skin.has("nothing"));
}

// A sheet that must be refused, and a piece of text its error message has to contain.
struct BadSheet {
  const char* json;
  const char* mentions;
};

class SkinErrors : public ::testing::TestWithParam<BadSheet> {};

TEST_P(SkinErrors, AreReportedAndKeepThePreviousSheet) {
  Skin skin;
  std::string error;
  ASSERT_TRUE(skin.load(R"({"styles": {"keep": {"fontSize": 12}}})", error));
  // Loads over a skin that already has a good sheet, so a loader that changed the skin before it
  // had checked the whole new sheet would lose "keep" here.
  EXPECT_FALSE(skin.load(GetParam().json, error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
  EXPECT_TRUE(skin.has("keep"));
  EXPECT_FLOAT_EQ(skin.style("keep").fontSize, 12);
}

// The first two sheets fail as a whole; most of the others must be reported with the dotted path
// to the faulty value, so that its place in the sheet can be found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinErrors,
    ::testing::Values(BadSheet{"{\"styles\": {", "not valid JSON"},
                      BadSheet{"[1, 2]", "object at the top"},
                      BadSheet{R"({"styles": {"a": {"alignment": "Middle"}}})", "styles.a.alignment"},
                      BadSheet{R"({"styles": {"a": {"padding": [1, 2, 3]}}})", "styles.a.padding"},
                      BadSheet{R"({"styles": {"a": {"fontSize": "big"}}})", "styles.a.fontSize"},
                      BadSheet{R"({"styles": {"a": {"normal": {"textColour": [1, 1, 1]}}}})",
                               "styles.a.normal.textColour"},
                      BadSheet{R"({"styles": {"a": {"hover": {"textColor": [1]}}}})", "styles.a.hover.textColor"},
                      BadSheet{R"({"fontSize": 0})", "fontSize"},
                      // A float cannot hold it: infinity would reach every layout as NaN.
                      BadSheet{R"({"styles": {"a": {"fontSize": 1e39}}})", "styles.a.fontSize: number 1e+39 is out of range"},
                      BadSheet{R"({"styles": {"a": {"padding": [0, 0, 0, -1e300]}}})", "styles.a.padding"},
                      BadSheet{R"({"styles": {"a": {"colour": 1}}})", "unknown key"}));

}  // namespace
}  // namespace lumora::gui
