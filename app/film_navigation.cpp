// Films behind the screens (home film, scene films) with the film player's three event handlers,
// and the two navigation operations every home and play control uses.
#include "app/log.hpp"
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"
#include "content/book_rules.hpp"

namespace lumora {

namespace {
constexpr Vec3 kInView{0, 0, 9.99f};
constexpr Vec3 kParked{0, -1000, 10};
constexpr double kSceneFilmDelay = 1.7;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

const std::string* UI::currentSceneKey() const {
  if (shell.currentGameNo >= 0 && static_cast<std::size_t>(shell.currentGameNo) < book.thumbnail_array.size())
    return &book.thumbnail_array[static_cast<std::size_t>(shell.currentGameNo)];
  appLog("scene " + std::to_string(shell.currentGameNo) + " is not in the book: ignored");
  return nullptr;
}

// MoviePath on the film surface's player, from its start.
void UI::playMoviePath() {
  if (!shell.scrMedia || !shell.scrMedia->film) return;
  shell.filmPrepared = false;
  shell.scrMedia->film->setSource(shell.scrMedia->film->streamingAssetsPath() + "/" + shell.MoviePath);
  shell.scrMedia->film->play();
}

void UI::playFilm(const std::string& path) {
  shell.MoviePath = path;
  playMoviePath();
}

void UI::playHomeAnimation(const std::string& mName) {
  if (SceneObject* still = stillPicture())
    still->mainTexture =
        platform.resources.texture(mName == "Anim_02.mp4" ? content::home::kReverseStill.path : content::home::kPlayStill.path);
  playFilm("Home/" + mName);
}

// The film surface waits out of view until the scene's film shows its first frame; its player
// gets ready meanwhile.
void UI::playSceneFilmSoon() {
  if (shell.scrMedia) shell.scrMedia->localPosition = kParked;
  if (shell.scrMedia && shell.scrMedia->film) shell.scrMedia->film->expectFilm();
  shell.ends = false;
  platform.routines.cancel(shell.delayAnim);
  shell.delayAnim = platform.routines.start(delayPlayAnimation());
}

void UI::cancelSceneFilm() {
  platform.routines.cancel(shell.delayAnim);
  shell.delayAnim = 0;
}

// The finished scene's film, after the page has had time to fade to its colour still.
Routine UI::delayPlayAnimation() {
  co_await wait(kSceneFilmDelay);
  shell.delayAnim = 0;
  const std::string* key = currentSceneKey();
  if (!key) co_return;
  playFilm(*key + ".mp4");
}

// Which film ended is told by MoviePath, the path inside the films folder: the folder's own path
// on disk may hold any name.
void UI::EndReached(FilmPlayer*) {
  SceneObject* still = stillPicture();
  if (still && contains(shell.MoviePath, "Anim"))
    still->mainTexture = platform.resources.texture(contains(shell.MoviePath, "Anim_01") ? content::home::kReverseStill.path
                                                                                  : content::home::kPlayStill.path);
  shell.ends = true;
  shell.frameReady1 = false;
  // A scene film that could not be played ends without having been prepared: its scene is
  // finished all the same, so its sentence is read and it is saved as after a film.
  if (!shell.filmPrepared && !contains(shell.MoviePath, "Anim")) readFinishedScene();
}

void UI::frameReadyDone(FilmPlayer*, long) {
  shell.ends = false;
  shell.frameReady1 = true;
  if (shell.scrMedia) shell.scrMedia->localPosition = kInView;
}

// A scene film about to play means the scene is finished: its sentence is read and it is saved.
void UI::prepareCompletedDone(FilmPlayer* vp) {
  shell.ends = false;
  shell.filmPrepared = true;
  if (!vp || vp->source().empty() || contains(shell.MoviePath, "Anim")) return;
  readFinishedScene();
}

void UI::readFinishedScene() {
  const std::string* key = currentSceneKey();
  if (!key) return;
  Phrases(*key);
  startSentenceReading();
  markSceneSaved(shell.level_selection, shell.currentGameNo, true);
  updateDatabase();
  pushAnalyticsEvent("Level_" + std::to_string(shell.level_selection) + "_Played");
}

void UI::hitHome() {
  noteBookClosed();
  hideCanvas(false);
  shell.ends = false;
  cancelSceneFilm();
  if (shell.scrMedia) shell.scrMedia->localPosition = kParked;
  shell.internalPlay = true;
  closeLevelEndOverlay();
  platform.cameraProjection = Projection::Perspective;
  playHomeAnimation("Anim_02.mp4");
  dismissProgressOverlays();
  pushAnalyticsEvent("Home_Screen");
  resetSpelling();
  leavePage();
  nextPage_sound();
  init_Wiggle();
  shell.dragging = false;
  shell.goTo(kScreenHome);
}

void UI::hitPlay() {
  if (progress.firsttimeUser) {
    // A first play opens scene 0 of the start level.
    shell.currentGameNo = 0;
    setLevel(grownup.Dtext != 0 ? grownup.Dtext : 1);
  } else if (grownup.Dtext != 0) {
    // A fixed start level keeps the scene last used.
    setLevel(grownup.Dtext);
    shell.dragging = false;
  } else if (!shell.internalPlay) {
    // Automatic: the first play of a run looks for the first unfinished scene; later ones resume.
    checkforInCompletedScene(shell.level_selection);
  }
  shell.currentScreenName = kScreenGame;
  shell.skin.style(content::scenePage::kSceneObjectStyle).normal.textColor = {0.9647059f, 0.2627451f, 0.007843138f, 1};
  dismissProgressOverlays();
  openPageForPlay();
  nextPage_sound();
  checkForWordCount();
  forgetFirstTime();
  nextPage_sound();
  noteBookOpened();
}

}  // namespace lumora
