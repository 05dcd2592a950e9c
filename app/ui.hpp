// UI: the whole app as one component. Each subsystem owns its state: one struct declared in its
// own folder (app/shell_state.hpp, app/book_state.hpp, reading/reading_state.hpp, and so on), held
// here as one member each, with the folder's registry rows beside it (describe_*.cpp), through which
// tests and the control mode read and drive every field under its own name. A folder writes only
// its own struct; what it needs done to another's state it asks of that folder's operations.
// Behaviour is spread over the subsystem folders (app/, reading/, spelling/, progress/, grownup/),
// each file defining the operations it owns.
//
// The host calls four entry points and nothing else: the constructor, start() once before the
// first frame, frameTick() once per frame and guiPass() once per GUI event of a frame. Timed
// routines, film events and canvas-button calls arrive on the same main thread between frames.
//
// guiPass runs 2E+2 times a frame for E input events (a layout pass before each event's pass, then
// a layout and a repaint pass). So a screen's draw operation changes state only when a control
// reports a click (which happens in exactly one pass), never as a side effect of drawing; anything
// that moves with time belongs to the frame tick.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/book_state.hpp"
#include "app/registry.hpp"
#include "children/child_layout.hpp"
#include "children/children_state.hpp"
#include "app/shell_state.hpp"
#include "grownup/grownup_state.hpp"
#include "learning/learning_state.hpp"
#include "platform/platform.hpp"
#include "progress/progress_state.hpp"
#include "reading/reading_state.hpp"
#include "spelling/spelling_state.hpp"

namespace lumora {


class UI {
 public:
  explicit UI(Platform& platform);
  ~UI();
  UI(const UI&) = delete;
  UI& operator=(const UI&) = delete;

  // --- entry points ---
  void start();
  void frameTick();
  void guiPass();
  // The host has shown the frame just run (on the screen, or headless, once its passes are done).
  void frameShown();

  // The pack's pictures and sound that start() and the first frame load (the home film's still
  // first, the home screen's pictures over it, the music, which streams), for a host that can
  // load them while its window opens, so the first frame loads none of them itself.
  struct FirstFrameResources {
    std::vector<std::string> pictures;
    std::string music;
  };
  static FirstFrameResources firstFrameResources();

  // Awaitable for timed routines: `co_await wait(0.4);` resumes 0.4 s of app time later.
  auto wait(double seconds) { return platform.routines.wait(seconds); }

  // --- reflection (app/registry.hpp) ---
  // Every field under its own name: tables as arrays, dictionaries as objects.
  nlohmann::json stateJson() const;
  // Assigns a field from its JSON form; an unknown or platform-supplied field gives false.
  bool setField(const std::string& name, const nlohmann::json& value, std::string& error);
  // Calls an operation with int, bool or text arguments; a timed routine is started; unknown gives false.
  bool callOperation(const std::string& name, const std::vector<nlohmann::json>& args, std::string& error);

  Platform& platform;

  // The state, one struct per subsystem, each declared in the folder that owns it.
  ShellState shell;        // app/shell_state.hpp
  BookState book;          // app/book_state.hpp
  ReadingState reading;    // reading/reading_state.hpp
  SpellingState spelling;  // spelling/spelling_state.hpp
  ProgressState progress;  // progress/progress_state.hpp
  GrownupState grownup;    // grownup/grownup_state.hpp
  LearningState learning;  // learning/learning_state.hpp: the learning log and the progress view
  ChildrenState family;    // children/children_state.hpp: who shares the device, the chooser, the list

  // ============================================================================================
  // Screens and animation steps, in the order guiPass and frameTick call them
  // ============================================================================================
  void drawHome();                 // "Home", play-more page closed
  void drawScenePage();            // "gamescene", no activity
  void drawSpellingActivity();     // "gamescene", gamescene_activity
  void drawSceneTopButtons();      // "gamescene", over the page or the activity
  void drawLiftedTile();           // "gamescene", gamescene_activity: the held or flying tile, on top
  void drawOptions();              // "Options", with the reset popup
  void drawProgressView();         // "ProgressView"
  void drawLevelEndOverlay();      // roadBlockscreen, no gate open
  void drawLevelEndScreen();       // "roadBlockscreen"
  void drawAbout();                // "About", with the keyboard
  void drawSceneMenu();            // scene_menu
  void drawNewsletterPopup();      // popupEnable
  void drawPlayMoreClose();        // playmore
  void drawLevelPicker();          // level_selection_popup
  void drawParentGate();           // parentgate_no 1..kLastGate
  void drawChildChooser();         // "ChildChooser"
  void drawChildrenList();         // "Children", with its popups

  void advanceLetterPulse();       // grow
  void advanceReadingClock();      // startwordReading
  void advanceArrowDrop();         // dropDownArrow
  void advanceJumpInMid();         // jumpInMid
  void advanceJumpIn();            // jumpIn
  void advanceJumpBackMid();       // jumpBackMid
  void advanceJumpBack();          // jumpBack
  void advanceFadeOut();           // fadeOut
  void advanceFadeIn();            // fadeIn
  void advanceScenePage();         // the scene page shown: page and idle clocks, hints, completion
  void layOutSpellingActivity();   // the activity shown: the text strip measured, the wells placed
  void keepScenePageLoaded();      // the activity shown: the page's pictures kept for its closing
  void advanceParentGate();        // parentgate_no 1..6: the click mask, the banner held, the shake
  void advanceBannerSlide();       // bannerSlide
  void advanceTileFlight();        // tween
  void advanceSceneMenuSlideDown();  // scene_menu_slidedown
  void advanceSceneMenuSlideUp();  // scene_menu_slideup
  void ReleaseBlueBox();           // a held tile when the touch has ended

  // Operations that one folder calls and another owns (reading, spelling, progress, grown-up)
  void colorReveal();              // reading: the last word is spelled; the page turns to colour
  void selectScene(int i);         // reading: open scene i at the current level
  void sceneRefresh();             // reading: reload the current scene
  void init_SlideLeft();           // reading: the level-start cue, half a second later
  void restartPageClock();         // reading: the page clock counts from now
  void resetReading();             // reading: found counts, the count of spelled words and the page clock start over
  void leavePage();                // reading: the page is left; its count and clock start over, no pick locks the next one
  void unlockPage();               // reading: a page tap may open an activity again
  void backOnPage();               // reading: an activity has closed; the spelled words are counted again
  int takePickedEntry();           // reading: the entry of the last picture object tapped, forgotten once taken
  void stopHints();                // reading: an activity opens; no object wiggles, the idle clock starts over
  void openPageForPlay();          // reading: play starts on the page: counts, hints and arrows as new, the level cue
  void dismissProgressOverlays();  // progress: the level picker and the scene menu are gone at once
  void forgetFirstTime();          // progress: play has started, so the next play resumes
  void setLevel(int level);        // shell: the level in use, 1..4
  void startBookAfresh();          // shell: the next Play starts from level 1, scene 0, not resuming
  void playFilm(const std::string& path);  // shell: this film, relative to the streaming assets, from its start
  void playSceneFilmSoon();        // shell: the finished scene's film a moment later, its surface parked till then
  void cancelSceneFilm();          // shell: the scene film asked for does not start
  int addFoundLetter(int entry);   // reading: one more letter of the entry is placed; the count now
  void clearFoundLetters(int entry);  // reading: none of the entry's letters counts as placed
  void setColourOpacity(float alpha);  // reading: the page's colour layer (the found picture's fade-in drives it too)
  void startSentenceReading();     // reading: the sentence recording lights its words as it plays
  void closeLevelEndOverlay();     // reading: the level-end overlay is gone
  void openSceneMenu();            // progress: the scene menu slides down
  void openLevelPicker();          // progress: the level picker is up
  void markSceneStatus(int level, int scene, bool finished);  // progress: "LevelN_status", made when missing
  void markSceneSaved(int level, int scene, bool saved);      // progress: "LevelN_scene_complete", the saved mark
  void markBookFinished(bool finished);  // progress: "All4Completed", every scene of every level is finished
  void checkforAll4Completed();    // reading: marks whether every scene of every level is finished
  void openParentGate(int purpose);  // grown-up: the gate for purpose 1..kLastGate, with a new question
  void openParentGateForApp(int app);  // grown-up: the gate before a sibling app's store page (1..3)
  void closeParentGate();          // grown-up: no gate
  void closeGrownupPopups();       // grown-up: the reset popup, the newsletter popup and the play-more page are down
  void scrollSceneMenu(float dx);  // progress: the thumbnail strip moves by dx
  void scrollAbout(float dy);      // grown-up: the about screen moves by dy
  void resetSpelling();            // spelling: the activity closes and its word stops: no flight, reading or pulse
  Routine delayObjectSelect();     // spelling: a found word opens its activity 0.7 s later
  void dropdownReset();            // progress: ask the scene menu to close
  void parentgate_quest();         // grown-up: a new gate question
  void playMorePage();             // grown-up: open the play-more page

  // ============================================================================================
  // Operations, by owner
  // ============================================================================================
  // Shell
  void hideCanvas(bool status);
  bool goodButton(const Rect& bounds, const std::string& caption, const gui::Style& btnStyle);
  void AutoResize(int fixedWidth, int fixedHeight);
  // Audio
  void bg_music_loop(bool res);
  void nextPage_sound();
  void words(const std::string& snd);
  void Phonemes(const std::string& snd);
  void Sound_Effects(const std::string& snd);
  void Phrases(const std::string& snd);
  void playClickSound();
  // Films and navigation
  void playHomeAnimation(const std::string& mName);
  Routine delayPlayAnimation();
  void EndReached(FilmPlayer* vp);
  void frameReadyDone(FilmPlayer* vp, long num);
  void prepareCompletedDone(FilmPlayer* vp);
  void readFinishedScene();  // its film starts (or cannot): the sentence is read, the scene saved
  void hitHome();
  void hitPlay();
  void playFromHome();             // the home screen's Play for the child playing now
  // Content
  void checkForWordCount();
  // Spelling
  void selectActivityObject(int j);
  void random3Text(const std::string& word);
  void bluebox(int n);
  void RandomizerArray(std::vector<int>& values);
  void leaveSpellingActivity();    // the back button or key: back to the page
  // Reading
  void resetWordArray();
  void init_AnswerFound();
  void init_Wiggle();
  void AlphaButton(const Texture* ico, const Rect& objRect);
  Routine delayTopObjectSelect(int j);
  // A delayed pick made on page visit `visit` may still act: the page is on show, not left or
  // started afresh since, and no activity has opened meanwhile (a second quick tap's wait).
  bool pickStillOnItsPage(int visit) const;
  void nextArrow(int k);
  void checkInbetweenCompletedScene();
  void checkforInCompletedCurrentScene(int levelNo);
  void checkforInCompletedScene(int levelNo);
  Routine animationWait();
  void replayLevel();
  void playNextLevel();
  Routine waitAndSlide();
  // Progress
  void createDatabase();
  void updateDatabase();
  void Save();
  void LoadDB();
  void ResetAll();
  // Grown-up
  // Links of the settings file. An entry without an address opens nothing and logs one line
  // naming the entry (`what`).
  void openNamedLink(const std::string& name);
  void openAddress(const std::string& address, const std::string& what);
  Routine parentgate_checkAnswer();
  void openBannerlink(int i);      // banner i (0..4) of the banner strip: the gate, purpose 4
  void openBookslink(int i);       // book i (0..11) of the books-and-apps strip: the gate, purpose 1
  void openApplink(int i);         // sibling app i (1..3) of the books-and-apps strip: the gate, purpose 3
  void changeBanner();             // the banner strip's next glide; repeats every 10 s
  void resetBannerPos();           // stops the repeating changeBanner
  void closePlayMorePage();        // strips hidden, banner stopped: the close button and the back key
  Routine HTTPClient(std::string email);  // the newsletter sign-up; drives the popup
  void pushAnalyticsEvent(const std::string& name);
  Routine RequestReviews();
  // Learning log: the moments of play it records, told by the folders where they happen
  void noteWordOpened(const std::string& word);  // a spelling activity opens
  void noteRefusedDrop(const std::string& tile, const std::string& well);  // letters of a drop sent back
  void noteWordSpelled();
  void noteWordLeft();
  void noteHintShown(int entry);
  void noteSceneFinished();
  void noteBookOpened();           // play starts
  void noteBookClosed();           // the way home from the book
  // Progress view
  void openProgressView();         // the gate's right answer for the options screen's "Progress"
  void closeProgressView();        // back to the options screen
  void showProgressOf(int child);  // the child picker
  void keepProgressFigures();      // frame tick: a view shown without being opened works its figures out
  void saveReport();               // "Save report": report-<child>-<date>.html and .csv
  // Children
  void openChildren();             // start-up: children.json, or child 1 alone
  void saveChildren();             // children.json, whole and atomically
  void openChildChooser();
  void chooseChild(int id);        // the chooser's tap: that child's progress, then Play
  void openChildrenList();         // the grown-up's list, after the gate
  void leaveChildrenList();        // its back button or the back key: a popup closes, else the options screen
  void addChild(const std::string& avatar, const std::string& name);
  void renameChild(int id, const std::string& name);
  void setChildAvatar(int id, const std::string& avatar);
  void resetChild(int id);
  void removeChild(int id);        // files moved into children/removed/


 private:
  void applySceneSetup();
  void determineDeviceType();
  void wireFilmSurface();
  void playMoviePath();
  void openProgressStore();        // the current child's progress file into the tables
  std::string progressFileName() const;
  void collectAudioChannels();
  void trackTouches();
  void applyScroll();
  void handleBackKey();
  SceneObject* stillPicture() const;
  // thumbnail_array[currentGameNo], or nullptr (with a log line) when currentGameNo names no scene.
  const std::string* currentSceneKey() const;
  AudioChannel* channel(std::size_t index) const;
  void playOn(AudioChannel* ch, const std::string& path);
  void playOn(AudioChannel* ch, const AudioClip* clip);

  // Parent gate and links
  bool parentGateOpen() const { return grownup.parentgate_no >= 1 && grownup.parentgate_no <= kLastGate; }
  void pressGateKey(int row);
  bool gateAnswerRight() const;
  void carryOutGatePurpose();
  void fillGrownupTables();
  // About screen, keyboard and newsletter
  void drawAboutPage();
  void drawEmailField();
  void drawKeyboard();
  // The keyboard's background and keys in the current layout; the key pressed in this pass, or "".
  std::string drawKeyboardKeys();
  // What a key types in the current layout; "" for backspace and the layout keys.
  std::string keyboardText(const std::string& name) const;
  void pressLayoutKey(const std::string& name);  // "123", "abc" and "shift" switch the layout
  void setKeyboardLayout(const std::string& type);
  void pressKeyboardKey(const std::string& name);
  void openFeedbackMail();
  void signUp();

  // Learning log and progress view
  void appendLearningEvent(learning::LearningEvent event);
  learning::LearningEvent wordEvent(learning::EventKind kind) const;
  learning::ProgressMarks savedMarksOf(int child) const;
  void refreshProgressFigures();

  // Children
  void drawChildrenPopup();
  std::vector<Child> childrenOnDisk(std::vector<Child> named, const std::string& today) const;
  int nextChildId() const;
  void writeEmptyProgress(int id);
  std::string moveChildFilesAside(int id);
  ChildGridTiles childrenListTiles;  // where the grown-up's list places its tiles: drawn, never state

};

}  // namespace lumora
