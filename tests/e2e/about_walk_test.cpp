// The about screen, its keyboard and the play-more page on the pack this build made, through the
// control mode: taps land on what the last frame drew (state's _gui), and what the app did is read
// back from state and the analytics log. Every picture these screens ask for is in the pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/e2e/drawn_items.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

const fs::path kPack = LUMORA_PACK_DIR;
constexpr double kPageEnd = 2638 - 1553;  // the about page's height less its view's

const json kLinks = {{"facebook", "https://social.example/fb"},  {"instagram", "https://social.example/ig"},
                     {"pinterest", "https://social.example/pin"}, {"twitter", "https://social.example/tw"},
                     {"feedbackAddress", "hello@lumora.example"}, {"website", "https://lumora.example/"},
                     {"books", {"https://shop.example/b1", "https://shop.example/b2", "https://shop.example/b3",
                                "https://shop.example/b4", "https://shop.example/b5", "https://shop.example/b6",
                                "https://shop.example/b7", "https://shop.example/b8", "https://shop.example/b9",
                                "https://shop.example/b10", "https://shop.example/b11", "https://shop.example/b12"}}};

class AboutWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kPack / "scene.json")) GTEST_SKIP() << "no content pack at " << kPack;
    std::ofstream(root / "settings.json") << json{{"links", kLinks}}.dump();
    fs::permissions(root / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
  }

  void start(const std::string& screen) {
    app = std::make_unique<ControlProcess>(std::vector<std::string>{
        "--screen", screen, "--data-dir", (root / "data").string(), "--settings", (root / "settings.json").string()});
  }

  json button(const std::string& style) { return lastDrawn(app->state(), "buttons", "style", style); }
  json picture(const std::string& path) { return lastDrawn(app->state(), "pictures", "path", path); }

  std::string lastEvent() {
    std::ifstream in(root / "data" / "analytics.jsonl");
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;
    return last.empty() ? "" : json::parse(last).at("name").get<std::string>();
  }

  void expectNothingMissing(const std::string& where) {
    const json missing = app->state()["_missing"];
    EXPECT_TRUE(missing.empty()) << where << ": " << missing;
  }

  lumora::testing::TempFolder root{"e2e-about"};
  std::unique_ptr<ControlProcess> app;
};

TEST_F(AboutWalk, ThePageScrollsToItsEndItsIconsOpenTheirPagesAndTheKeyboardShowsThreeLayouts) {
  for (const char* screen : {"2048x1536", "1920x1080"}) {
    start(screen);
    app->ok("set currentScreenName \"About\"");
    app->ok("frames 2");
    for (int drag = 0; drag < 3; ++drag) app->ok("drag 1000 900 1000 100 10");
    app->ok("wait 3");
    json s = app->state();
    ASSERT_EQ(s["AboutscrollPosition"][1], kPageEnd) << screen;
    // The second row of text buttons: page y 2423 to 2550.
    EXPECT_EQ(button("websitelink")["canvas"][1].get<double>() + kPageEnd, 2423) << screen;
    const json review = button("writeareview");
    EXPECT_EQ(review["canvas"][1].get<double>() + review["canvas"][3].get<double>() + kPageEnd, 2550) << screen;

    const std::pair<const char*, const char*> icons[] = {
        {"facebook", "Facebook_Icon_Clicked"}, {"instagram", "Instagram_Icon_Clicked"}, {"pinter", "Pinterest_Icon_Clicked"},
        {"twitter", "Twitter_Icon_Clicked"},   {"mail", "Contact_Icon_Clicked"}};
    for (const auto& [style, event] : icons) {
      tapOn(*app, button(style), style);
      EXPECT_EQ(lastEvent(), event) << screen;
    }
    EXPECT_EQ(app->state()["_links"],
              json::array({"https://social.example/fb", "https://social.example/ig", "https://social.example/pin",
                           "https://social.example/tw", "mailto:hello@lumora.example?subject=feedback&body="}));

    // The field opens the keyboard; the text buttons go, the icons stay but take no tap.
    tapOn(*app, lastDrawn(app->state(), "texts", "text", "email address"), "the e-mail field");
    ASSERT_EQ(app->state()["keyboard_enable"], true) << screen;
    EXPECT_TRUE(button("websitelink").is_null());
    EXPECT_TRUE(button("writeareview").is_null());
    EXPECT_EQ(button("facebook")["enabled"], false);
    const json space = picture("UI/keyboard/key_space");
    EXPECT_EQ(space["canvas"], json::array({704, 1395, 650, 130})) << screen;
    EXPECT_FALSE(picture("UI/keyboard/key_lwr_q").is_null());
    tapOn(*app, picture("UI/keyboard/key_lwr_shift"), "shift");
    EXPECT_FALSE(picture("UI/keyboard/key_q").is_null()) << "capitals: the keys without the lower-case prefix";
    EXPECT_TRUE(picture("UI/keyboard/key_lwr_q").is_null());
    tapOn(*app, picture("UI/keyboard/key_123"), "123");
    EXPECT_FALSE(picture("UI/keyboard/key_quote").is_null());
    tapOn(*app, picture("UI/keyboard/key_space"), "the space bar");
    EXPECT_FALSE(picture("UI/keyboard/key_space_roll").is_null()) << "the space bar rolls under the finger";
    expectNothingMissing(screen);
    app.reset();
  }
}

// A long address typed on the keyboard: the field shows its end, so the last letter typed is
// drawn inside the field (the start slides out of view to the left).
TEST_F(AboutWalk, ALongAddressKeepsItsLastLetterInTheField) {
  for (const char* screen : {"2048x1536", "1920x1080"}) {
    start(screen);
    app->ok("set currentScreenName \"About\"");
    app->ok("frames 2");
    app->ok("drag 1000 900 1000 300 10");  // up to the newsletter
    app->ok("wait 2");
    tapOn(*app, lastDrawn(app->state(), "texts", "text", "email address"), "the e-mail field");
    ASSERT_EQ(app->state()["keyboard_enable"], true) << screen;
    const std::string typed = "grandmotherofthreelittlereadersz";  // 32 letters, then "@", ".com" ...
    for (char c : typed) tapOn(*app, picture(std::string("UI/keyboard/key_lwr_") + c), std::string(1, c));
    tapOn(*app, picture("UI/keyboard/key_at"), "at");
    for (char c : std::string("abc")) tapOn(*app, picture(std::string("UI/keyboard/key_lwr_") + c), std::string(1, c));
    tapOn(*app, picture("UI/keyboard/key_dotcom"), ".com");
    const json s = app->state();
    const std::string address = s["go_email"];
    ASSERT_EQ(address, typed + "@abc.com") << screen;
    ASSERT_EQ(address.size(), 40u);
    const json text = lastDrawn(s, "texts", "text", address);
    ASSERT_FALSE(text.is_null()) << screen << ": " << textsDrawn(s);
    // The field is the label's clip: what shows of the text is inside it, and the text ends there.
    const DrawnBox drawn(text["screen"]), shows(text["visible"]);
    EXPECT_NEAR(drawn.x + drawn.width, shows.x + shows.width, 1) << screen << ": the end of the address is cut off";
    EXPECT_LT(drawn.x, shows.x) << screen << ": the start slides out of view";
    app.reset();
  }
}

// A book on the books-and-apps strip asks a grown-up first; answered, it opens that book's page.
// The strips are canvas objects, not in _gui: the first book stands at the strip's left end.
TEST_F(AboutWalk, ABookOnThePlayMorePageOpensItsPageBehindTheGate) {
  start("2048x1536");
  app->ok("call playMorePage");
  app->ok("frames 2");
  expectNothingMissing("the play-more page");
  app->ok("tap 170 1300");
  app->ok("frames 1");
  json s = app->state();
  ASSERT_EQ(s["parentgate_no"], 1);
  EXPECT_EQ(s["findbookNo"], 0);
  EXPECT_EQ(s["_clickMask"]["active"], true);
  EXPECT_TRUE(s["_links"].empty());
  // The answer's digits are the keypad rows the question was made from.
  for (const char* badge : {"random_badge1", "random_badge2", "random_badge3", "random_badge4"}) {
    const std::string digit = s["parentgate_key_array"][s[badge].get<int>()][0];
    tapOn(*app, picture("UI/parentgate/" + digit), digit);
  }
  app->ok("wait 1.1");
  s = app->state();
  EXPECT_EQ(s["parentgate_no"], 0);
  EXPECT_EQ(s["_links"], json::array({"https://shop.example/b1"}));
  EXPECT_EQ(s["playmore"], true);

  tapOn(*app, picture("UI/CrossSell/close_button"), "the close button");
  s = app->state();
  EXPECT_EQ(s["currentScreenName"], "Home");
  EXPECT_EQ(s["playmore"], false);
  for (const json& strip : s["_canvas"]["holder"]) EXPECT_EQ(strip["active"], false) << strip;
}

// An address the desktop would not hand to the system (another scheme, past the longest a link
// may be) is recorded as refused, with one log line each and never the address in it.
TEST_F(AboutWalk, AnAddressTheSystemMustNotOpenIsRecordedAsRefused) {
  const std::string tooLong = "https://social.example/" + std::string(9000, 'a');
  std::ofstream(root / "settings.json") << json{{"links", {{"facebook", "file:///etc/passwd"}, {"instagram", tooLong},
                                                           {"pinterest", "https://social.example/pin"}}}}
                                               .dump();
  start("2048x1536");
  app->ok("set currentScreenName \"About\"");
  app->ok("frames 2");
  for (int drag = 0; drag < 3; ++drag) app->ok("drag 1000 900 1000 100 10");
  app->ok("wait 3");
  for (const char* style : {"facebook", "instagram", "pinter"}) tapOn(*app, button(style), style);
  EXPECT_EQ(app->state()["_links"],
            json::array({{{"refused", "file:///etc/passwd"}, {"why", "its scheme \"file\" is not one the app opens"}},
                         {{"refused", tooLong}, {"why", "it is 9023 characters long, over the 8192 a link may have"}},
                         "https://social.example/pin"}));
  const std::string log = app->stderrText();
  EXPECT_EQ(log, "lumora: links: refused an address: its scheme \"file\" is not one the app opens\n"
                 "lumora: links: refused an address: it is 9023 characters long, over the 8192 a link may have\n");
}

}  // namespace
