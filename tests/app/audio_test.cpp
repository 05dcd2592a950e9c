// The audio channels: which clip each kind of sound puts on which channel, and when a sound that
// still plays is cut off, kept or silenced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "ui_harness.hpp"

namespace lumora::testing {
namespace {

// Taking each character as unsigned char keeps std::tolower defined for bytes above 127, which a
// plain char may pass on as negative numbers.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The pack looks paths up regardless of letter case, so compare them that way.
std::string clipOf(UiHarness& h, int channel) {
  // A channel that holds no clip gives an empty string, so a comparison fails with a readable
  // message instead of reading through a null pointer.
  const AudioClip* clip = h.channel(channel).clip();
  return clip ? lower(clip->path()) : std::string();
}

TEST(Music, PlaysAtHomeStopsInASceneAndRestartsFromTheBeginning) {
  UiHarness h;
  h.frame();
  EXPECT_EQ(clipOf(h, 0), "sounds/background_music");
  EXPECT_TRUE(h.channel(0).isPlaying());
  EXPECT_FLOAT_EQ(h.channel(0).volume(), 0.5f);
  h.waitSeconds(1);
  // After a second the music must be well into the clip. That makes the last check of this test
  // meaningful: a start from the beginning can be told from a resume at this point.
  EXPECT_GT(h.channel(0).time(), 0.9);

  h.set("currentScreenName", "gamescene");
  h.frame();
  EXPECT_FALSE(h.channel(0).isPlaying());

  h.set("currentScreenName", "Home");
  h.frame();
  EXPECT_TRUE(h.channel(0).isPlaying());
  // Less than one thirtieth of a second has played, so the clip began anew. Had it resumed, the
  // time would still be above the 0.9 s checked earlier.
  EXPECT_LT(h.channel(0).time(), 1 / 30.0);
}

TEST(Music, FollowsTheMusicSettingWithinAFrame) {
  UiHarness h;
  h.frame();
  h.set("bgMusiconoff", false);
  h.frame();
  EXPECT_FALSE(h.channel(0).isPlaying());
  h.set("bgMusiconoff", true);
  h.frame();
  EXPECT_TRUE(h.channel(0).isPlaying());
}

TEST(Music, LoopsByRestartingWhenTheClipEnds) {
  UiHarness h;
  h.frame();
  // A little over 3.2 s of a 3 s clip leaves about 0.2 s of the second round. The limit of 0.5
  // below therefore passes for a loop and fails for a clip that stands at its end.
  h.waitSeconds(3.2);  // the fixture's music is 3 s long
  EXPECT_TRUE(h.channel(0).isPlaying());
  EXPECT_LT(h.channel(0).time(), 0.5);
}

TEST(SoundSetting, SilencesPageTurnsAndEffectsButNotWords) {
  UiHarness h;
  h.set("soundeffectsonoff", false);
  h.call("nextPage_sound");
  h.call("Sound_Effects", {"tileMatch"});
  h.call("words", {"cat"});
  h.call("Phrases", {"cat-hat"});
  // Page turns use channel 1 and effects channel 3, which obey the setting; words on channel 2 and
  // phrases on channel 4 play in spite of it.
  EXPECT_FALSE(h.channel(1).isPlaying());
  EXPECT_FALSE(h.channel(3).isPlaying());
  EXPECT_TRUE(h.channel(2).isPlaying());
  EXPECT_TRUE(h.channel(4).isPlaying());

  // The same two calls with the setting on must be heard, which shows that the silence above came
  // from the setting and not from clips that could not be found.
  h.set("soundeffectsonoff", true);
  h.call("nextPage_sound");
  h.call("Sound_Effects", {"tileMatch"});
  EXPECT_EQ(clipOf(h, 1), "sounds/effects/advancegame");
  EXPECT_EQ(clipOf(h, 3), "sounds/effects/tilematch");
  EXPECT_TRUE(h.channel(1).isPlaying());
}

TEST(PageTurn, ARepeatRestartsTheSound) {
  UiHarness h;
  h.call("nextPage_sound");
  h.frame(10);
  const double before = h.channel(1).time();
  // The ten frames must really have moved the sound on; from a time near zero the comparison after
  // the second call would prove nothing.
  ASSERT_GT(before, 0.1);
  h.call("nextPage_sound");
  EXPECT_LT(h.channel(1).time(), before);
}

TEST(Phrase, ASecondRequestWhileOnePlaysIsIgnored) {
  UiHarness h;
  h.call("Phrases", {"cat-hat"});
  // Five frames leave the first phrase playing, so the second request meets a busy channel and
  // must leave its clip in place.
  h.frame(5);
  h.call("Phrases", {"dog-log"});
  EXPECT_EQ(clipOf(h, 4), "sounds/phrases/cat-hat");
  h.waitSeconds(3.1);  // the phrase has ended
  h.call("Phrases", {"dog-log"});
  EXPECT_EQ(clipOf(h, 4), "sounds/phrases/dog-log");
  EXPECT_TRUE(h.channel(4).isPlaying());
}

TEST(Phonemes, ChooseSoundsOrLetterNamesWithTheirTone) {
  struct Case {
    int spellingOptions;
    bool grow;
    const char* clip;
  };
  // Option 1 gives the letter's sound whatever grow says. Option 2 gives its name, with the
  // "other" tone while grow is set and the "final" tone when it is not. The reading of a spelled
  // word relies on this by setting grow before it says its first letter.
  const Case cases[] = {{1, false, "sounds/phonemes/a"},
                        {1, true, "sounds/phonemes/a"},
                        {2, true, "sounds/letters/a-other"},
                        {2, false, "sounds/letters/a-final"}};
  for (const Case& c : cases) {
    // A new harness for each case, so a clip left on channel 2 by the case before cannot pass for
    // this one's.
    UiHarness h;
    h.set("spellingOptions", c.spellingOptions);
    h.set("grow", c.grow);
    h.call("Phonemes", {"a"});
    EXPECT_EQ(clipOf(h, 2), c.clip) << c.spellingOptions << " " << c.grow;
    EXPECT_TRUE(h.channel(2).isPlaying());
  }
}

TEST(Words, ALetterSoundCutsOffAWord) {
  UiHarness h;
  h.call("words", {"cat"});
  EXPECT_EQ(clipOf(h, 2), "sounds/words/cat");
  h.call("Phonemes", {"a"});
  EXPECT_EQ(clipOf(h, 2), "sounds/phonemes/a");
  // No frame runs between the call and this check, so the new clip must stand at its very start
  // and not take over the word's position.
  EXPECT_LT(h.channel(2).time(), 1e-9);
}

TEST(MissingClip, PlaysNothingAndBreaksNothing) {
  UiHarness h;
  h.call("words", {"no-such-word"});
  EXPECT_EQ(h.channel(2).clip(), nullptr);
  EXPECT_FALSE(h.channel(2).isPlaying());
}

TEST(ClickSound, PlaysTheClickObjectsOwnAudio) {
  UiHarness h;
  // The click has a channel on its own scene object, apart from the numbered channels the other
  // tests read; at(0) throws if the object has none.
  AudioChannel& click = *h.object("buttonClick").audioChannels.at(0);
  EXPECT_FALSE(click.isPlaying());
  h.call("playClickSound");
  EXPECT_TRUE(click.isPlaying());
}

}  // namespace
}  // namespace lumora::testing
