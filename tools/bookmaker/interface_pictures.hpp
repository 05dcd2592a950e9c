// The interface pictures as drawing jobs: each art module lists the pictures it draws (pack path,
// size, drawing); addInterfacePictures checks the list against the catalogue the app names and
// turns every piece into a job.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/grownup_tables.hpp"
#include "content/interface_catalogue.hpp"
#include "interface_art.hpp"

namespace bookmaker {

// The interface catalogue: the pictures and styles the app's screens name.
namespace content = lumora::content;

// Points the drawing kit at the pack's fonts and declares its drawings; done before any job is added.
void configureInterfaceArt(const Pack& pack);

using Drawing = std::function<void(art::Picture&)>;
struct ArtPiece {
  std::string path;  // pack path without ".png"
  int width = 0;
  int height = 0;
  Drawing draw;
};
using ArtList = std::vector<ArtPiece>;

// A picture of the interface catalogue, drawn at the size the catalogue gives it.
inline ArtPiece catalogueArt(const content::InterfacePicture& picture, Drawing draw) {
  return {picture.path, picture.width, picture.height, std::move(draw)};
}
inline ArtPiece catalogueArt(content::PictureSpec picture, Drawing draw) {
  return {std::move(picture.path), picture.width, picture.height, std::move(draw)};
}

void addHomeArt(ArtList& list);      // home screen, stills, privacy link
void addScreenArt(ArtList& list);    // scene screen pieces, menus, level end, spelling backdrop
void addGrownUpArt(ArtList& list);   // options and parent gate
void addAboutArt(ArtList& list);     // about page, newsletter popup, keyboard
void addButtonArt(ArtList& list);    // backgrounds of the styles
void addCrossSellArt(ArtList& list); // play-more page strips
void addChildrenArt(ArtList& list);  // avatars, the chooser and the grown-up's list of children

// The scene screen's menu tab (style "tab"), drawn like the open menu's hanging tab.
void drawSceneTab(art::Picture& picture, bool pressed);

// Button backgrounds of the style sheet: "UI/buttons/" + style, and + "-pressed" for the
// pressed state (the picture carries the button's words; the app draws them without caption).
struct ButtonPicture {
  std::string_view style;
  int width;
  int height;
};
inline constexpr auto kButtonPictures = std::to_array<ButtonPicture>({
    {content::home::kPlayStyle, 355, 356},
    {content::scenePage::kMenuTabStyle, 218, 199},
    {content::scenePage::kHomeButtonStyle, 140, 140},
    {content::scenePage::kLevelButtonStyle, 140, 140},
    {content::scenePage::kReplayArrowStyle, 297, 247},
    {content::scenePage::kNextArrowStyle, 297, 247},
    {content::spelling::kBackStyle, 207, 157},
    {content::spelling::kTileStyle, 250, 250},
    {content::shared::kDoneStyle, 224, 131},
    {content::options::kLeftStyle, 31, 50},
    {content::options::kRightStyle, 31, 50},
    {content::options::kResetStyle, 422, 93},
    {content::options::kConfirmResetStyle, 639, 141},
    {content::shared::kCloseStyle, 150, 150},
    {content::levelEnd::kOverlayBuyStyle, 1019, 327},
    {content::levelEnd::kOverlayReplayStyle, 639, 141},
    {content::levelEnd::kOverlayPlayMoreStyle, 639, 141},
    {content::levelEnd::kReplayStyle, 640, 143},
    {content::levelEnd::kMoreStyle, 640, 143},
    {content::levelEnd::kPlayNextStyle, 640, 143},
    {content::about::kFacebookStyle, 136, 136},
    {content::about::kInstagramStyle, 136, 136},
    {content::about::kPinterestStyle, 136, 136},
    {content::about::kTwitterStyle, 136, 136},
    {content::about::kMailStyle, 136, 136},
    {content::about::kWebsiteStyle, 459, 102},
    {content::about::kFeedbackStyle, 459, 102},
    {content::about::kReviewStyle, 459, 102},
    {content::about::kFindBooksStyle, 460, 103},
    {content::about::kMoreAppsStyle, 460, 103},
    {content::about::kSignUpStyle, 360, 90},
    {content::children::kOpenListStyle, 422, 93},
    {content::children::kOpenProgressStyle, 422, 93},
    {content::children::kRenameStyle, 620, 130},
    {content::children::kAvatarStyle, 620, 130},
    {content::children::kResetStyle, 620, 130},
    {content::children::kRemoveStyle, 620, 130},
    {content::children::kConfirmResetStyle, 620, 130},
    {content::children::kConfirmRemoveStyle, 620, 130},
    {content::children::kNameDoneStyle, 620, 130},
});
inline std::string buttonPicture(std::string_view style, bool pressed) {
  return "UI/buttons/" + std::string(style) + (pressed ? "-pressed" : "");
}
// A soft rounded press glow for the invisible buttons that sit over pictures (nine-sliced).
inline constexpr std::string_view kPressGlow = "UI/buttons/press-glow";
inline constexpr int kPressGlowSize = 96;
inline constexpr int kPressGlowBorder = 40;
// The panel of the default box style (nine-sliced).
inline constexpr std::string_view kBoxPanel = "UI/buttons/box";
inline constexpr int kBoxPanelSize = 96;
inline constexpr int kBoxPanelBorder = 36;

// The play-more page (CanvasHolder): strip pictures and their sizes in canvas units.
inline constexpr int kBannerCount = content::kBannerCount;  // the fifth repeats the first, so the glide wraps
inline constexpr int kBannerWidth = 2048;
inline constexpr int kBannerHeight = 952;
// The play-more page's background and the glow behind its banners: wider than the visible canvas
// of any screen up to 2.4:1.
inline constexpr int kPlayMoreBackdropWidth = 3700;
inline constexpr int kBookCount = content::kBookCount;
inline constexpr int kAppCount = content::kSiblingAppCount;
// Book covers and app icons on the 425-high strip, side by side: each picture is 340 wide with
// 20 clear at either side, so the items keep a 40-unit gap.
inline constexpr int kShelfItemWidth = 340;
inline constexpr int kShelfItemHeight = 380;
inline constexpr int kShelfItemMargin = 20;
inline constexpr int kTitleStripHeight = 159;  // between the banners (952) and the shelf (425)
int shelfWidth();  // the books-and-apps strip's content: every cover and icon with its gaps
inline std::string bannerPicture(int i) { return "UI/CrossSell/banner" + std::to_string(i + 1); }
inline std::string bookPicture(int i) { return "UI/CrossSell/book" + std::to_string(i + 1); }
inline std::string appPicture(int i) { return "UI/CrossSell/app" + std::to_string(i + 1); }
inline constexpr std::string_view kPlayMoreBackground = "UI/CrossSell/background";
inline constexpr std::string_view kPlayMoreTitle = "UI/CrossSell/title_strip";
inline constexpr std::string_view kBannerBackdrop = "UI/CrossSell/banner_backdrop";
inline constexpr std::string_view kShelfBackdrop = "UI/CrossSell/shelf";

// Every OpenMoji drawing the interface pictures and home films use (the credits name them from
// the package's annotations); drawing any other one is an error.
inline constexpr auto kInterfaceDrawings = std::to_array<std::string_view>({
    "1F310", "1F319", "1F332", "1F333", "1F337", "1F338", "1F33B", "1F33C", "1F389", "1F3B5", "1F3B6",
    "1F3C6", "1F3E0", "1F404", "1F407", "1F408", "1F413", "1F414", "1F415", "1F416", "1F419", "1F41D",
    "1F41F", "1F426", "1F427", "1F428", "1F42D", "1F42E", "1F42F", "1F430", "1F431", "1F435", "1F436",
    "1F437", "1F438", "1F43B", "1F43C", "1F44B", "1F466", "1F468", "1F469", "1F4A1", "1F4C8", "1F4D6",
    "1F4DA", "1F4E6", "1F4E7", "1F4F1", "1F4F7", "1F501", "1F504", "1F50A", "1F50D", "1F510", "1F521",
    "1F522", "1F524", "1F537", "1F5BC", "1F6E1", "1F981", "1F986", "1F989", "1F98A", "1F98B", "1F994",
    "1F99D", "1F9D2", "1F9E9", "1F9F8", "23ED", "2699", "2709", "270F", "2728", "2B50",
});

}  // namespace bookmaker
