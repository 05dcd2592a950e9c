// The grown-up area's tables as the app holds them: the keypad, the keyboard, the text its named
// keys type, and the shop links and banner titles taken from the settings file.
#include <gtest/gtest.h>

#include "../app/ui_harness.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// The order carries meaning: delete sits at index 5, so 1 to 5 lie one below their digit, 6 to 9
// at their own index and 0 at 10. The gate helpers' keypadRow computes the same positions, so a
// reordered table must change there too.
TEST(GrownupTables, TheKeypadIsOneToFiveDeleteSixToNineAndZero) {
  UiHarness h;
  EXPECT_EQ(h.state()["parentgate_key_array"],
            json::parse(R"([["1","One"],["2","Two"],["3","Three"],["4","Four"],["5","Five"],["delete"," "],
                            ["6","Six"],["7","Seven"],["8","Eight"],["9","Nine"],["0","Zero"]])"));
}

TEST(GrownupTables, TheKeyboardRowsAndWhatTheNamedKeysType) {
  UiHarness h;
  const json s = h.state();
  const json rows = s["keybd_row1"];
  // Each row is one key position: element 0 is its name in the number layout, element 1 in the
  // letter layout, matching the key_index values 0 and 1.
  ASSERT_EQ(rows.size(), 34u);
  EXPECT_EQ(rows[0], json::array({"1", "q"}));
  EXPECT_EQ(rows[19], json::array({"underscore", "shift"}));
  EXPECT_EQ(rows[29], json::array({"abc", "123"}));  // switches layouts both ways
  EXPECT_EQ(rows[30], json::array({"forwd_slash", "at"}));
  // These positions show the same key in both layouts.
  for (int same : {27, 28, 31, 32, 33}) EXPECT_EQ(rows[same][0], rows[same][1]) << same;
  // The quote key appears once, in row 21 of the number layout. It has no entry in keybd_conv
  // below, so the character it types does not come from that table.
  for (int row = 0; row < 34; ++row) {
    EXPECT_EQ(rows[row][0] == "quote", row == 21) << row;
    EXPECT_NE(rows[row][1], "quote") << row;
  }

  EXPECT_EQ(s["keybd_conv"], json::parse(R"json([
      ["at","@"],["hash","#"],["dollar","$"],["percent","%"],["ampersand","&"],["dash","-"],["plus","+"],
      ["parentheses_open","("],["parentheses_closed",")"],["underscore","_"],["asterisk","*"],
      ["apostrophe","'"],["colon",":"],["semicolon",";"],["exclamation","!"],["question","?"],
      ["comma",","],["period","."],["forwd_slash","/"],["space"," "],["dotcom",".com"]])json"));
}

TEST(GrownupTables, ShopLinksComeFromTheSettingsAndBannersKeepOurTitlesWhenItNamesNone) {
  Settings settings;
  for (int i = 0; i < 12; ++i) settings.books.push_back("https://example.org/book" + std::to_string(i));
  // The four banners cover each mix of title and link: both, link only, title only, neither.
  settings.banners = {{"Picnic Tales", "https://example.org/picnic"},
                      {"", "https://example.org/farm"},
                      {"Sea Songs", ""},
                      {"", ""}};
  UiHarness h(HarnessOptions().withSettings(settings));
  const json s = h.state();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(s["buybooks"][i], "https://example.org/book" + std::to_string(i));
  // An empty title falls back to the built-in one at the same position, while an empty link stays
  // empty. The fifth entry repeats the first as it stands after the settings are applied, so it
  // reads "Picnic Tales" and not the built-in "Sunny Street Stories".
  EXPECT_EQ(s["crossSellBanner"], json::parse(R"([
      ["Picnic Tales", "https://example.org/picnic"],
      ["Little Farm Friends", "https://example.org/farm"],
      ["Sea Songs", ""],
      ["Starlight Bedtime Books", ""],
      ["Picnic Tales", "https://example.org/picnic"]])"));
}

TEST(GrownupTables, WithoutASettingsFileNoShopLinkIsSet) {
  UiHarness h;
  const json s = h.state();
  for (const json& link : s["buybooks"]) EXPECT_EQ(link, "");
  // With no settings the built-in titles stand, all without links, and the fifth entry still
  // repeats the first.
  EXPECT_EQ(s["crossSellBanner"], json::parse(R"([
      ["Sunny Street Stories", ""], ["Little Farm Friends", ""], ["Splash Bay Tales", ""],
      ["Starlight Bedtime Books", ""], ["Sunny Street Stories", ""]])"));
}

}  // namespace
}  // namespace lumora::testing
