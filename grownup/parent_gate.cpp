// The parent gate: a modal box over every screen that asks a four-digit number written in words and
// takes its digits on an eleven-key keypad. A right answer carries out what the gate was opened
// for (its purpose, parentgate_no 1 to kLastGate); a wrong one shakes the box and asks again.
//
// The drawing only draws and reacts to clicks; what moves with time (the shake, and keeping the
// click mask on and the banner still while the gate is open) is the gate's frame step.
#include <algorithm>
#include <cmath>

#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"
#include "grownup/gate_question.hpp"

namespace lumora {

namespace {

constexpr int kDeleteRow = 5;
constexpr int kZeroRow = 10;
constexpr std::size_t kFullAnswer = 7;  // four digits and three blanks
constexpr double kJudgeSeconds = 1;
constexpr double kClearAnswerAfter = 0.45;  // seconds into the shake
constexpr double kShakeSeconds = 0.5;
constexpr double kShakePeriod = 0.01;

constexpr Rect kBox{197, 126, 1641, 1278};
constexpr Rect kQuestion{302, 501, 1424, 129};
constexpr float kBandEnd = 40;  // the question band's rounded end, kept clear of its words
constexpr Rect kAnswer{311, 684, 1409, 126};
constexpr Rect kClose{1683, 133, 145, 138};
constexpr Color kRightAnswer{140 / 255.0f, 198 / 255.0f, 63 / 255.0f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Six keys in the upper row ending with delete, five below, indented.
Rect keyRect(int row) {
  if (row <= kDeleteRow) return {302.0f + 249.0f * static_cast<float>(row), 920, 180, 180};
  return {425.0f + 249.0f * static_cast<float>(row - 6), 1104, 180, 180};
}

}  // namespace

// The thousands digit is never 0; a draw on the delete key is drawn again over a narrower range,
// so some digits come up more often than others.
void UI::parentgate_quest() {
  grownup.parentgate_answerlabel.clear();
  const auto draw = [this](int low, int high) { return platform.random.range(low, high + 1); };
  grownup.random_badge1 = draw(0, kZeroRow - 1);
  grownup.random_badge2 = draw(0, kZeroRow);
  grownup.random_badge3 = draw(0, kZeroRow);
  grownup.random_badge4 = draw(0, kZeroRow);
  if (grownup.random_badge1 == kDeleteRow) grownup.random_badge1 = draw(6, 9);
  if (grownup.random_badge2 == kDeleteRow) grownup.random_badge2 = draw(0, 3);
  if (grownup.random_badge3 == kDeleteRow) grownup.random_badge3 = draw(6, 10);
  if (grownup.random_badge4 == kDeleteRow) grownup.random_badge4 = draw(0, 3);
  const auto word = [this](int row) { return grownup.parentgate_key_array[static_cast<std::size_t>(row)][1]; };
  grownup.parentgate_questionlabel = gateQuestionText(word(grownup.random_badge1), word(grownup.random_badge2), word(grownup.random_badge3),
                                              word(grownup.random_badge4));
}

void UI::openParentGate(int purpose) {
  grownup.parentgate_no = purpose;
  parentgate_quest();
}

void UI::openParentGateForApp(int app) {
  grownup.bookNo = app;
  openParentGate(3);
}

void UI::closeParentGate() { grownup.parentgate_no = 0; }

void UI::closeGrownupPopups() { grownup.resetPopup = grownup.popupEnable = grownup.playmore = false; }

void UI::advanceParentGate() {
  // The strips beneath stay visible but take no taps, and the banner holds still.
  shell.blockCanvasTaps(true);
  grownup.bannerSlide = false;
  if (grownup.bShake) {
    const double e = platform.clock.now() - grownup.shake_startTimer;
    grownup.shake_elapsedTimer = static_cast<float>(e);
    // A triangle wave: right and back by up to shakeAmount every 10 ms.
    const double phase = std::min(e - std::floor(e / kShakePeriod) * kShakePeriod, kShakePeriod);
    const double p = kShakePeriod / 2 - std::fabs(phase - kShakePeriod / 2);
    grownup.shakeOffset = static_cast<float>(grownup.shakeAmount * std::clamp(p / (kShakePeriod / 2), 0.0, 1.0));
    if (e > kClearAnswerAfter) grownup.parentgate_answerlabel.clear();
    if (e > kShakeSeconds) {
      parentgate_quest();
      grownup.waitSate_enabled = false;
      grownup.bShake = false;
    }
  }
  if (!grownup.bShake) grownup.shakeOffset = 0;
}

void UI::drawParentGate() {
  if (!parentGateOpen()) return;
  gui::Gui& g = platform.gui;
  g.beginModal(gui::Key(kParentGateLayer));
  const float m = shell.BGStretchRatio;
  const auto width = static_cast<float>(shell.AppWidth), height = static_cast<float>(shell.AppHeight);
  g.drawTexture({-m, 0, width + 2 * m, height}, platform.resources.texture(content::shared::kMask.path));
  // Keyed by name: the group moves while the box shakes, and its buttons must stay the same controls.
  g.beginGroup(gui::Key("parentgate"), {grownup.shakeOffset, 0, width, height});
  g.drawTexture(kBox, platform.resources.texture(content::parentGate::kBox.path));

  // The typed answer turns green while a right answer is judged.
  gui::Style question = shell.skin.style(content::parentGate::kQuestionStyle);
  gui::Style answer = shell.skin.style(content::parentGate::kAnswerStyle);
  question.normal.textColor = kWhite;
  // The longest numbers in words are drawn smaller, inside the band's rounded ends.
  question.fontSize = g.fittingFontSize(question, grownup.parentgate_questionlabel, kQuestion.width - 2 * kBandEnd);
  answer.normal.textColor = grownup.parentgate_answerlabel.size() == kFullAnswer && gateAnswerRight() ? kRightAnswer : kBlack;
  g.label(kQuestion, grownup.parentgate_questionlabel, question);
  g.label(kAnswer, grownup.parentgate_answerlabel, answer);

  if (g.button(kClose, std::string(), shell.skin.style(content::shared::kCloseStyle))) {
    shell.blockCanvasTaps(false);
    if (grownup.playmore) grownup.bannerSlide = true;
    grownup.parentgate_no = 0;
  }
  const gui::Style& keyStyle = shell.skin.style(content::parentGate::kKeyStyle);
  for (int row = 0; row < static_cast<int>(grownup.parentgate_key_array.size()); ++row) {
    const Rect key = keyRect(row);
    const std::string& name = grownup.parentgate_key_array[static_cast<std::size_t>(row)][0];
    g.drawTexture(key, platform.resources.texture(content::parentGate::keyPicture(name).path));
    if (g.button(key, std::string(), keyStyle)) pressGateKey(row);
  }
  g.endGroup();
  g.endModal();
}

// The label reads "2", "2 3", "2 3 4", "2 3 4 5" as the digits come in. Deleting does not clear
// the stored digits: each position is stored again when the label next reaches its length.
void UI::pressGateKey(int row) {
  if (grownup.waitSate_enabled) return;
  std::string& label = grownup.parentgate_answerlabel;
  const std::size_t length = label.size();
  if (row == kDeleteRow) {
    if (length == 2)
      label.clear();
    else if (length >= 1)
      label.pop_back();
  } else {
    const std::string digit = grownup.parentgate_key_array[static_cast<std::size_t>(row)][0];
    if (length <= 6) label += (length == 1 || length == 3 || length == 5 ? " " : "") + digit;
    switch (label.size()) {
      case 1: grownup.pgate_ans_1 = row; break;
      case 3: grownup.pgate_ans_2 = row; break;
      case 5: grownup.pgate_ans_3 = row; break;
      case 7: grownup.pgate_ans_4 = row; break;
      default: break;
    }
  }
  if (label.size() == kFullAnswer) platform.routines.start(parentgate_checkAnswer());
}

bool UI::gateAnswerRight() const {
  return grownup.pgate_ans_1 == grownup.random_badge1 && grownup.pgate_ans_2 == grownup.random_badge2 && grownup.pgate_ans_3 == grownup.random_badge3 &&
         grownup.pgate_ans_4 == grownup.random_badge4;
}

// The typed answer stays on screen for a second, then the gate acts or shakes. Closing the gate
// meanwhile does not stop the judgement: a right answer then finds no purpose to carry out.
Routine UI::parentgate_checkAnswer() {
  grownup.waitSate_enabled = true;
  co_await wait(kJudgeSeconds);
  if (gateAnswerRight()) {
    carryOutGatePurpose();
    grownup.waitSate_enabled = false;
    grownup.pgate_ans_1 = grownup.pgate_ans_2 = grownup.pgate_ans_3 = grownup.pgate_ans_4 = 0;
    grownup.parentgate_answerlabel.clear();
  } else {
    // The keypad stays locked until the shake is over.
    grownup.shake_startTimer = static_cast<float>(platform.clock.now());
    grownup.bShake = true;
  }
  shell.blockCanvasTaps(false);
  if (grownup.playmore) grownup.bannerSlide = true;
}

// Every purpose closes the gate first.
void UI::carryOutGatePurpose() {
  const int purpose = grownup.parentgate_no;
  if (purpose < 1 || purpose > kLastGate) return;
  grownup.parentgate_no = 0;
  switch (purpose) {
    case 1:  // a book of the books-and-apps strip
      nextPage_sound();
      pushAnalyticsEvent("FindBooks_Screen");
      pushAnalyticsEvent("Parentgate");
      openAddress(grownup.findbookNo >= 0 && grownup.findbookNo < static_cast<int>(grownup.buybooks.size())
                      ? grownup.buybooks[static_cast<std::size_t>(grownup.findbookNo)]
                      : std::string(),
                  "book " + std::to_string(grownup.findbookNo));
      break;
    case 2:  // the help button of the home screen: the about screen
      grownup.AboutscrollPosition.y = 0;
      shell.goTo(kScreenAbout);
      platform.resources.releaseUnused();
      pushAnalyticsEvent("About_Screen");
      pushAnalyticsEvent("Parentgate");
      platform.routines.start(RequestReviews());
      nextPage_sound();
      break;
    case 3:  // a sibling app of the books-and-apps strip, or the level-end overlay's buy button
      pushAnalyticsEvent("Play_More_Screen");
      pushAnalyticsEvent("Parentgate");
      if (grownup.bookNo >= 1 && grownup.bookNo <= 3) openNamedLink("siblingApp" + std::to_string(grownup.bookNo));
      pushAnalyticsEvent("Cross-Sell_Link");
      if (reading.roadBlockscreen) {
        hitHome();
      }
      nextPage_sound();
      break;
    case 4:  // a banner of the banner strip
      pushAnalyticsEvent("Parentgate");
      openAddress(grownup.findbookNo >= 0 && grownup.findbookNo < static_cast<int>(grownup.crossSellBanner.size())
                      ? grownup.crossSellBanner[static_cast<std::size_t>(grownup.findbookNo)][1]
                      : std::string(),
                  "banner " + std::to_string(grownup.findbookNo));
      pushAnalyticsEvent("Cross-Sell Banner_Link");
      nextPage_sound();
      break;
    case 5:  // the privacy link of the home screen
      openNamedLink("privacyPolicy");
      pushAnalyticsEvent("Privacy_Policy");
      nextPage_sound();
      break;
    case kResetGate:  // the reset button of the options screen: its confirmation
      pushAnalyticsEvent("Parentgate");
      if (shell.currentScreenName == kScreenOptions) grownup.resetPopup = true;
      break;
    case kChildrenGate:  // the options screen's "Children": the grown-up's list
      pushAnalyticsEvent("Parentgate");
      if (shell.currentScreenName == kScreenOptions) openChildrenList();
      break;
    case kProgressGate:  // the options screen's "Progress": the progress view
      pushAnalyticsEvent("Parentgate");
      if (shell.currentScreenName == kScreenOptions) openProgressView();
      break;
    default:
      break;
  }
}

}  // namespace lumora
