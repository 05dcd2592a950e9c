// The grown-up area's fixed tables: the parent gate's keypad, the on-screen keyboard's rows and
// the text its named keys type, and our own titles for the book sets on the play-more banners
// when the settings file names none.
#pragma once

#include <array>
#include <string_view>

namespace lumora::content {

// The parent gate's keypad in keypad order: each key's name (also its picture's last part and the
// digit it types) and the number word the gate's question uses for it; the sixth key deletes.
struct GateKey {
  std::string_view name;
  std::string_view word;
};
inline constexpr std::array<GateKey, 11> kGateKeys{{{"1", "One"},
                                                    {"2", "Two"},
                                                    {"3", "Three"},
                                                    {"4", "Four"},
                                                    {"5", "Five"},
                                                    {"delete", " "},
                                                    {"6", "Six"},
                                                    {"7", "Seven"},
                                                    {"8", "Eight"},
                                                    {"9", "Nine"},
                                                    {"0", "Zero"}}};

// Rows of the on-screen keyboard in drawing order: column 0 the numbers-and-symbols layout,
// column 1 the letters.
inline constexpr std::array<std::array<std::string_view, 2>, 34> kKeyboardRows{{
    {"1", "q"}, {"2", "w"}, {"3", "e"}, {"4", "r"}, {"5", "t"}, {"6", "y"}, {"7", "u"}, {"8", "i"},
    {"9", "o"}, {"0", "p"}, {"at", "a"}, {"hash", "s"}, {"dollar", "d"}, {"percent", "f"},
    {"ampersand", "g"}, {"dash", "h"}, {"plus", "j"}, {"parentheses_open", "k"},
    {"parentheses_closed", "l"}, {"underscore", "shift"}, {"asterisk", "z"}, {"quote", "x"},
    {"apostrophe", "c"}, {"colon", "v"}, {"semicolon", "b"}, {"exclamation", "n"}, {"question", "m"},
    {"comma", "comma"}, {"period", "period"}, {"abc", "123"}, {"forwd_slash", "at"},
    {"space", "space"}, {"dotcom", "dotcom"}, {"bkspace", "bkspace"},
}};

// What each named key of the on-screen keyboard appends to the address, by key name.
struct TypedKey {
  std::string_view name;
  std::string_view types;
};
inline constexpr std::array<TypedKey, 21> kKeyboardTypes{{
    {"at", "@"},         {"hash", "#"},       {"dollar", "$"},      {"percent", "%"},
    {"ampersand", "&"},  {"dash", "-"},       {"plus", "+"},        {"parentheses_open", "("},
    {"parentheses_closed", ")"}, {"underscore", "_"}, {"asterisk", "*"},
    {"apostrophe", "'"}, {"colon", ":"},      {"semicolon", ";"},   {"exclamation", "!"},
    {"question", "?"},   {"comma", ","},      {"period", "."},      {"forwd_slash", "/"},
    {"space", " "},      {"dotcom", ".com"},
}};

// The book sets the play-more banners show, banner by banner; the fifth banner repeats the first
// so that the glide can wrap round.
inline constexpr std::array<std::string_view, 4> kBookSetTitles{"Sunny Street Stories", "Little Farm Friends",
                                                                "Splash Bay Tales", "Starlight Bedtime Books"};
inline constexpr int kBannerCount = 5;
inline constexpr int kBookCount = 12;
inline constexpr int kSiblingAppCount = 3;

}  // namespace lumora::content
