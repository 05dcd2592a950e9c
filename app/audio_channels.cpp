// The five audio channels of the object "UI", one per kind of sound, so that a new sound cuts off
// only the previous sound of its own kind; and the click sound of the object "buttonClick".
#include "app/log.hpp"
#include "app/ui.hpp"

namespace lumora {

namespace {
constexpr float kVolume = 0.5f;
constexpr std::size_t kMusic = 0, kPageTurn = 1, kWords = 2, kEffects = 3;
}  // namespace

AudioChannel* UI::channel(std::size_t index) const {
  return index < shell.audioSources.size() ? shell.audioSources[index] : nullptr;
}

// A missing clip leaves the channel without one, so it plays nothing.
void UI::playOn(AudioChannel* ch, const std::string& path) { playOn(ch, platform.resources.clip(path)); }

void UI::playOn(AudioChannel* ch, const AudioClip* clip) {
  ch->setClip(clip);
  ch->setVolume(kVolume);
  ch->play();
}

// Called every frame: a clip that ended starts again from its beginning, so the music loops
// whatever the channel's loop setting. It streams: decoded as it plays, not whole up front.
void UI::bg_music_loop(bool res) {
  AudioChannel* ch = channel(kMusic);
  if (!ch) return;
  if (!ch->isPlaying() && res) playOn(ch, platform.resources.music(kMusicClip));
  if (!res) ch->stop();
}

void UI::nextPage_sound() {
  AudioChannel* ch = channel(kPageTurn);
  if (!ch) return;
  ch->stop();
  if (!ch->isPlaying() && grownup.soundeffectsonoff) playOn(ch, "Sounds/Effects/advanceGame");
}

void UI::Sound_Effects(const std::string& snd) {
  AudioChannel* ch = channel(kEffects);
  if (!ch) return;
  ch->stop();
  if (!ch->isPlaying() && grownup.soundeffectsonoff) playOn(ch, "Sounds/effects/" + snd);
}

void UI::words(const std::string& snd) {
  AudioChannel* ch = channel(kWords);
  if (!ch) return;
  ch->stop();
  if (!ch->isPlaying()) playOn(ch, "Sounds/words/" + snd);
}

// One letter of the word being spelled: its phonics sound, or its name, said with a rising
// ("-other") tone while the letters pulse and a falling ("-final") one otherwise.
void UI::Phonemes(const std::string& snd) {
  AudioChannel* ch = channel(kWords);
  if (!ch) return;
  ch->stop();
  if (ch->isPlaying()) return;
  const std::string path =
      grownup.spellingOptions == 1 ? "Sounds/phonemes/" + snd : "Sounds/Letters/" + snd + (spelling.grow ? "-other" : "-final");
  playOn(ch, path);
}

// A sentence already being read is never cut off, not even by another scene's.
void UI::Phrases(const std::string& snd) {
  if (!shell.Phrase_source || shell.Phrase_source->isPlaying()) return;
  playOn(shell.Phrase_source, "Sounds/phrases/" + snd);
}

void UI::playClickSound() {
  SceneObject* click = platform.scene.find("buttonClick");
  if (!click || click->audioChannels.empty() || !click->audioChannels.front()) {
    appLog("the scene setup has no \"buttonClick\" object with audio: no click sound");
    return;
  }
  click->audioChannels.front()->play();
}

}  // namespace lumora
