// The control mode end to end on a tiny pack: the protocol, the virtual clock, pointer input as
// the first touch, set and call, the platform's recorders in the state, screenshots, quitting.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/lumora_process.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

// Each test starts the app as a separate process and speaks to it in text commands answered with
// JSON, then checks the state, the exit code or the files left in the data folder. Time passes in
// the app only through commands, so the expected frame counts and clock values are exact. Most
// steps go through ok(); send() is used where the test examines the answer itself, such as a
// refusal.
class Control : public ::testing::Test {
 protected:
  void SetUp() override { lumora::testing::writeFixturePack(root / "pack"); }

  // The fixed seed keeps runs repeatable, and the data folder lies under root so that a test can
  // read the app's files directly. Extra options go after the common ones.
  std::unique_ptr<ControlProcess> start(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--assets", (root / "pack").string(), "--data-dir", (root / "data").string(),
                                       "--seed", "5"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return std::make_unique<ControlProcess>(arguments);
  }
  // GoogleTest builds a new fixture for every test, so no progress or log carries over from one to
  // the next. The process is a local of the test body and is therefore destroyed before this
  // folder.
  const lumora::testing::TempFolder root{"e2e-control"};
};

TEST_F(Control, StateHasTheAppFieldsAndThePlatformsOwn) {
  auto app = start({"--device-model", "iPad13,1"});
  const json state = app->state();
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["currentScreenName"], "Home");
  EXPECT_EQ(state["deviceType"], false) << "the model text reaches the app";
  for (const char* key : {"_now", "_frame", "_audio", "_film", "_still", "_links", "_canvas", "_clickMask",
                          "_review", "_missing"})
    EXPECT_TRUE(state.contains(key)) << key;
  EXPECT_EQ(state["_audio"].size(), 5u);
  EXPECT_EQ(state["_film"]["source"], (root / "pack" / "StreamingAssets" / "Home" / "Anim_02.mp4").string());
  EXPECT_EQ(state["_still"]["texture"], "UI/home/homeReverse");
  EXPECT_EQ(state["_canvas"]["holder"].size(), 4u);
  EXPECT_EQ(state["_canvas"]["bars"], (json{{"bannerScroll", 0.0}, {"booksScroll", 0.0}}));
  EXPECT_EQ(state["_clickMask"]["name"], "GUIclickMask");
  EXPECT_EQ(state["_review"], (json{{"requests", 0}, {"launches", 0}}));
  EXPECT_TRUE(state["_links"].is_array());
  EXPECT_TRUE(state["_missing"].is_array());
}

TEST_F(Control, StateWithNamesAnswersOnlyThoseFields) {
  auto app = start();
  app->ok("frames 2");
  const json all = app->state();
  const json some = app->ok("state currentScreenName level_selection _gui _frame")["state"];
  // Comparing the whole object catches a surplus field as well as a missing one. No frame runs
  // between the two queries, so even _gui and _frame must agree.
  EXPECT_EQ(some, (json{{"currentScreenName", all["currentScreenName"]},
                        {"level_selection", all["level_selection"]},
                        {"_gui", all["_gui"]},
                        {"_frame", all["_frame"]}}));
  // One unknown name refuses the whole command, although the other name is valid.
  const json refused = app->send("state currentScreenName no_such_field");
  // The default is the failing value: an answer without "ok" reads as true and fails the check.
  EXPECT_EQ(refused.value("ok", true), false);
  EXPECT_NE(refused.value("error", "").find("no_such_field"), std::string::npos) << refused.dump();
}

TEST_F(Control, TheClockMovesOnlyWhenTold) {
  auto app = start();
  // Later counts are differences from this state, so the test does not depend on how many frames
  // the start itself ran.
  const json before = app->state();
  EXPECT_EQ(app->state()["_frame"], before["_frame"]) << "state runs no frame";
  app->ok("frames 30");
  json state = app->state();
  EXPECT_EQ(state["_frame"].get<int>(), before["_frame"].get<int>() + 30);
  // A plain frame lasts 1/60 s, so 30 of them make 0.5 s; by the same rate "wait 1" below adds 60
  // frames, 30 + 60 = 90.
  EXPECT_NEAR(state["_now"].get<double>() - before["_now"].get<double>(), 0.5, 1e-9);
  app->ok("wait 1");
  state = app->state();
  EXPECT_EQ(state["_frame"].get<int>(), before["_frame"].get<int>() + 90);
  app->ok("wait 0.01");  // part of a frame still runs one frame
  EXPECT_EQ(app->state()["_frame"].get<int>(), before["_frame"].get<int>() + 91);
  app->ok("frames 0");
  EXPECT_EQ(app->state()["_frame"].get<int>(), before["_frame"].get<int>() + 91);
  app->ok("frames 4 0.25");  // slow frames, as a busy device makes them
  state = app->state();
  EXPECT_EQ(state["_frame"].get<int>(), before["_frame"].get<int>() + 95);
  // The four terms are the 30 frames, "wait 1", the single whole frame that "wait 0.01" was
  // rounded up to, and 4 slow frames of 0.25 s. "frames 0" adds nothing.
  EXPECT_NEAR(state["_now"].get<double>() - before["_now"].get<double>(), 0.5 + 1.0 + 1.0 / 60 + 1.0, 1e-9);
}

TEST_F(Control, MalformedCommandsAreAnsweredAndTheSessionGoesOn) {
  auto app = start();
  // All of these go to one process in turn, so a command that upset the session would also show in
  // the answers after it. They cover unknown words, missing, surplus, non-numeric and out-of-range
  // arguments, broken JSON, and unknown fields and operations.
  for (const char* command :
       {"bogus", "frames", "frames -1", "frames 2.5", "frames x", "frames 1 0", "frames 1 -0.5", "frames 1 x",
        "frames 1 61", "frames 1 0.5 2", "wait", "wait -1", "tap 1", "tap a b",
        "down 1 2 3", "drag 0 0 10 10", "drag 0 0 10 10 -2", "back now", "state now", "set",
        "set level_selection", "set level_selection {broken", "set no_such_field 1", "call",
        "call no_such_operation", "call pushAnalyticsEvent \"unterminated", "call pushAnalyticsEvent nope",
        "screenshot", "quit now"}) {
    SCOPED_TRACE(command);
    const json answer = app->send(command);
    EXPECT_EQ(answer.value("ok", true), false) << answer.dump();
    EXPECT_FALSE(answer.value("error", "").empty()) << answer.dump();
  }
  EXPECT_EQ(app->state()["currentScreenName"], "Home") << "still running and answering";
  app->ok("quit");
  EXPECT_EQ(app->waitForExit(), 0);
}

TEST_F(Control, SetAndCallReachTheApp) {
  auto app = start();
  app->ok("set level_selection 3");
  EXPECT_EQ(app->state()["level_selection"], 3);
  app->ok("call hitPlay");
  EXPECT_EQ(app->state()["currentScreenName"], "gamescene");
  // The argument is a JSON string, which lets it contain a blank. In the logged name the hyphen
  // has become an underscore while the blank stays.
  app->ok("call pushAnalyticsEvent \"Cross-Sell Banner_Link\"");
  std::ifstream log(root / "data" / "analytics.jsonl");
  std::vector<json> events;
  // The log holds one JSON object per line and is read while the app is still running, so an event
  // must be completely written by the time its call is answered.
  for (std::string line; std::getline(log, line);) events.push_back(json::parse(line));
  // Stops the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["name"], "Cross_Sell Banner_Link");
  EXPECT_EQ(events.back()["params"], (json{{"Event", 1}}));
}

TEST_F(Control, PointerCommandsAreTheFirstTouchInScreenPixels) {
  auto app = start();
  app->ok("down 100 500");
  json state = app->state();
  // The frame tick sees the touch with y upward: 1536 - 500.
  EXPECT_EQ(state["touchstartPos"], (json{100.0, 1036.0}));
  app->ok("move 160 500");  // 60 pixels sideways: not yet a drag
  EXPECT_EQ(app->state()["dragging"], false);
  app->ok("move 161 520");  // 61 pixels: a drag, whatever the vertical travel
  EXPECT_EQ(app->state()["dragging"], true);
  app->ok("up 161 520");
  EXPECT_EQ(app->state()["dragging"], false);

  // Taken after the release, so only the tap and the drag below are counted.
  const int frame = app->state()["_frame"].get<int>();
  app->ok("tap 10 10");
  EXPECT_EQ(app->state()["_frame"].get<int>(), frame + 2);
  app->ok("drag 100 700 400 700 5");
  EXPECT_EQ(app->state()["_frame"].get<int>(), frame + 2 + 7) << "down, five moves, up";
}

TEST_F(Control, AudioChannelsKeepTimeOnTheVirtualClock) {
  auto app = start();
  app->ok("call words \"cat\"");
  json channel = app->state()["_audio"][2];
  EXPECT_EQ(channel["clip"], "Sounds/words/cat");
  EXPECT_EQ(channel["playing"], true);
  app->ok("frames 15");
  channel = app->state()["_audio"][2];
  EXPECT_NEAR(channel["time"].get<double>(), 0.25, 1e-6);
  // 0.25 s have already played, so this brings the total to 0.55 s, just past the clip's end.
  app->ok("wait 0.3");
  EXPECT_EQ(app->state()["_audio"][2]["playing"], false) << "the clip is 0.5 s long";
}

TEST_F(Control, ReviewRequestsAreRecordedAndAnsweredOnLaterFrames) {
  auto app = start();
  app->ok("call RequestReviews");
  EXPECT_EQ(app->state()["_review"]["requests"], 1);
  EXPECT_EQ(app->state()["_review"]["launches"], 0) << "the answer has not come yet";
  app->ok("frames 4");
  EXPECT_EQ(app->state()["_review"]["launches"], 1);
  EXPECT_EQ(app->state()["_playReviewInfo"], nullptr);
}

TEST_F(Control, ProgressFileIsCreatedInTheDataFolder) {
  auto app = start();
  app->ok("frames 1");
  std::ifstream file(root / "data" / "myDB.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::string expected;
  for (int i = 0; i < 48; ++i) expected += "0\n";
  // An exact comparison, final newline included; a file that is absent reads as empty text and
  // fails too.
  EXPECT_EQ(text.str(), expected);
}

TEST_F(Control, ScreenshotShowsTheStillPictureAtTheScreenSize) {
  auto app = start({"--screen=1024x768"});  // the "=" form of an option
  app->ok("frames 2");
  const fs::path shot = root / "shot.png";
  app->ok("screenshot " + shot.string());
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order as red, green, blue, alpha on any machine and whatever format the
  // image was loaded in, which the pixel checks below rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The conversion made its own surface, so the loaded one can go before the next assertion might
  // leave the test.
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 1024);
  EXPECT_EQ(rgba->h, 768);
  // The pack has no home film, so it ends at once and the still shows the flat 0x33cc66
  // "homePlay" picture over the whole page; nothing of the home screen is drawn over its middle.
  EXPECT_EQ(app->state()["_still"]["texture"], "UI/home/homePlay");
  // The middle of a 1024x768 picture: row 384, column 512, four bytes a pixel. Rows are stepped by
  // pitch because they may be padded beyond width * 4.
  const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + 384 * rgba->pitch + 512 * 4;
  EXPECT_NEAR(pixel[0], 0x33, 2);
  EXPECT_NEAR(pixel[1], 0xcc, 2);
  EXPECT_NEAR(pixel[2], 0x66, 2);
  SDL_FreeSurface(rgba);

  // A file that cannot be written has to come back as a refusal.
  const json answer = app->send("screenshot " + (root / "no-such-folder" / "shot.png").string());
  EXPECT_EQ(answer.value("ok", true), false);
}

TEST_F(Control, TheBackKeyOnHomeQuitsAfterAnswering) {
  auto app = start();
  app->ok("frames 1");
  const json answer = app->send("back");
  // Here the default is false, so that a missing "ok" fails.
  EXPECT_EQ(answer.value("ok", false), true);
  EXPECT_EQ(answer.value("quit", false), true);
  EXPECT_TRUE(app->stdoutClosed());
  EXPECT_EQ(app->waitForExit(), 0);
}

TEST_F(Control, TheEndOfInputEndsTheSession) {
  // The input ends after "state" with no quit command, and the app must still exit with 0.
  const Finished run = runLumora({"--headless", "--control", "--assets", (root / "pack").string(), "--data-dir",
                                  (root / "data").string()},
                                 "frames 2\n\nstate\n");
  EXPECT_EQ(run.exitCode, 0);
  std::istringstream lines(run.out);
  int answers = 0;
  // Parsing throws on anything that is not JSON, so standard output may carry nothing but answers.
  for (std::string line; std::getline(lines, line); ++answers) EXPECT_TRUE(json::parse(line)["ok"].get<bool>());
  EXPECT_EQ(answers, 2) << "a blank line is no command";
}

// A run still going at its bound is a hang: it is killed, and the test fails saying so rather than
// with an exit code a crash would also give.
TEST(ScriptedRun, ARunStillGoingAtItsBoundIsKilledAndFailsTheTest) {
  // The macro demands exactly one non-fatal failure containing this text. The inner comparison
  // must therefore pass, which also proves that a killed run reports -1: any other code would add
  // a second failure. The 30 s sleep far outlasts the 0.2 s bound.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(runProgram("/bin/sleep", {"30"}, "", 0.2).exitCode, -1),
                          "/bin/sleep did not end within 0.2 s and was killed");
}

}  // namespace
