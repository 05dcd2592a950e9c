// Films behind the screens (home film, scene films) with the film player's three event handlers,
// and the two navigation operations every home and play control uses.
#include "app/log.hpp"
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {
constexpr Vec3 kInView{0, 0, 9.99f};
constexpr Vec3 kParked{0, -1000, 10};
constexpr double kSceneFilmDelay = 1.7;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

const std::string* UI::currentSceneKey() const {
  if (currentGameNo >= 0 && static_cast<std::size_t>(currentGameNo) < thumbnail_array.size())
    return &thumbnail_array[static_cast<std::size_t>(currentGameNo)];
  appLog("scene " + std::to_string(currentGameNo) + " is not in the book: ignored");
  return nullptr;
}

// MoviePath on the film surface's player, from its start.
void UI::playMoviePath() {
  if (!scrMedia || !scrMedia->film) return;
  scrMedia->film->setSource(scrMedia->film->streamingAssetsPath() + "/" + MoviePath);
  scrMedia->film->play();
}

void UI::playHomeAnimation(const std::string& mName) {
  if (SceneObject* still = stillPicture())
    still->mainTexture =
        platform.resources.texture(mName == "Anim_02.mp4" ? content::home::kReverseStill.path : content::home::kPlayStill.path);
  MoviePath = "Home/" + mName;
  playMoviePath();
}

// The finished scene's film, after the page has had time to fade to its colour still.
Routine UI::delayPlayAnimation() {
  co_await wait(kSceneFilmDelay);
  delayAnim = 0;
  const std::string* key = currentSceneKey();
  if (!key) co_return;
  MoviePath = *key + ".mp4";
  playMoviePath();
}

// Which film ended is told by MoviePath, the path inside the films folder: the folder's own path
// on disk may hold any name.
void UI::EndReached(FilmPlayer*) {
  SceneObject* still = stillPicture();
  if (still && contains(MoviePath, "Anim"))
    still->mainTexture = platform.resources.texture(contains(MoviePath, "Anim_01") ? content::home::kReverseStill.path
                                                                                  : content::home::kPlayStill.path);
  ends = true;
  frameReady1 = false;
}

void UI::frameReadyDone(FilmPlayer*, long) {
  ends = false;
  frameReady1 = true;
  if (scrMedia) scrMedia->localPosition = kInView;
}

// A scene film about to play means the scene is finished: its sentence is read and it is saved.
void UI::prepareCompletedDone(FilmPlayer* vp) {
  ends = false;
  if (!vp || vp->source().empty() || contains(MoviePath, "Anim")) return;
  const std::string* key = currentSceneKey();
  if (!key) return;
  Phrases(*key);
  startPhraseReading = true;
  const std::string level = std::to_string(level_selection);
  auto marks = levelManager.find("Level" + level + "_scene_complete");
  if (marks != levelManager.end()) {
    marks->second[static_cast<std::size_t>(currentGameNo)] = 1;
    updateDatabase();
  }
  pushAnalyticsEvent("Level_" + level + "_Played");
}

void UI::hitHome() {
  noteBookClosed();
  hideCanvas(false);
  ends = false;
  platform.routines.cancel(delayAnim);
  delayAnim = 0;
  if (scrMedia) scrMedia->localPosition = kParked;
  internalPlay = true;
  roadBlockscreen = false;
  platform.cameraProjection = Projection::Perspective;
  playHomeAnimation("Anim_02.mp4");
  level_selection_popup = scene_menu_slideup = scene_menu = false;
  pushAnalyticsEvent("Home_Screen");
  gamescene_activity = false;
  button_lock = false;
  AllThreeFound = 0;
  nextPage_sound();
  startwordReading = false;
  tween = false;
  init_Wiggle();
  shareOffset = 0;
  Letter_elapsedTimer = 0;
  grow = false;
  dragging = false;
  letterReadingtmp = {};
  currentScreenName = kScreenHome;
}

void UI::hitPlay() {
  const float now = static_cast<float>(platform.clock.now());
  if (firsttimeUser) {
    // A first play opens scene 0 of the start level.
    button_lock = false;
    wiggleObject = 10;
    wiggle_elapsedTimer = 0;
    wiggle_startTimer = now;
    idle_startTimer = now;
    idle_elapsedTimer = 0;
    currentScreenName = kScreenGame;
    currentGameNo = 0;
    level_selection = Dtext != 0 ? Dtext : 1;
    level_check = level_selection - 1;
    checkForWordCount();
    firsttimeUser = false;
  } else if (Dtext != 0) {
    // A fixed start level keeps the scene last used.
    level_selection = Dtext;
    level_check = Dtext - 1;
    checkForWordCount();
    button_lock = false;
    dragging = false;
    alphaValue = 1;
    currentScreenName = kScreenGame;
  } else {
    // Automatic: the first play of a run looks for the first unfinished scene; later ones resume.
    if (!internalPlay) checkforInCompletedScene(level_selection);
    button_lock = false;
    currentScreenName = kScreenGame;
  }

  pauseFORfewseconds = false;
  skin.style(content::scenePage::kSceneObjectStyle).normal.textColor = {0.9647059f, 0.2627451f, 0.007843138f, 1};
  scene_menu_slidedown = scene_menu_slideup = false;
  scene_menu_slidedown_y = -sceneMenyYpos;
  resetWordArray();
  dropDownArrowY = 0;
  init_AnswerFound();
  resetWordArray();
  init_Wiggle();
  platform.routines.start(waitAndSlide());
  sceneCompleted = false;
  nextPage_sound();
  alphaValue = 1;
  if (Dtext != 0) {
    level_selection = Dtext;
    level_check = Dtext - 1;
  }
  checkForWordCount();
  firsttimeUser = false;
  button_lock = false;
  currentScreenName = kScreenGame;
  nextPage_sound();
  noteBookOpened();
}

}  // namespace lumora
