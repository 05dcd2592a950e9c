// The interface's contract between the screens and the content pack: every picture a screen draws
// outside the scene pages, with the size of the rectangle it is drawn into (canvas units; each
// picture is made at that size), every style a screen names, and the key tables of the keyboard
// and the parent gate. Grouped per screen; each group ends with the list of its pictures and
// styles. The screens look their pictures and styles up here, the bookmaker draws exactly these
// pictures and writes exactly these styles into skin.json, and the pack tests check the built pack
// against the same lists.
//
//   platform.resources.texture(content::home::kLogo.path)
//   g.button(rect, "", skin.style(content::home::kPlayStyle))
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::content {

// A picture with a fixed path. The path is a plain C string, so it passes wherever a path is taken.
struct InterfacePicture {
  const char* path;  // pack path without ".png"
  int width;
  int height;
};

// A picture whose path is put together (a keypad key, a level name, a keyboard key).
struct PictureSpec {
  std::string path;
  int width = 0;
  int height = 0;
};

// Full-bleed pictures are stretched over the visible width (2048 + 2 x margin units): they are drawn
// at a 16:9 screen's width and hold nothing round, so the stretch never shows.
inline constexpr int kFullBleedWidth = 2732;
// A full-bleed picture that changes only from top to bottom (gradients and horizontal bands) is
// made this narrow: stretched, it shows the same, and it costs a sliver of the memory and decoding
// time (the about page's background would be 29 MB decoded at the full width).
inline constexpr int kVerticalOnlyWidth = 8;
// The page rectangle that the scene pages, the stills and the films fill: the canvas with 820 units
// at either side, x -820 to 2868 and the full height, so that every screen from 4:3 to 2.4:1
// (beyond 21:9) sees drawing from edge to edge.
inline constexpr int kPageLeft = -820;
inline constexpr int kPageWidth = 3688;
inline constexpr int kPageHeight = 1536;
// The film surface and the stills behind it: the page rectangle at half size.
inline constexpr int kFilmWidth = kPageWidth / 2;
inline constexpr int kFilmHeight = 768;

// ---- shared by several screens ----------------------------------------------------------------
namespace shared {
inline constexpr InterfacePicture kMask{"UI/common/mask", 512, 384};  // dims what lies beneath
inline constexpr std::array kPictures{kMask};

// The style sheet's default styles.
inline constexpr const char* kButtonStyle = "button";  // plain buttons: draws nothing
inline constexpr const char* kLabelStyle = "label";
inline constexpr const char* kBoxStyle = "box";
inline constexpr const char* kDoneStyle = "done";    // the done buttons of the options and about screens
inline constexpr const char* kCloseStyle = "close";  // reset popup, parent gate, newsletter popup
inline constexpr std::array kStyles{kButtonStyle, kLabelStyle, kBoxStyle, kDoneStyle, kCloseStyle};
}  // namespace shared

// ---- home screen --------------------------------------------------------------------------------
namespace home {
inline constexpr InterfacePicture kLogo{"UI/home/logo", 310, 243};
inline constexpr InterfacePicture kTitle{"UI/home/Lumora", 1016, 365};
inline constexpr InterfacePicture kHelp{"UI/home/help", 148, 148};
inline constexpr InterfacePicture kHelpSelected{"UI/home/help-selected", 148, 148};
inline constexpr InterfacePicture kSettings{"UI/home/settings", 148, 148};
inline constexpr InterfacePicture kSettingsSelected{"UI/home/settings-selected", 148, 148};
inline constexpr InterfacePicture kPrivacyLink{"UI/about/privacy_policy_text", 403, 55};
// The stills behind the home films: the first frame of the intro film (the play-more film ends on
// it too) and the intro film's last frame.
inline constexpr InterfacePicture kReverseStill{"UI/home/homeReverse", kFilmWidth, kFilmHeight};
inline constexpr InterfacePicture kPlayStill{"UI/home/homePlay", kFilmWidth, kFilmHeight};
inline constexpr std::array kPictures{kLogo,          kTitle,       kHelp,         kHelpSelected, kSettings,
                                      kSettingsSelected, kPrivacyLink, kReverseStill, kPlayStill};
// The play-more button's picture: "UI/home/more-" + the book character it shows.
PictureSpec playMorePicture();

inline constexpr const char* kPlayStyle = "playBTN";
inline constexpr const char* kPlayMoreStyle = "playmore";
inline constexpr const char* kPrivacyStyle = "testBTN";
inline constexpr std::array kStyles{kPlayStyle, kPlayMoreStyle, kPrivacyStyle};
}  // namespace home

// ---- scene page: sentence, objects, top buttons, arrows ------------------------------------------
namespace scenePage {
inline constexpr const char* kSentenceWordStyle = "objectHolder_text";
inline constexpr const char* kSceneObjectStyle = "objectHolder_scene";
inline constexpr const char* kMenuTabStyle = "tab";
inline constexpr const char* kHomeButtonStyle = "homeBTN";
inline constexpr const char* kLevelButtonStyle = "levelBTN";
inline constexpr const char* kReplayArrowStyle = "leftArrow";
inline constexpr const char* kNextArrowStyle = "rightArrow";
inline constexpr std::array kStyles{kSentenceWordStyle, kSceneObjectStyle, kMenuTabStyle,   kHomeButtonStyle,
                                    kLevelButtonStyle,  kReplayArrowStyle, kNextArrowStyle};
}  // namespace scenePage

// ---- level end: the overlay after the whole book, the screen after a level -----------------------
namespace levelEnd {
inline constexpr InterfacePicture kBookDonePanel{"UI/roadblock/roadblock_end/LiteScreenBG", 1434, 1219};
inline constexpr InterfacePicture kLevelDonePanel{"UI/roadblock/roadblock_template", 1348, 1336};
inline constexpr std::array kPictures{kBookDonePanel, kLevelDonePanel};

inline constexpr const char* kOverlayBuyStyle = "roadblockBuyBTN";
inline constexpr const char* kOverlayReplayStyle = "roadblockReplayBTN";
inline constexpr const char* kOverlayPlayMoreStyle = "roadblockPlaymoreBTN";
inline constexpr const char* kReplayStyle = "replay";
inline constexpr const char* kMoreStyle = "more";
inline constexpr const char* kPlayNextStyle = "playnext";
inline constexpr std::array kStyles{kOverlayBuyStyle, kOverlayReplayStyle, kOverlayPlayMoreStyle,
                                    kReplayStyle,     kMoreStyle,          kPlayNextStyle};
}  // namespace levelEnd

// ---- spelling activity ----------------------------------------------------------------------------
namespace spelling {
inline constexpr InterfacePicture kBackdrop{"UI/whiteBox", kVerticalOnlyWidth, 1536};
inline constexpr InterfacePicture kLetterWell{"UI/scenes/letter_well", 250, 250};
inline constexpr std::array kPictures{kBackdrop, kLetterWell};

inline constexpr const char* kPictureStyle = "objectHolder";   // the picture or text strip
inline constexpr const char* kWellStyle = "grey_box";          // 250 x 250; the drop test assumes it
inline constexpr const char* kTileStyle = "objectHolder_box_blue";
inline constexpr const char* kBackStyle = "leftArrowGrey";
inline constexpr std::array kStyles{kPictureStyle, kWellStyle, kTileStyle, kBackStyle};
}  // namespace spelling

// ---- scene menu ---------------------------------------------------------------------------------
namespace sceneMenu {
inline constexpr InterfacePicture kBar{"UI/menu/menu-bg", kFullBleedWidth, 396};
inline constexpr InterfacePicture kTab{"UI/menu/tab", 218, 199};
inline constexpr InterfacePicture kSceneSelected{"UI/menu/scene-selected", 414, 310};
inline constexpr InterfacePicture kActiveFrame{"UI/menu/scene-active-selection", 437, 333};
inline constexpr InterfacePicture kProgressBlank{"UI/common/progress-bar-blank", 246, 48};
inline constexpr InterfacePicture kProgressOutline{"UI/common/progress-bar-outline", 246, 48};
// The per-level marks on the progress bar: the first, the two middle ones (one picture), the last.
inline constexpr InterfacePicture kMarkOne{"UI/common/yellow_one", 55, 32};
inline constexpr InterfacePicture kMarkTwo{"UI/common/yellow_two", 55, 32};
inline constexpr InterfacePicture kMarkFour{"UI/common/yellow_four", 55, 32};
inline constexpr std::array kPictures{kBar,           kTab,      kSceneSelected, kActiveFrame, kProgressBlank,
                                      kProgressOutline, kMarkOne, kMarkTwo,       kMarkFour};

// Scene n's thumbnail (0..11), the 4:3 part of its colour page: "UI/menu/scene1" to
// "UI/menu/scene12". The bookmaker draws it with the scene's still, from the same painting.
const PictureSpec& thumbnailPicture(int scene);  // 414 x 310

inline constexpr const char* kThumbnailStyle = "emptyBTN";  // the tap area over each thumbnail
inline constexpr std::array kStyles{kThumbnailStyle};
}  // namespace sceneMenu

// ---- level picker ---------------------------------------------------------------------------------
namespace levelPicker {
inline constexpr InterfacePicture kPopup{"UI/gameselect/popup-bg", 1315, 1023};
inline constexpr InterfacePicture kLevelHover{"UI/gameselect/level-hover", 498, 378};
inline constexpr InterfacePicture kCheckmark{"UI/gameselect/checkmark", 119, 91};
inline constexpr std::array kPictures{kPopup, kLevelHover, kCheckmark};
// "UI/gameselect/level" + level, for levels 1 to 4.
PictureSpec levelPicture(int level);
}  // namespace levelPicker

// ---- options screen and its reset popup --------------------------------------------------------
namespace options {
inline constexpr InterfacePicture kBackground{"UI/options/bg", kFullBleedWidth, 1536};
inline constexpr InterfacePicture kTitle{"UI/options/settings", 305, 73};
inline constexpr InterfacePicture kDog{"UI/options/dog", 518, 377};
inline constexpr InterfacePicture kPig{"UI/options/pig", 537, 413};
inline constexpr InterfacePicture kFlower1{"UI/options/flower01", 169, 149};
inline constexpr InterfacePicture kFlower2{"UI/options/flower02", 163, 128};
inline constexpr InterfacePicture kOn{"UI/options/on", 199, 74};
inline constexpr InterfacePicture kOff{"UI/options/off", 199, 74};
inline constexpr InterfacePicture kResetPanel{"UI/options/reset_bg", 1313, 702};
inline constexpr std::array kPictures{kBackground, kTitle, kDog, kPig, kFlower1, kFlower2, kOn, kOff, kResetPanel};

// The five rows, top to bottom, each "UI/options/" + name.
inline constexpr std::array<std::string_view, 5> kRows{"select_level", "bg_music", "sound_effects", "offer_hints",
                                                       "spelling"};
// The start level's choices (Dtext 0 to 4) and the spelling sounds' (spellingOptions 1 and 2), each
// "UI/options/" + name (the options screen has always spelt this folder "UI/Options/"; look-up
// ignores case, so both spellings find the pictures).
inline constexpr std::array<std::string_view, 5> kLevelNames{"AUTOMATIC", "LEVEL 1", "LEVEL 2", "LEVEL 3", "LEVEL 4"};
inline constexpr std::array<std::string_view, 2> kSpellingNames{"PHONICS", "LETTER NAMES"};
PictureSpec rowPicture(std::string_view row);        // 1193 x 122
PictureSpec choicePicture(std::string_view choice);  // 391 x 71, a level or spelling name

inline constexpr const char* kStepStyle = "emptyBTN";  // the wide tap areas around the arrows
inline constexpr const char* kLeftStyle = "left";
inline constexpr const char* kRightStyle = "right";
inline constexpr const char* kResetStyle = "reset";
inline constexpr const char* kConfirmResetStyle = "ok";
inline constexpr std::array kStyles{kStepStyle, kLeftStyle, kRightStyle, kResetStyle, kConfirmResetStyle};
}  // namespace options

// ---- parent gate ---------------------------------------------------------------------------------
namespace parentGate {
inline constexpr InterfacePicture kBox{"UI/parentgate/box", 1641, 1278};
inline constexpr InterfacePicture kKeyHover{"UI/parentgate/hover", 180, 180};  // the keyboard's too
inline constexpr std::array kPictures{kBox, kKeyHover};

// The keypad in keypad order: each key's name ("UI/parentgate/" + name is its picture) and the
// number word the question uses for it; the sixth key deletes.
struct Key {
  std::string_view name;
  std::string_view word;
};
inline constexpr std::array<Key, 11> kKeys{{{"1", "One"},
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
PictureSpec keyPicture(std::string_view key);  // 180 x 180

inline constexpr const char* kQuestionStyle = "parentgate_question";
inline constexpr const char* kAnswerStyle = "parentgate_answer";
inline constexpr const char* kKeyStyle = "parentgate_keys";  // the keyboard's keys too
inline constexpr std::array kStyles{kQuestionStyle, kAnswerStyle, kKeyStyle};
}  // namespace parentGate

// ---- about screen ---------------------------------------------------------------------------------
namespace about {
inline constexpr InterfacePicture kBackground{"UI/about/about_bg", kVerticalOnlyWidth, 2638};
inline constexpr InterfacePicture kText{"UI/about/about_text", 2048, 2638};
inline constexpr InterfacePicture kSeal{"UI/about/PRIVO SEAL", 358, 183};
inline constexpr std::array kPictures{kBackground, kText, kSeal};

inline constexpr const char* kFacebookStyle = "facebook";
inline constexpr const char* kInstagramStyle = "instagram";
inline constexpr const char* kPinterestStyle = "pinter";
inline constexpr const char* kTwitterStyle = "twitter";
inline constexpr const char* kMailStyle = "mail";
inline constexpr const char* kWebsiteStyle = "websitelink";
inline constexpr const char* kFeedbackStyle = "sendfeedback";
inline constexpr const char* kReviewStyle = "writeareview";
inline constexpr const char* kFindBooksStyle = "findbooks";
inline constexpr const char* kMoreAppsStyle = "moreapps";
inline constexpr const char* kSignUpStyle = "signup";
inline constexpr std::array kStyles{kFacebookStyle, kInstagramStyle, kPinterestStyle, kTwitterStyle,
                                    kMailStyle,     kWebsiteStyle,   kFeedbackStyle,  kReviewStyle,
                                    kFindBooksStyle, kMoreAppsStyle, kSignUpStyle};
}  // namespace about

// ---- on-screen keyboard ---------------------------------------------------------------------------
namespace keyboard {
inline constexpr InterfacePicture kBackground{"UI/keyboard/key_bgd", 2045, 576};
inline constexpr InterfacePicture kClose{"UI/keyboard/key_close_btn", 100, 106};
inline constexpr std::array kPictures{kBackground, kClose};

// Rows of the keyboard in drawing order: column 0 the numbers-and-symbols layout, column 1 the letters.
inline constexpr std::array<std::array<std::string_view, 2>, 34> kRows{{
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
inline constexpr int kKeySize = 130;        // every key is square but the space bar
inline constexpr int kSpaceBarWidth = 650;
// A key's picture: kKeyPrefix + ("lwr_" or "") + name; the space bar's pressed form adds "_roll".
inline constexpr const char* kKeyPrefix = "UI/keyboard/key_";
// Every key picture of the three layouts, each once, the pressed space bar included.
std::vector<PictureSpec> keyPictures();
}  // namespace keyboard

// ---- newsletter result popup -------------------------------------------------------------------
namespace newsletter {
inline constexpr InterfacePicture kPopup{"UI/about/popup", 2048, 1536};
inline constexpr std::array kPictures{kPopup};

inline constexpr const char* kHeadingStyle = "findbooks-title2";
inline constexpr const char* kMessageStyle = "findbooks-title";
inline constexpr std::array kStyles{kHeadingStyle, kMessageStyle};
}  // namespace newsletter

// ---- play-more page (its strips come with the scene setup) ---------------------------------------
namespace playMore {
inline constexpr InterfacePicture kClose{"UI/CrossSell/close_button", 118, 111};
inline constexpr std::array kPictures{kClose};
}  // namespace playMore

// ---- children: the chooser on Play, the grown-up's list behind the gate --------------------------
namespace children {
inline constexpr int kMostChildren = 30;
inline constexpr std::size_t kLongestName = 16;  // characters a grown-up may type

// The animal avatars in the order the picker shows them; a child without a valid one in
// children.json gets one by its id.
inline constexpr std::array<std::string_view, 18> kAvatars{
    "fox", "cat",  "dog", "rabbit", "bear",  "panda",  "koala", "tiger",    "lion",
    "cow", "pig",  "frog", "monkey", "mouse", "owl", "penguin", "hedgehog", "raccoon"};
bool isAvatar(std::string_view name);
// "UI/children/avatar-" + name: the animal on a clear ground. A name that is not one of the avatars
// gives the prefix alone, a picture the pack does not have.
const PictureSpec& avatarPicture(std::string_view name);

// The colour of the disc behind a child's avatar: its name in children.json and its shade.
struct ChildColour {
  std::string_view name;
  float r, g, b;
};
inline constexpr std::array<ChildColour, 8> kColours{{{"sun", 1.0f, 0.82f, 0.4f},
                                                     {"coral", 1.0f, 0.54f, 0.44f},
                                                     {"mint", 0.56f, 0.85f, 0.66f},
                                                     {"sky", 0.56f, 0.8f, 0.95f},
                                                     {"lilac", 0.74f, 0.66f, 0.93f},
                                                     {"rose", 0.97f, 0.65f, 0.75f},
                                                     {"honey", 0.96f, 0.66f, 0.23f},
                                                     {"leaf", 0.36f, 0.73f, 0.48f}}};
const ChildColour* findColour(std::string_view name);

inline constexpr int kAvatarSize = 320;
inline constexpr InterfacePicture kDisc{"UI/children/disc", kAvatarSize, kAvatarSize};  // white: tinted by the child's colour
inline constexpr InterfacePicture kFrame{"UI/children/frame", 380, 380};        // around the last child to play
inline constexpr InterfacePicture kAddTile{"UI/children/add", kAvatarSize, kAvatarSize};
inline constexpr InterfacePicture kChooserBackground{"UI/children/chooser_bg", kFullBleedWidth, 1536};
inline constexpr InterfacePicture kChooserTitle{"UI/children/chooser_title", 1100, 150};  // "Who is reading?"
inline constexpr InterfacePicture kListBackground{"UI/children/list_bg", kFullBleedWidth, 1536};
inline constexpr InterfacePicture kListTitle{"UI/children/list_title", 900, 110};         // "Children"
inline constexpr InterfacePicture kPanel{"UI/children/panel", 1400, 1050};                // the popups' card
inline constexpr std::array kPictures{kDisc, kFrame, kAddTile, kChooserBackground, kChooserTitle,
                                      kListBackground, kListTitle, kPanel};

inline constexpr const char* kOpenListStyle = "childrenBTN";     // options screen: "Children"
inline constexpr const char* kOpenProgressStyle = "progressBTN"; // options screen: "Progress"
inline constexpr const char* kRenameStyle = "childRename";
inline constexpr const char* kAvatarStyle = "childAvatar";       // change the picture
inline constexpr const char* kResetStyle = "childReset";
inline constexpr const char* kRemoveStyle = "childRemove";
inline constexpr const char* kConfirmResetStyle = "childResetYes";
inline constexpr const char* kConfirmRemoveStyle = "childRemoveYes";
inline constexpr const char* kNameDoneStyle = "childNameDone";   // the name typed: add or rename
inline constexpr const char* kNameStyle = "childName";           // a label: a child's name under the avatar
inline constexpr const char* kMessageStyle = "childMessage";     // a label: popup questions and the list's notes
inline constexpr std::array kStyles{kOpenListStyle, kOpenProgressStyle, kRenameStyle,        kAvatarStyle,
                                    kResetStyle,    kRemoveStyle,       kConfirmResetStyle,  kConfirmRemoveStyle,
                                    kNameDoneStyle, kNameStyle,         kMessageStyle};
}  // namespace children
// ---- the grown-up's progress view (its background is the options screen's) ---------------------
namespace progressView {
inline constexpr const char* kTitleStyle = "progressTitle";    // the screen's title and the child's name
inline constexpr const char* kHeadingStyle = "progressHeading";  // the heading of each figure
inline constexpr const char* kTextStyle = "progressText";      // the figures' lines
inline constexpr const char* kSmallStyle = "progressSmall";    // scene numbers, chart labels, the note
inline constexpr const char* kButtonStyle = "progressButton";  // "Save report": a panel with its caption
inline constexpr std::array kStyles{kTitleStyle, kHeadingStyle, kTextStyle, kSmallStyle, kButtonStyle};
}  // namespace progressView

// Every picture the screens draw outside the scene pages, each once.
std::vector<PictureSpec> interfacePictures();
// Every style the screens name, each once: exactly the styles of skin.json.
std::vector<std::string_view> interfaceStyles();

}  // namespace lumora::content
