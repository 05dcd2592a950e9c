// The interface pictures and styles that the app's screens name, with the size of the rectangle
// each picture is drawn into (canvas units; the pictures are drawn at that size). The bookmaker
// draws exactly these, and the pack tests check the built pack against the same lists.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/book.hpp"

namespace bookmaker::catalogue {

struct PictureSpec {
  std::string path;  // pack path without ".png"
  int width = 0;
  int height = 0;
};

// Full-bleed pictures are stretched over the visible width (2048 + 2 x margin units): they are
// drawn at a 16:9 screen's width and hold nothing round, so the stretch never shows.
inline constexpr int kFullBleedWidth = 2732;
// The film surface and the stills behind it: the 3326 x 1536 page rectangle at half size.
inline constexpr int kFilmWidth = 1664;
inline constexpr int kFilmHeight = 768;

// Rows of the on-screen keyboard: column 0 the numbers-and-symbols layout, column 1 the letters.
inline constexpr std::array<std::array<std::string_view, 2>, 34> kKeyboardRows{{
    {"1", "q"}, {"2", "w"}, {"3", "e"}, {"4", "r"}, {"5", "t"}, {"6", "y"}, {"7", "u"}, {"8", "i"},
    {"9", "o"}, {"0", "p"}, {"at", "a"}, {"hash", "s"}, {"dollar", "d"}, {"percent", "f"},
    {"ampersand", "g"}, {"dash", "h"}, {"plus", "j"}, {"parentheses_open", "k"},
    {"parentheses_closed", "l"}, {"underscore", "shift"}, {"asterisk", "z"}, {"quote", "x"},
    {"apostrophe", "c"}, {"colon", "v"}, {"semicolon", "b"}, {"exclamation", "n"}, {"question", "m"},
    {"comma", "comma"}, {"period", "period"}, {"abc", "123"}, {"forwd_slash", "at"},
    {"space", "space"}, {"dotcom", "dotcom"}, {"bkspace", "bkspace"},
}};
inline constexpr int kSpaceBarRow = 31;
// In the lower-case layout the keys up to this row carry the "lwr_" prefix.
inline constexpr int kLastLowerCaseRow = 26;

// The keypad of the parent gate, in keypad order.
inline constexpr std::array<std::string_view, 11> kGateKeys{"1", "2", "3", "4", "5", "delete",
                                                            "6", "7", "8", "9", "0"};

inline constexpr std::array<std::string_view, 5> kOptionRows{"select_level", "bg_music", "sound_effects",
                                                             "offer_hints", "spelling"};
inline constexpr std::array<std::string_view, 5> kLevelNames{"AUTOMATIC", "LEVEL 1", "LEVEL 2", "LEVEL 3",
                                                             "LEVEL 4"};
inline constexpr std::array<std::string_view, 2> kSpellingNames{"PHONICS", "LETTER NAMES"};

// Every key picture the keyboard asks for: letters and shift with "lwr_" in the lower-case
// layout, capitals and every other key without it.
inline std::vector<PictureSpec> keyboardKeys() {
  std::vector<PictureSpec> keys;
  auto add = [&](std::string name, int row) {
    for (const auto& k : keys)
      if (k.path == name) return;
    keys.push_back({std::move(name), row == kSpaceBarRow ? 650 : 130, 130});
  };
  for (int row = 0; row < 34; ++row) {
    const std::string letters(kKeyboardRows[row][1]);
    add("UI/keyboard/key_" + std::string(row <= kLastLowerCaseRow ? "lwr_" : "") + letters, row);
    add("UI/keyboard/key_" + letters, row);
    add("UI/keyboard/key_" + std::string(kKeyboardRows[row][0]), row);
  }
  keys.push_back({"UI/keyboard/key_space_roll", 650, 130});
  return keys;
}

// Every picture the screens draw outside the scene pages.
inline std::vector<PictureSpec> interfacePictures() {
  std::vector<PictureSpec> p = {
      // home screen and the stills behind the home films
      {"UI/home/logo", 310, 243},
      {"UI/home/Lumora", 1016, 365},
      {"UI/home/help", 148, 148},
      {"UI/home/help-selected", 148, 148},
      {"UI/home/settings", 148, 148},
      {"UI/home/settings-selected", 148, 148},
      {"UI/home/more-" + std::string(lumora::content::kPlayMoreCharacter), 258, 287},
      {"UI/home/homeReverse", kFilmWidth, kFilmHeight},
      {"UI/home/homePlay", kFilmWidth, kFilmHeight},
      {"UI/about/privacy_policy_text", 403, 55},
      // shared pieces
      {"UI/common/mask", 512, 384},
      {"UI/common/progress-bar-blank", 246, 48},
      {"UI/common/progress-bar-outline", 246, 48},
      {"UI/common/yellow_one", 55, 32},
      {"UI/common/yellow_two", 55, 32},
      {"UI/common/yellow_four", 55, 32},
      // level end
      {"UI/roadblock/roadblock_end/LiteScreenBG", 1434, 1219},
      {"UI/roadblock/roadblock_template", 1348, 1336},
      // spelling activity
      {"UI/whiteBox", kFullBleedWidth, 1536},
      {"UI/scenes/letter_well", 250, 250},
      // scene menu and level picker
      {"UI/menu/menu-bg", kFullBleedWidth, 396},
      {"UI/menu/tab", 218, 199},
      {"UI/menu/scene-selected", 414, 310},
      {"UI/menu/scene-active-selection", 437, 333},
      {"UI/gameselect/popup-bg", 1315, 1023},
      {"UI/gameselect/level-hover", 498, 378},
      {"UI/gameselect/checkmark", 119, 91},
      // options
      {"UI/options/bg", kFullBleedWidth, 1536},
      {"UI/options/settings", 305, 73},
      {"UI/options/dog", 518, 377},
      {"UI/options/pig", 537, 413},
      {"UI/options/flower01", 169, 149},
      {"UI/options/flower02", 163, 128},
      {"UI/options/on", 199, 74},
      {"UI/options/off", 199, 74},
      {"UI/options/reset_bg", 1313, 702},
      // parent gate
      {"UI/parentgate/box", 1641, 1278},
      {"UI/parentgate/hover", 180, 180},
      // about screen, newsletter popup, play-more close button
      {"UI/about/about_bg", kFullBleedWidth, 2638},
      {"UI/about/about_text", 2048, 2638},
      {"UI/about/PRIVO SEAL", 358, 183},
      {"UI/about/popup", 2048, 1536},
      {"UI/keyboard/key_bgd", 2045, 576},
      {"UI/keyboard/key_close_btn", 100, 106},
      {"UI/CrossSell/close_button", 118, 111},
  };
  for (int level = 1; level <= 4; ++level) p.push_back({"UI/gameselect/level" + std::to_string(level), 498, 378});
  for (auto row : kOptionRows) p.push_back({"UI/options/" + std::string(row), 1193, 122});
  // The app spells this folder "UI/Options/"; look-up ignores case, so it is the same folder.
  for (auto name : kLevelNames) p.push_back({"UI/options/" + std::string(name), 391, 71});
  for (auto name : kSpellingNames) p.push_back({"UI/options/" + std::string(name), 391, 71});
  for (auto key : kGateKeys) p.push_back({"UI/parentgate/" + std::string(key), 180, 180});
  for (auto& key : keyboardKeys()) p.push_back(key);
  return p;
}

// Styles the screens draw with, besides the default "button", "label" and "box".
inline constexpr auto kStyleNames = std::to_array<std::string_view>({
    "playBTN", "playmore", "testBTN",                                                   // home
    "objectHolder_text", "objectHolder_scene", "tab", "homeBTN", "levelBTN",            // scene page
    "leftArrow", "rightArrow", "roadblockBuyBTN", "roadblockReplayBTN", "roadblockPlaymoreBTN",
    "replay", "more", "playnext",                                                       // level end
    "objectHolder", "grey_box", "objectHolder_box_blue", "leftArrowGrey",               // spelling
    "emptyBTN",                                                                         // menus
    "done", "left", "right", "reset", "ok", "close",                                    // options
    "parentgate_question", "parentgate_answer", "parentgate_keys",                      // gate
    "facebook", "instagram", "pinter", "twitter", "mail", "websitelink", "sendfeedback",  // about
    "writeareview", "findbooks", "moreapps", "signup", "findbooks-title", "findbooks-title2",
    "button", "label", "box"});

}  // namespace bookmaker::catalogue
