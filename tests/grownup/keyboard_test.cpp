// The on-screen keyboard of the about screen, tapped key by key as a grown-up would.
#include <gtest/gtest.h>

#include <cctype>

#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

constexpr const char* kPlaceholder = "email address";

class Keyboard : public ::testing::Test {
 protected:
  Keyboard() : h(HarnessOptions().withInterfacePictures()) {}
  void SetUp() override {
    h.set("currentScreenName", "About");
    h.set("AboutscrollPosition", nlohmann::json::array({0, 500}));
    h.frame();
    // The field lies at page y 1499 to 1719; the page is scrolled by 500.
    tap({1134, 1609 - 500});
    ASSERT_EQ(h.state()["keyboard_enable"], true);
  }

  void tap(Vec2 at) {
    h.down(at);
    h.up(at);
  }

  // Taps the key showing `name` where its picture is drawn: the lower-case letters and shift carry
  // "lwr_" in the lower-case layout.
  void press(const std::string& name) {
    const bool lowerCase = h.state()["keybdtype"] == "lwr";
    const bool letter = name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
    h.tapPicture(std::string("UI/keyboard/key_") + (lowerCase && (letter || name == "shift") ? "lwr_" : "") + name);
  }

  std::string typed() { return h.state()["go_email"].get<std::string>(); }

  UiHarness h;
};

TEST_F(Keyboard, KeysTypeIntoTheAddress) {
  struct Case {
    std::vector<std::string> keys;
    std::string typed;
    std::string layout;
  };
  const std::vector<Case> cases = {
      {{"a"}, "a", "lwr"},                                     // the first key replaces the placeholder
      {{"q", "at", "x", "period", "comma", "space"}, "q@x., ", "lwr"},
      {{"shift", "a", "dotcom"}, "A.COM", "upper"},            // capitals upper-case ".com" too
      {{"shift", "shift", "b"}, "b", "lwr"},                   // shift twice: lower case again
      {{"123", "quote", "dash", "0", "forwd_slash"}, "\"-0/", "num"},  // the quote key types a double quote
      {{"x"}, "x", "lwr"},                                     // the letters have no quote key there
      {{"shift", "123", "abc", "c"}, "c", "lwr"},              // 123 then abc: lower case, from capitals too
      {{"bkspace"}, "email addres", "lwr"},                    // the placeholder loses its last letter...
      {{"bkspace", "z"}, "email addresz", "lwr"},              // ...and then counts as typed text
      {{"a", "bkspace", "bkspace"}, "", "lwr"},                // backspace on an empty field does nothing
  };
  for (const Case& c : cases) {
    h.set("go_email", kPlaceholder);
    h.set("keybdtype", "lwr");
    h.set("key_index", 1);
    h.set("caps", "lwr_");
    h.frame();
    for (const std::string& key : c.keys) press(key);
    EXPECT_EQ(typed(), c.typed) << c.keys.front() << "... (" << c.keys.size() << " keys)";
    EXPECT_EQ(h.state()["keybdtype"], c.layout) << c.keys.front();
    EXPECT_EQ(h.state()["key_index"], c.layout == "num" ? 0 : 1);
    EXPECT_EQ(h.state()["caps"], c.layout == "lwr" ? "lwr_" : "");
  }
}

TEST_F(Keyboard, AKeyTypesOnlyIntoAnAddressOf41CharactersOrFewer) {
  const std::string forty1(41, 'k');
  h.set("go_email", forty1);
  press("dotcom");
  EXPECT_EQ(typed(), forty1 + ".com");  // 45: the last key still went in whole
  press("a");
  EXPECT_EQ(typed(), forty1 + ".com");
  h.set("go_email", std::string(42, 'k'));
  press("b");
  EXPECT_EQ(typed(), std::string(42, 'k'));
  press("bkspace");
  EXPECT_EQ(typed(), forty1);
}

TEST_F(Keyboard, CloseButtonHidesItAndTheFieldBringsItBackAsItWas) {
  press("m");
  press("shift");
  tap({2048 - 350 + 100, 840 + 78});
  EXPECT_EQ(h.state()["keyboard_enable"], false);
  EXPECT_EQ(typed(), "m");
  tap({1134, 1609 - (2638 - 1553)});  // the field, on the page scrolled to its end
  EXPECT_EQ(h.state()["keyboard_enable"], true);
  press("n");
  EXPECT_EQ(typed(), "mN");
}

TEST_F(Keyboard, FieldScrollsThePageToItsEndAndTheSpaceBarIsFiveKeysWide) {
  EXPECT_EQ(h.state()["AboutscrollPosition"][1], 2638 - 1553);  // 2600 asked, the page's end given
  const auto space = h.drawnPicture("UI/keyboard/key_space");
  ASSERT_TRUE(space);
  EXPECT_EQ(space->canvas, (Rect{704, 1395, 650, 130}));
  // It takes taps from 704 to 1354 of the bottom row.
  for (float x : {706.0f, 1029.0f, 1352.0f}) {
    h.set("go_email", "x");
    tap({x, 1460});
    EXPECT_EQ(typed(), "x ") << x;
  }
  h.set("go_email", "x");
  tap({1360, 1460});  // the gap before ".com"
  EXPECT_EQ(typed(), "x");
}

// The icon row of the page lies under the keys once the field has scrolled up; the icons do
// nothing then, and they do not take the keys' taps either.
TEST_F(Keyboard, KeysOverThePagesIconsTakeTheirTaps) {
  h.set("go_email", kPlaceholder);
  tap({980, 1180});  // "g", over the first icon (857 to 993 across, 1102 to 1238 down)
  tap({1070, 1180}); // "g" again, over the second icon
  EXPECT_EQ(typed(), "gg");
  EXPECT_TRUE(h.linksOpened().empty());
}

}  // namespace
}  // namespace lumora::testing
