// The grown-up area's state: settings, parent gate, about and play-more pages, keyboard,
// newsletter, analytics and review. Its registry rows are in describe_grownup.cpp.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.hpp"

namespace lumora {

// The parent gate's purposes beyond those of the links and the about screen (1 to 5), each opened
// from the options screen for what only a grown-up may do: the reset's confirmation, the list of
// children, the progress view. They run to the last one.
inline constexpr int kResetGate = 6;
inline constexpr int kChildrenGate = 7;
inline constexpr int kProgressGate = 8;
inline constexpr int kLastGate = kProgressGate;

struct GrownupState {
  // The grown-up area's tables (content/grownup_tables.hpp), and the shop links of the settings file
  std::array<std::array<std::string, 2>, 11> parentgate_key_array;  // gate keypad: key name, number word
  std::array<std::array<std::string, 2>, 34> keybd_row1;            // keyboard: numbers layout, letters layout
  std::array<std::array<std::string, 2>, 21> keybd_conv;            // named key -> the text it types
  std::array<std::string, 12> buybooks;                             // shop link of each book set, "" for none
  std::array<std::array<std::string, 2>, 5> crossSellBanner;        // banner title and shop link; row 4 repeats row 0

  int Dtext = 0;                           // start level: 0 automatic, or 1..4
  bool bgMusiconoff = true;                // music on
  bool soundeffectsonoff = true;           // page turn and effects on
  bool onoff = true;                       // idle hints on
  int spellingOptions = 1;                 // 1 phonics sounds, otherwise letter names
  bool resetPopup = false;                 // reset confirmation of the options screen
  int parentgate_no = 0;                   // 0 no gate, 1..6 the gate's purpose
  std::string parentgate_questionlabel;    // the gate's question as shown
  std::string parentgate_answerlabel;      // digits typed so far, blank-separated: at most "1 2 3 4"
  int random_badge1 = 0, random_badge2 = 0, random_badge3 = 0, random_badge4 = 0;  // keypad rows of the asked digits
  int pgate_ans_1 = 0, pgate_ans_2 = 0, pgate_ans_3 = 0, pgate_ans_4 = 0;          // keypad rows typed
  bool waitSate_enabled = false;           // an answer is judged or the box shakes: keys do nothing
  bool bShake = false;                     // the box shakes after a wrong answer
  int shakeAmount = 50;                    // largest sideways shake, canvas units
  float shake_startTimer = 0;              // when the shake began
  float shake_elapsedTimer = 0;            // age of the shake
  float shakeOffset = 0;                   // the box's sideways offset now, canvas units
  int findbookNo = 0;                      // book (0..11) or banner (0..4) chosen before the gate opened
  int bookNo = 0;                          // sibling app (1..3) chosen before the gate opened
  bool playmore = false;                   // the play-more page is up
  bool bannerSlide = false;                // the banner strip glides
  Vec2 AboutscrollPosition;                // about screen scroll
  Vec2 bannerSlidePos;                     // x: the banner bar value of this frame's glide
  float bannerstartTime = 0;               // when the glide began
  Vec2 bannerstartMarker, bannerendMarker; // x: bar values at the glide's start and end
  float bannerjourneyLength = 0;           // between the markers: 0.25 once the banner has moved
  RoutineHandle bannerTimer = 0;           // the repeating changeBanner, for resetBannerPos to cancel
  bool keyboard_enable = false;            // the on-screen keyboard is open
  std::string keybdtype = "lwr";           // keyboard layout: "lwr", "upper" or "num"
  int key_index = 1;                       // keybd_row1 column in use: 1 letters, 0 numbers and symbols
  std::string caps = "lwr_";               // key picture prefix of the layout's letter keys: "lwr_" in "lwr"
  std::string go_email = "email address";  // the address typed so far; the placeholder until then
  bool popupEnable = false;                // the newsletter result popup
  int emailsubState = 0;                   // popup text: 0 waiting for the server, 1 subscribed, 2 error
  std::shared_ptr<ReviewManager> _reviewManager;  // created anew for each review request
  std::optional<ReviewInfo> _playReviewInfo;      // held from a successful request until launched
  int newestSignup = 0;                // sign-ups started; only the newest one drives the popup
};

}  // namespace lumora
