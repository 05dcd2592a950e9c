// The headless channels, links, device and HTTP: what scripted runs rely on.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/link_filter.hpp"

using namespace lumora;

namespace {

// Drives the headless audio, device, link and HTTP classes by hand and checks what a scripted run
// can observe of them. The audio tests hand a Clip to a channel and step a FrameClock through
// runFrames, so playing time is a matter of counted frames and no test waits or loads a sound. The
// HTTP test is stepped in the same way by poll(), while the device and link tests read back what
// was recorded. Each test builds its own objects, so no state passes between them.
class Clip final : public AudioClip {
 public:
  Clip(std::string path, double seconds) : m_path(std::move(path)), m_seconds(seconds) {}
  double length() const override { return m_seconds; }
  const std::string& path() const override { return m_path; }

 private:
  std::string m_path;
  double m_seconds;
};

// Counts below turn into seconds through this: 15 frames are 0.25 s, 150 are 2.5 s. A sum of such
// steps is not exact in binary, hence EXPECT_NEAR for times in mid-clip.
constexpr double kFrame = 1.0 / 60;

// The channel gets no call of its own between frames, so what isPlaying() and time() report has to
// come through the clock it was built with.
void runFrames(FrameClock& clock, int frames) {
  for (int i = 0; i < frames; ++i) clock.beginFrame(kFrame);
}

TEST(HeadlessAudioChannel, PlaysForTheClipsRealLengthOnTheAppClock) {
  FrameClock clock;
  // Starts the clock off zero: a channel that measured from the clock's start instead of from
  // play() would report about 0.17 s below, not 0.
  runFrames(clock, 10);
  HeadlessAudioChannel channel(clock);
  const Clip word("Sounds/words/cat", 0.5);
  channel.setClip(&word);
  EXPECT_FALSE(channel.isPlaying());
  channel.play();
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_DOUBLE_EQ(channel.time(), 0);

  runFrames(clock, 15);  // 0.25 s
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_NEAR(channel.time(), 0.25, 1e-9);

  // Reaching the length exactly already counts as over, and time() falls back to 0 instead of
  // resting at 0.5.
  runFrames(clock, 15);  // 0.5 s: the clip is over
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_DOUBLE_EQ(channel.time(), 0);
  EXPECT_EQ(channel.clip(), &word) << "a channel keeps its last clip";
}

TEST(HeadlessAudioChannel, LoopingWrapsTheTimeAndNeverEnds) {
  FrameClock clock;
  HeadlessAudioChannel channel(clock);
  const Clip music("Sounds/background_music", 1.0);
  channel.setClip(&music);
  channel.setLoop(true);
  channel.play();
  runFrames(clock, 150);  // 2.5 s
  EXPECT_TRUE(channel.isPlaying());
  // Two whole passes of the 1 s clip are taken off 2.5 s, leaving 0.5.
  EXPECT_NEAR(channel.time(), 0.5, 1e-9);
  channel.stop();
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_DOUBLE_EQ(channel.time(), 0);
}

TEST(HeadlessAudioChannel, PlayRestartsNewClipStopsAndNoClipPlaysNothing) {
  FrameClock clock;
  HeadlessAudioChannel channel(clock);
  channel.play();  // no clip
  EXPECT_FALSE(channel.isPlaying());

  // Both last 2 s, longer than any stretch played here, so a channel that stops below did so
  // because of the clip change and not because it ran out.
  const Clip first("a", 2.0), second("b", 2.0);
  channel.setClip(&first);
  // Above full volume, so it is held at 1.
  channel.setVolume(1.7f);
  EXPECT_FLOAT_EQ(channel.volume(), 1.0f);
  channel.play();
  runFrames(clock, 60);
  channel.play();  // restarts from the beginning
  EXPECT_DOUBLE_EQ(channel.time(), 0);
  runFrames(clock, 30);
  channel.setClip(&second);  // replacing the clip stops it
  EXPECT_FALSE(channel.isPlaying());
  channel.setClip(nullptr);
  channel.play();
  EXPECT_FALSE(channel.isPlaying());
}

// Finds nothing for any lookup and counts releaseUnused(), which makes the device's memory trim
// visible to the test.
class NoResources final : public Resources {
 public:
  const Texture* texture(std::string_view) override { return nullptr; }
  const AudioClip* clip(const std::string&) override { return nullptr; }
  const Texture* blankTexture() override { return nullptr; }
  bool readText(const std::string&, std::string&) override { return false; }
  void releaseUnused() override { ++releases; }
  const std::vector<std::string>& missing() const override { return none; }
  int releases = 0;
  // missing() returns a reference, so the empty list has to be a member that outlives the call.
  std::vector<std::string> none;
};

TEST(HeadlessDevice, ReportsItsScreenAndModelAndRecordsQuitAndTrims) {
  NoResources resources;
  HeadlessDevice device({1920, 1080}, "iPad8,1", resources);
  EXPECT_EQ(device.screenSize(), (Vec2{1920, 1080}));
  EXPECT_EQ(device.model(), "iPad8,1");
  EXPECT_FALSE(device.quitRequested());
  device.setKeepAwake(true);
  device.collectMemory();
  // Only records the request: the test carries on and reads it back.
  device.quit();
  EXPECT_TRUE(device.keepAwake());
  EXPECT_TRUE(device.quitRequested());
  EXPECT_EQ(resources.releases, 1);
}

TEST(RecordingLinks, RecordsEveryAddressInOrder) {
  RecordingLinks links;
  links.open("https://example.org/a");
  links.open("mailto:hello@example.org");
  links.open("https://example.org/a");
  // The repeated address is kept twice; opening is not deduplicated.
  EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://example.org/a", "mailto:hello@example.org",
                                                      "https://example.org/a"}));
}

// The desktop's filter judges every address here too: a refused one is recorded as refused, with
// why, and said in one line.
TEST(RecordingLinks, RecordsWhatTheDesktopWouldRefuseAsRefused) {
  RecordingLinks links;
  ::testing::internal::CaptureStderr();
  links.open("javascript:alert(1)");
  // The 20 characters before the filler put this address 20 over the limit.
  links.open("https://example.org/" + std::string(lumora::kLongestLink, 'a'));
  links.open("https://example.org/b");
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(links.asked().size(), 3u);
  EXPECT_EQ(links.asked()[0].refusal, "its scheme \"javascript\" is not one the app opens");
  EXPECT_NE(links.asked()[1].refusal.find("over the 8192 a link may have"), std::string::npos);
  EXPECT_EQ(links.asked()[2].refusal, "");
  // asked() holds all three addresses, opened() only the one that passed.
  EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://example.org/b"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  // This word occurs only in the refused address, so finding it would mean the address was logged.
  EXPECT_EQ(log.find("alert"), std::string::npos) << "the address stays out of the line: " << log;
}

TEST(HeadlessHttp, AnswersOnTheNextPollScriptedOrFailed) {
  HeadlessHttp http;
  HttpResponse scripted;
  scripted.ok = true;
  scripted.status = 200;
  scripted.body = "{\"email\":\"x\"}";
  // One script answers one request: the first get() takes it, and the second, finding none left,
  // fails with an error text instead of staying pending.
  http.script(scripted);

  const auto first = http.get({"https://lists.example.org/subscribe", {{"id", "1"}}});
  const auto second = http.get({"https://lists.example.org/subscribe", {{"id", "2"}}});
  EXPECT_FALSE(first.ready());
  http.poll();
  ASSERT_TRUE(first.ready());
  ASSERT_TRUE(second.ready());
  EXPECT_TRUE(first.value().ok);
  EXPECT_EQ(first.value().status, 200);
  EXPECT_FALSE(second.value().ok);
  EXPECT_FALSE(second.value().error.empty());
  ASSERT_EQ(http.requested().size(), 2u);
  EXPECT_EQ(http.requested()[1].query, (std::vector<std::pair<std::string, std::string>>{{"id", "2"}}));

  // A slow answer: given at the third poll after its request, while a quick one overtakes it.
  http.script(scripted, 3);
  const auto slow = http.get({"https://lists.example.org/subscribe", {}});
  http.poll();
  // Asked after the first of the slow request's three polls and with no script left, so it is
  // answered at the second poll. That answer is a failure, which still counts as ready.
  const auto quick = http.get({"https://lists.example.org/subscribe", {}});
  http.poll();
  EXPECT_TRUE(quick.ready());
  EXPECT_FALSE(slow.ready());
  http.poll();
  ASSERT_TRUE(slow.ready());
  EXPECT_EQ(slow.value().status, 200);
}

}  // namespace
