// Construction, the scene setup and the start-up sequence.
#include "app/ui.hpp"

#include "app/log.hpp"
#include "content/book.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {
constexpr Vec3 kSurfaceScale{25, 11.60803f, 0.96f};
constexpr Vec3 kParkedAtStartUp{0, -1000, 9.99f};
}  // namespace

UI::UI(Platform& p) : platform(p) {
  // The book, copied so that the page can write the laid-out rectangles of sentence words.
  for (int s = 0; s < content::kSceneCount; ++s) {
    book.thumbnail_array[s] = content::kThumbnailArray[s];
    for (int w = 0; w < content::kWordColumns; ++w) book.gamescene_text[s][w] = content::kGamesceneText[s][w];
    for (int e = 0; e < content::kEntryRows; ++e)
      for (int c = 0; c < content::kPointColumns; ++c) book.gamescene_points[s][e][c] = content::kGamescenePoints[s][e][c];
    book.gamescene_text_audio[s] = content::kGamesceneTextAudio[s];
  }
  book.wordinscene_count = content::kObjectWordCount;
  fillGrownupTables();

  shell.CanvasHolder = platform.canvases.holder();
  shell.GUIclickMask = platform.canvases.clickMask();

  // The strips' picture buttons call the public operation the scene setup names for them
  // ("openBannerlink" with the banner's number). A name the app does not know is a fault of the
  // pack: the tap does nothing but log one line.
  platform.canvases.onButton = [this](const std::string& operation, int arg) {
    std::string error;
    if (!callOperation(operation, {arg}, error))
      appLog("canvas button " + operation + "(" + std::to_string(arg) + "): " + error);
  };
}

UI::~UI() { platform.canvases.onButton = nullptr; }

// Values the scene setup gives the component after construction: the style sheet and the number
// of scenes the completion logic walks.
void UI::applySceneSetup() {
  std::string text, error;
  if (!platform.resources.readText("skin.json", text))
    appLog("skin.json is missing or cannot be read: screens draw with empty styles");
  else if (!shell.skin.load(text, error))
    appLog("skin.json is not a valid style sheet: " + error);
  // A pack without its font says so now (and lists it as missing); its texts draw as nothing.
  if (!shell.skin.font().empty()) platform.gui.preloadFont(shell.skin.font());
  book.totalScenes = platform.sceneSettings.totalScenes;
}

void UI::start() {
  applySceneSetup();
  // 1. The strips belong to the play-more page only.
  hideCanvas(false);
  // 2. Film surface, parked out of view until its first frame.
  wireFilmSurface();
  // 3. Device class.
  determineDeviceType();
  // 4. Both flat objects fill the page rectangle; the home film opens the app.
  if (shell.scrMedia) shell.scrMedia->localScale = kSurfaceScale;
  if (SceneObject* still = stillPicture()) still->localScale = kSurfaceScale;
  playHomeAnimation("Anim_02.mp4");
  // 5. Progress.
  openChildren();
  openProgressStore();
  // 6. The component's own object never shows or takes a drag.
  if (SceneObject* own = platform.scene.find("UI")) {
    own->localPosition = {0, 0, 0};
    own->localScale = {0, 0, 0};
  }
  // 7. A child's book never dims mid-page.
  platform.device.setKeepAwake(true);
  // 8.
  shell.dragging = false;
  // 9.
  collectAudioChannels();
  // 10. The page clock and the found counts of every entry position.
  resetReading();
}

UI::FirstFrameResources UI::firstFrameResources() {
  namespace home = content::home;
  return {{home::kReverseStill.path, home::kLogo.path, home::kHelp.path, home::kSettings.path,
           home::playMorePicture().path, home::kPrivacyLink.path},
          kMusicClip};
}

void UI::wireFilmSurface() {
  shell.scrMedia = platform.scene.find("VideoManager");
  if (!shell.scrMedia || !shell.scrMedia->film) {
    appLog("the scene setup has no film surface \"VideoManager\" with a film player: films are off");
    return;
  }
  FilmPlayer* film = shell.scrMedia->film;
  film->sendFrameReadyEvents = true;
  film->onEndReached = [this, film] { EndReached(film); };
  film->onFrameReady = [this, film](std::int64_t frame) { frameReadyDone(film, static_cast<long>(frame)); };
  film->onPrepared = [this, film] { prepareCompletedDone(film); };
  shell.scrMedia->localPosition = kParkedAtStartUp;
}

// Only these three spellings of the tablet's model name count; anything else is a phone-sized
// screen that takes the larger sentence fonts.
void UI::determineDeviceType() {
  const std::string model = platform.device.model();
  const std::string head = model.substr(0, 4);
  shell.deviceType = !(model.size() >= 4 && (head == "iPad" || head == "iPAD" || head == "IPAD"));
}

void UI::collectAudioChannels() {
  shell.audioSources.clear();
  if (SceneObject* own = platform.scene.find("UI")) shell.audioSources = own->audioChannels;
  shell.Phrase_source = channel(4);
  if (shell.audioSources.size() < 5)
    appLog("the object \"UI\" has " + std::to_string(shell.audioSources.size()) +
           " audio channels, five are needed: the missing kinds stay silent");
}

SceneObject* UI::stillPicture() const { return platform.scene.find("homeTemp"); }
}  // namespace lumora
