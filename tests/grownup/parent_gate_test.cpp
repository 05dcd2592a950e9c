// The parent gate: its question, the keypad, the judgement, the shake and what each purpose does.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "gate_fixture.hpp"
#include "grownup/gate_question.hpp"

namespace lumora::testing {
namespace {

// Indexed by digit and capitalised, as gateQuestionText() is given them; spoken() lowers the first
// letter where a word falls inside the sentence.
constexpr std::array<const char*, 10> kWords{"Zero", "One", "Two",   "Three", "Four",
                                             "Five", "Six", "Seven", "Eight", "Nine"};

// The number as it is said, built another way: the thousands, then "and" before whatever is left
// under a hundred.
std::string spoken(int n) {
  static const std::array<const char*, 10> teens{"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                                 "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  // The first two entries are never read, because anything under twenty has returned before this
  // table is used.
  static const std::array<const char*, 10> tens{"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
                                                "eighty", "ninety"};
  auto lower = [](std::string w) {
    w[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(w[0])));
    return w;
  };
  // The blank after "thousand" is part of the text even when nothing follows, so 6000 reads "Six
  // thousand " with the blank at its end.
  std::string text = std::string(kWords[n / 1000]) + " thousand ";
  const int hundreds = n / 100 % 10, rest = n % 100;
  if (hundreds > 0) text += lower(kWords[hundreds]) + " hundred";
  if (rest == 0) return text;
  // After "hundred" a blank is still needed, but "thousand" already brought its own: 1208 gives
  // "two hundred and eight", 7012 gives "Seven thousand and twelve" with single blanks.
  text += hundreds > 0 ? " and " : "and ";
  if (rest < 10) return text + lower(kWords[rest]);
  if (rest < 20) return text + teens[rest - 10];
  // For 2345 the rest is 45: "forty" comes from the 4, then " five" from the 5. For 3050 the last
  // digit is 0 and the text ends at "fifty".
  text += tens[rest / 10];
  if (rest % 10 != 0) text += " " + lower(kWords[rest % 10]);
  return text;
}

TEST(GateQuestion, IsTheNumberInWords) {
  // Written out by hand, so that a mistake shared by gateQuestionText() and spoken() would still
  // show up here.
  const std::array<std::pair<int, const char*>, 9> examples{{{2345, "Two thousand three hundred and forty five"},
                                                            {7012, "Seven thousand and twelve"},
                                                            {3050, "Three thousand and fifty"},
                                                            {1208, "One thousand two hundred and eight"},
                                                            {9400, "Nine thousand four hundred"},
                                                            {6000, "Six thousand "},
                                                            {4010, "Four thousand and ten"},
                                                            {5117, "Five thousand one hundred and seventeen"},
                                                            {8001, "Eight thousand and one"}}};
  // Splits the number into its four digits, so 2345 passes the words for 2, 3, 4 and 5.
  auto text = [](int n) {
    return gateQuestionText(kWords[n / 1000], kWords[n / 100 % 10], kWords[n / 10 % 10], kWords[n % 10]);
  };
  for (const auto& [n, words] : examples) EXPECT_EQ(text(n), words) << n;
  // Asserts rather than expects, so a wrong rule stops at its first number instead of reporting up
  // to 9000 of them.
  for (int n = 1000; n <= 9999; ++n) ASSERT_EQ(text(n), spoken(n)) << n;
}

TEST(GateQuestion, EveryDrawAsksTheDigitsItStores) {
  UiHarness h(gatePack());
  const nlohmann::json keys = h.state()["parentgate_key_array"];
  // Counts the draws by their first digit. With ten equally likely keys, 3000 draws give about 300
  // each for 1 to 5. The 300 or so that hit the delete key are shared among 6 to 9, which reach
  // about 375 each.
  std::array<int, 11> thousands{};
  for (int draw = 0; draw < 3000; ++draw) {
    // Puts in an unfinished answer, so that the empty label below shows that a new question clears
    // it.
    h.set("parentgate_answerlabel", "1 2");
    h.call("parentgate_quest");
    const nlohmann::json s = h.state();
    ASSERT_EQ(s["parentgate_answerlabel"], "");
    const std::string question = s["parentgate_questionlabel"];
    const std::array<int, 4> digits = digitsOfQuestion(question);
    // The badges hold rows of the key array, not digits. The digit is the first entry of that row,
    // and it has to be looked up before it is compared with the question.
    const std::array<int, 4> rows{s["random_badge1"].get<int>(), s["random_badge2"].get<int>(),
                                  s["random_badge3"].get<int>(), s["random_badge4"].get<int>()};
    for (int k = 0; k < 4; ++k) {
      ASSERT_NE(rows[k], kDeleteKey) << question;
      ASSERT_EQ(keys[rows[k]][0], std::to_string(digits[k])) << question;
    }
    ASSERT_NE(digits[0], 0) << question;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // question begins with these words.
    ASSERT_EQ(question.rfind(std::string(kWords[digits[0]]) + " thousand ", 0), 0u) << question;
    ++thousands[static_cast<std::size_t>(digits[0])];
  }
  // A draw on the delete key is drawn again among 6 to 9: those come up about a quarter more often.
  for (int low = 1; low <= 5; ++low)
    for (int high = 6; high <= 9; ++high) EXPECT_LT(thousands[low], thousands[high]) << low << " vs " << high;
}

TEST(GateKeypad, TypesBlankSeparatedDigitsAndDeletesAsAPersonExpects) {
  struct Case {
    std::vector<int> keys;  // digits, or -1 for delete
    std::string label;
  };
  // Delete takes the digit and leaves the blank before it: "1 2" becomes "1 ". The next delete
  // turns "1 " into an empty label, but turns "1 2 " into "1 2".
  const std::vector<Case> cases = {
      {{1}, "1"},
      {{1, 2}, "1 2"},
      {{1, 2, -1}, "1 "},
      {{1, 2, -1, -1}, ""},
      {{1, 2, 3, -1}, "1 2 "},
      {{1, 2, 3, -1, -1}, "1 2"},
      {{1, 2, -1, 7}, "1 7"},
      {{-1}, ""},
      {{9, -1}, ""},
  };
  for (const Case& c : cases) {
    // A new harness for each case, so that no stored digit or label is carried over from the one
    // before.
    UiHarness h(gatePack());
    openGate(h, 2);
    for (int key : c.keys) tapKey(h, key < 0 ? kDeleteKey : keypadRow(key));
    EXPECT_EQ(h.state()["parentgate_answerlabel"], c.label) << ::testing::PrintToString(c.keys);
    // No case holds four digits at once, so the judgement, which locks the keys, must never have
    // started.
    EXPECT_EQ(h.state()["waitSate_enabled"], false);
  }
}

TEST(GateKeypad, DeletingKeepsTheStoredDigitUntilItsPlaceIsTypedAgain) {
  UiHarness h(gatePack());
  openGate(h, 2);
  for (int digit : {1, 2, 3}) tapKey(h, keypadRow(digit));
  tapKey(h, kDeleteKey);
  tapKey(h, kDeleteKey);
  nlohmann::json s = h.state();
  EXPECT_EQ(s["parentgate_answerlabel"], "1 2");
  // The label shows two digits, but the third place still stores its row. The label, not the
  // stored answer, therefore tells how much has been typed.
  EXPECT_EQ(s["pgate_ans_3"], keypadRow(3));
  tapKey(h, keypadRow(7));
  s = h.state();
  EXPECT_EQ(s["parentgate_answerlabel"], "1 2 7");
  EXPECT_EQ(s["pgate_ans_1"], keypadRow(1));
  EXPECT_EQ(s["pgate_ans_2"], keypadRow(2));
  EXPECT_EQ(s["pgate_ans_3"], keypadRow(7));
}

TEST(GateJudgement, ARightAnswerForTheHelpButtonOpensTheAboutScreen) {
  // Runs with several seeds, so that passing does not depend on the digits of one particular
  // question.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    UiHarness h(gatePack().withSeed(seed));
    h.set("AboutscrollPosition", nlohmann::json::array({0, 700}));
    openGate(h, 2);
    const std::size_t eventsBefore = h.analyticsEvents().size();
    answerTheGate(h);
    nlohmann::json s = h.state();
    EXPECT_EQ(s["waitSate_enabled"], true);
    // Four digits and the three blanks between them make seven characters.
    EXPECT_EQ(s["parentgate_answerlabel"].get<std::string>().size(), 7u);
    // The answer stays on screen for a second; keys do nothing meanwhile.
    tapKey(h, kDeleteKey);
    EXPECT_EQ(h.state()["parentgate_answerlabel"].get<std::string>().size(), 7u);
    // At 0.8 seconds the gate must still be up; the next wait brings the total past one second,
    // where the answer is carried out.
    h.waitSeconds(0.8);
    EXPECT_EQ(h.state()["parentgate_no"], 2);
    h.waitSeconds(0.3);
    s = h.state();
    EXPECT_EQ(s["parentgate_no"], 0) << "seed " << seed;
    EXPECT_EQ(s["currentScreenName"], "About");
    EXPECT_EQ(s["AboutscrollPosition"][1], 0);
    EXPECT_EQ(s["parentgate_answerlabel"], "");
    EXPECT_EQ(s["waitSate_enabled"], false);
    for (const char* field : {"pgate_ans_1", "pgate_ans_2", "pgate_ans_3", "pgate_ans_4"}) EXPECT_EQ(s[field], 0);
    EXPECT_EQ(s["GUIclickMask"]["active"], false);
    const std::vector<std::string> events = h.analyticsEvents();
    // Exactly two events are allowed, and their order counts: the screen's own event comes before
    // the gate's.
    ASSERT_EQ(events.size(), eventsBefore + 2);
    EXPECT_EQ(events[eventsBefore], "About_Screen");
    EXPECT_EQ(events[eventsBefore + 1], "Parentgate");
    h.frame(3);
    EXPECT_EQ(h.reviewRequests(), 1);
  }
}

TEST(GateJudgement, AWrongAnswerShakesClearsAndAsksAgain) {
  UiHarness h(gatePack());
  openGate(h, 2);
  const std::string question = h.state()["parentgate_questionlabel"];
  typeDigits(h, wrongDigits(question));
  h.waitSeconds(1.0);
  nlohmann::json s = h.state();
  ASSERT_EQ(s["bShake"], true);
  EXPECT_EQ(s["parentgate_no"], 2);
  EXPECT_EQ(s["currentScreenName"], "Home");
  const std::string typed = s["parentgate_answerlabel"];
  EXPECT_EQ(typed.size(), 7u);

  // A single frame may have an offset of 0, so only the largest one seen has to be above it.
  float largest = 0;
  bool cleared = false;
  const nlohmann::json pageClock = s["startTimer"];
  // Runs until the app itself ends the shake, because the passes differ in length: a key tap takes
  // two frames, a plain step one.
  while (h.state()["bShake"] == true) {
    s = h.state();
    // The shake has its own clock: the page clock and the spelling pulse stay as they were.
    EXPECT_EQ(s["startTimer"], pageClock);
    EXPECT_EQ(s["shareOffset"], 0);
    const float shakeAge = s["shake_elapsedTimer"];
    const float offset = s["shakeOffset"];
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 50);
    largest = std::max(largest, offset);
    // The label empties after 0.45 s; the question changes only after 0.5 s; the keys stay locked.
    if (shakeAge <= 0.45f) {
      EXPECT_EQ(s["parentgate_answerlabel"], typed) << shakeAge;
    }
    // The label need not be empty in the first frame past 0.45 seconds; it is enough that some
    // later frame of the shake shows it empty.
    if (shakeAge > 0.45f) cleared = cleared || s["parentgate_answerlabel"] == "";
    EXPECT_EQ(s["parentgate_questionlabel"], question) << shakeAge;
    EXPECT_EQ(s["waitSate_enabled"], true);
    // Taps a digit while the keys are locked. Had it been taken, the label would no longer equal
    // the typed answer on the next pass.
    if (shakeAge < 0.4f)
      tapKey(h, keypadRow(3));  // two frames: down, then up
    else
      h.frame();
    // Keeps a shake that never ends from hanging the test run.
    ASSERT_LT(h.platform().clock.now(), 10.0) << "the shake never ended";
  }
  EXPECT_GT(largest, 0) << "the box never moved";
  EXPECT_TRUE(cleared);
  s = h.state();
  EXPECT_EQ(s["shakeOffset"], 0);
  EXPECT_EQ(s["waitSate_enabled"], false);
  EXPECT_EQ(s["parentgate_answerlabel"], "");
  EXPECT_EQ(s["parentgate_no"], 2);
  // A digit accepted into an empty label shows that the keys are unlocked again.
  tapKey(h, keypadRow(3));
  EXPECT_EQ(h.state()["parentgate_answerlabel"], "3");
  // And the new question, answered, lets the grown-up through.
  tapKey(h, kDeleteKey);
  answerTheGate(h);
  h.waitSeconds(1.1);
  EXPECT_EQ(h.state()["currentScreenName"], "About");
}

TEST(GateClose, TheCloseButtonClosesAtOnceAndLetsTheBannerGlideOnThePlayMorePage) {
  for (bool playMoreOpen : {false, true}) {
    UiHarness h(gatePack());
    h.set("playmore", playMoreOpen);
    // Set by hand before the gate opens, so that the false checked below is known to come from the
    // opening.
    h.set("bannerSlide", true);
    openGate(h, 4);
    nlohmann::json s = h.state();
    EXPECT_EQ(s["GUIclickMask"]["active"], true);
    EXPECT_EQ(s["bannerSlide"], false) << "the banner holds still under the gate";
    closeTheGate(h);
    s = h.state();
    EXPECT_EQ(s["parentgate_no"], 0);
    EXPECT_EQ(s["GUIclickMask"]["active"], false);
    // Closing sets the banner moving again only if the play-more page is open; elsewhere it stays
    // still.
    EXPECT_EQ(s["bannerSlide"], playMoreOpen);
  }
}

TEST(GateClose, ClosingDuringTheJudgementCarriesOutNothing) {
  UiHarness h(gatePack());
  openGate(h, 2);
  answerTheGate(h);
  // Closes within the second between the last digit and the judgement, while the right answer is
  // still waiting to be carried out.
  closeTheGate(h);
  h.waitSeconds(1.1);
  nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "Home");
  EXPECT_EQ(s["parentgate_answerlabel"], "");
  EXPECT_EQ(s["waitSate_enabled"], false);

  // A wrong answer left judging: the next opening shows a fresh question with the keys unlocked.
  openGate(h, 2);
  typeDigits(h, wrongDigits(h.state()["parentgate_questionlabel"]));
  closeTheGate(h);
  // Far longer than the half second a shake takes, yet it is still pending, because it does not
  // run while the gate is closed.
  h.waitSeconds(2);
  EXPECT_EQ(h.state()["bShake"], true) << "the shake waits for the gate";
  openGate(h, 5);
  s = h.state();
  EXPECT_EQ(s["bShake"], false);
  EXPECT_EQ(s["waitSate_enabled"], false);
  EXPECT_EQ(s["parentgate_answerlabel"], "");
  tapKey(h, keypadRow(6));
  EXPECT_EQ(h.state()["parentgate_answerlabel"], "6");
}

Settings shopSettings() {
  Settings settings;
  settings.links = {{"privacyPolicy", "https://example.org/privacy"},
                    {"siblingApp1", "market://details?id=org.example.one"},
                    {"siblingApp2", "market://details?id=org.example.two"},
                    {"siblingApp3", "market://details?id=org.example.three"}};
  for (int i = 0; i < 12; ++i) settings.books.push_back("https://example.org/books/" + std::to_string(i));
  // Five banners share four addresses: number 4 gives 4 % 4 = 0 and so repeats the address of
  // banner 0, which the last banner case below expects.
  for (int i = 0; i < 5; ++i)
    settings.banners.push_back({"Set " + std::to_string(i % 4), "https://example.org/sets/" + std::to_string(i % 4)});
  return settings;
}

TEST(GatePurposes, EachOpensItsAddressLogsItsEventsAndGoesWhereItShould) {
  struct Case {
    int purpose;
    int chosen;  // findbookNo for books and banners, bookNo for apps
    std::vector<std::string> links;
    std::vector<std::string> events;
  };
  // The choices include the ends of the lists, such as book 11 of 0 to 11. Purpose 5 makes no
  // choice and is the one that logs no "Parentgate" event.
  const std::vector<Case> cases = {
      {1, 3, {"https://example.org/books/3"}, {"FindBooks_Screen", "Parentgate"}},
      {1, 11, {"https://example.org/books/11"}, {"FindBooks_Screen", "Parentgate"}},
      {3, 2, {"market://details?id=org.example.two"}, {"Play_More_Screen", "Parentgate", "Cross_Sell_Link"}},
      {3, 0, {}, {"Play_More_Screen", "Parentgate", "Cross_Sell_Link"}},  // no sibling app 0
      {4, 3, {"https://example.org/sets/3"}, {"Parentgate", "Cross_Sell Banner_Link"}},
      {4, 4, {"https://example.org/sets/0"}, {"Parentgate", "Cross_Sell Banner_Link"}},
      {5, 0, {"https://example.org/privacy"}, {"Privacy_Policy"}},
  };
  for (const Case& c : cases) {
    UiHarness h(gatePack().withSettings(shopSettings()));
    // The app purpose takes its choice from a different field than books and banners do.
    h.set(c.purpose == 3 ? "bookNo" : "findbookNo", c.chosen);
    openGate(h, c.purpose);
    EXPECT_TRUE(h.linksOpened().empty()) << "nothing leaves the app before the answer";
    // Counted after the gate is open, so that only what the answer causes is compared.
    const std::size_t before = h.analyticsEvents().size();
    answerTheGate(h);
    h.waitSeconds(1.1);
    const std::vector<std::string> events = h.analyticsEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()), c.events)
        << "purpose " << c.purpose;
    EXPECT_EQ(h.linksOpened(), c.links) << "purpose " << c.purpose << ", choice " << c.chosen;
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["parentgate_no"], 0);
    EXPECT_EQ(s["currentScreenName"], "Home");
  }
}

TEST(GatePurposes, WithoutAnAddressNothingOpensAndTheAppGoesOn) {
  // The text by which the log names each missing entry: books and banners by their index from 0,
  // links by their quoted name.
  const std::map<int, std::string> entries = {{1, "book 0"}, {3, "\"siblingApp1\""}, {4, "banner 0"}, {5, "\"privacyPolicy\""}};
  for (const auto& [purpose, entry] : entries) {
    UiHarness h(gatePack());
    // Makes purpose 3 ask for the first sibling app, since the log line is expected to name it.
    h.set("bookNo", 1);
    openGate(h, purpose);
    answerTheGate(h);
    ::testing::internal::CaptureStderr();
    // Only this wait is captured. The answer is carried out within it, so the whole output must be
    // the one line about the missing address.
    h.waitSeconds(1.1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(h.linksOpened().empty()) << purpose;
    EXPECT_EQ(log, "lumora: links: the settings file gives no address for " + entry + "; nothing opened\n");
    EXPECT_EQ(h.state()["parentgate_no"], 0);
    // The app goes on: the help gate still leads to the about screen.
    openGate(h, 2);
    answerTheGate(h);
    h.waitSeconds(1.1);
    EXPECT_EQ(h.state()["currentScreenName"], "About") << purpose;
  }
}

TEST(GatePurposes, TheLevelEndOverlaysBuyButtonGoesHomeAfterTheStorePage) {
  UiHarness h(gatePack());
  h.set("currentScreenName", "gamescene");
  // With the overlay up, the same purpose must also leave the game. The pack has no store address
  // here, and the way home is taken all the same.
  h.set("roadBlockscreen", true);
  h.set("bookNo", 1);
  openGate(h, 3);
  answerTheGate(h);
  h.waitSeconds(1.1);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["currentScreenName"], "Home");
  EXPECT_EQ(s["roadBlockscreen"], false);
  EXPECT_EQ(s["MoviePath"], "Home/Anim_02.mp4");
}

}  // namespace
}  // namespace lumora::testing
