// The grown-up area's fixed tables besides the keypad and keyboard rows (content/interface_catalogue.hpp):
// the text the keyboard's named keys type, how many books, banners and sibling apps the play-more
// page offers, and our own titles for the book sets on its banners, shown when the settings file
// names none.
#pragma once

#include <array>
#include <string_view>

namespace lumora::content {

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

inline constexpr int kBookCount = 12;       // book covers on the books-and-apps strip
inline constexpr int kSiblingAppCount = 3;  // app icons after them
inline constexpr int kBannerCount = 5;      // the fifth repeats the first, so the glide wraps

// The book sets the banners show, banner by banner (the fifth shows the first again).
inline constexpr std::array<std::string_view, 4> kBookSetTitles{"Sunny Street Stories", "Little Farm Friends",
                                                                "Splash Bay Tales", "Starlight Bedtime Books"};

}  // namespace lumora::content
