// UI: the whole app as one component. This header is the map of the app's state: every field,
// grouped in [SECTION] blocks by the subsystem that owns it, with its initial value. Behaviour is
// spread over the subsystem folders (app/, reading/, spelling/, progress/, grownup/), each file
// defining the operations it owns; each folder describes its fields and operations for the
// registry (app/registry.hpp) in one function, through which tests and the control mode read and
// drive the state by name. Every data field below has a row there (a test checks it).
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

#include "app/registry.hpp"
#include "learning/learning_state.hpp"
#include "platform/platform.hpp"

namespace lumora {

// The values of currentScreenName.
inline constexpr std::string_view kScreenHome = "Home";
inline constexpr std::string_view kScreenGame = "gamescene";
inline constexpr std::string_view kScreenRoadBlock = "roadBlockscreen";  // the level-end screen
inline constexpr std::string_view kScreenOptions = "Options";
inline constexpr std::string_view kScreenAbout = "About";
inline constexpr std::string_view kScreenLevelScrollChooser = "Level_ScrollChooser";  // draws nothing
inline constexpr std::string_view kScreenLevelSelect = "LevelSelect";                  // draws nothing
inline constexpr std::string_view kScreenProgressView = "ProgressView";  // the grown-up's progress view

// A touch that travels more than this many screen pixels sideways from where it began is a drag.
inline constexpr float kDragDistance = 60;

// The background music, played on every screen but the scene page.
inline constexpr const char* kMusicClip = "Sounds/background_music";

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

  // The pack's pictures and sounds that start() and the first frame load and that take long to
  // decode (the home film's still, the music), for a host that can load them while its window opens.
  struct FirstFrameResources {
    std::vector<std::string> pictures;
    std::vector<std::string> clips;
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

  LearningState learning;  // learning/learning_state.hpp: the learning log and the progress view

  // ============================================================================================
  // [SECTION] Shell: screens, frame cycle, touches
  // ============================================================================================
  std::string currentScreenName{kScreenHome};  // one of the kScreen... values above
  int currentGameNo = 0;                   // scene index 0..11
  int level_selection = 1;                 // level 1..4
  int level_check = 0;                     // level_selection - 1, for the level picker
  bool button_lock = false;                // a page tap is turning into a spelling activity
  gui::Skin skin;                          // style sheet of the scene setup (skin.json)
  std::vector<CanvasNode*> CanvasHolder;   // canvas strips of the scene setup; [1] banner, [3] books and apps
  CanvasNode* GUIclickMask = nullptr;      // blocks taps on the strips while active
  bool dragging = false;                   // a horizontal one-finger drag is in progress
  Vec2 touchstartPos;                      // screen pixels, where the current touch began
  std::optional<Touch> theTouch;           // first touch of the last frame that had one; empty before any
  Vec2 mousePos;                           // last touch position on the canvas (x stretched, y downward)
  Vec3 speed;                              // scroll velocity, screen pixels per frame (x negated)
  Vec3 avgSpeed;                           // speed smoothed during a drag; handed to speed when it ends
  float rotationSpeed = 1.0f;              // speed -> scroll position change per frame
  float lerpSpeed = 1.0f;                  // decay of speed per second without a drag
  Color guiTint;                           // the GUI tint read at the start of the pass; the page fades with its rgb

  // Layout scaling and device class
  int AppWidth = 2048;                     // reference canvas width; never changes
  int AppHeight = 1536;                    // reference canvas height; never changes
  float AppOffset = 0;                     // side margin of the scaled canvas, screen pixels
  float BGStretchRatio = 0;                // the same margin in canvas units
  float xRatio = 0;                        // screen width / AppWidth
  float yRatio = 0;                        // screen height / AppHeight: the canvas scale
  bool deviceType = false;                 // true on every device that is not an iPad

  // Audio channels
  std::vector<AudioChannel*> audioSources; // channels of the object "UI": music, page turn, words, effects, phrase
  AudioChannel* Phrase_source = nullptr;   // audioSources[4], the scene sentence

  // Films and navigation
  SceneObject* scrMedia = nullptr;         // the film surface "VideoManager"
  std::string MoviePath = "Home/Anim_02.mp4";  // film last given to the player, relative to the streaming assets
  bool ends = false;                       // the last film has reached its end
  bool frameReady1 = false;                // a frame of the current film has been shown
  RoutineHandle delayAnim = 0;             // the pending delayPlayAnimation, for hitHome to cancel
  bool internalPlay = false;               // set by the first hitHome: play then resumes the current scene

  // ============================================================================================
  // [SECTION] Content: the book, copied from content/book.hpp at construction
  // ============================================================================================
  std::array<std::string, 12> thumbnail_array;                              // scene keys
  std::array<std::array<std::string, 7>, 12> gamescene_text;                // sentence words, "" after the last
  std::array<std::array<std::array<std::string, 5>, 6>, 12> gamescene_points;  // word, x, y, w, h as text
  std::array<int, 12> wordinscene_count{};                                  // required entries per scene at this level
  std::array<std::array<float, 8>, 12> gamescene_text_audio{};              // word onsets, then the phrase end
  std::array<int, 4> levelOrder{1, 2, 3, 4};                               // level search order
  std::array<std::array<float, 4>, 7> wordRectarray{};                      // laid-out sentence word rectangles
  int totalScenes = 3;                                                      // scenes walked; the scene setup gives 12

  // The grown-up area's tables (content/grownup_tables.hpp), and the shop links of the settings file
  std::array<std::array<std::string, 2>, 11> parentgate_key_array;  // gate keypad: key name, number word
  std::array<std::array<std::string, 2>, 34> keybd_row1;            // keyboard: numbers layout, letters layout
  std::array<std::array<std::string, 2>, 21> keybd_conv;            // named key -> the text it types
  std::array<std::string, 12> buybooks;                             // shop link of each book set, "" for none
  std::array<std::array<std::string, 2>, 5> crossSellBanner;        // banner title and shop link; row 4 repeats row 0

  // ============================================================================================
  // [SECTION] Reading: scene page, objects and hints, completion, colour reveal
  // ============================================================================================
  int sentenceFontsize = 120;              // base size of sentence words and text objects
  float phraseYpos = 1320;                 // top of the sentence strip
  float centerAllign = 1278;               // scene picture width beyond the canvas
  bool startPhraseReading = false;         // the sentence recording plays and lights its words
  int spellingTextcoord = 0;               // column of the last tapped sentence word
  float elapsedTimer = 0;                  // seconds since startTimer while all objects are complete
  float startTimer = 0;                    // time mark of the page clock
  std::map<std::string, int> dictionary;   // "Answer_found_blue_" + entry -> letters placed
  int AllThreeFound = 0;                   // complete required entries of the scene
  int topGraphic = 0;                      // entry of the last picture object tapped
  int pageVisit = 0;                       // fresh starts of the page (found counts cleared); a delayed pick keeps its own
  float alphaPixel = 0;                    // opacity under the last object tap
  bool wiggle = false;                     // the hinted object wiggles
  int wiggleObject = 10;                   // hinted entry; 10 is none
  float wiggleRotation = 0;                // wiggle angle, degrees
  float wiggle_shakeAmount = 5;            // largest wiggle angle
  float wiggle_startTimer = 0;             // when the wiggle began
  float wiggle_elapsedTimer = 0;           // age of the wiggle
  int wiggleArrayNum = 0;                  // position in the round of hint candidates
  float idle_startTimer = 0;               // last counted interaction
  float idle_elapsedTimer = 0;             // seconds since idle_startTimer
  bool sceneCompleted = false;             // completion recorded; arrows shown
  bool pauseFORfewseconds = false;         // the pause before the first completion since play has passed
  bool dropDownArrow = false;              // the arrows are dropping in
  float dropDownArrowY = 0;                // top of the arrows
  bool roadBlockscreen = false;            // the level-end overlay is up
  float alphaValue = 0;                    // opacity of the page picture once the reveal begins; 1 from the first scene entry
  bool fadeOut = false;                    // the page picture fades out
  RoutineHandle animationWaitRoutine = 0;  // the pending pause before the first completion since play; 0 none

  // ============================================================================================
  // [SECTION] Spelling: activity, tiles, word reading, picture motions
  // ============================================================================================
  // Activity set-up
  bool gamescene_activity = false;         // the spelling activity is shown instead of the page
  int gamescene_activity_no = 0;           // entry being spelled
  std::string spellingTexture;             // path of the entry's black-and-white spelling picture; "" in text mode
  Rect spelling_pos;                       // where the picture (or the text strip) is drawn now
  Rect textSpellingPos;                    // the area tile homes keep clear of: the picture's final place or the text band
  bool TextLRect = false;                  // text mode: the next GUI pass measures the strip and deals again
  std::string ObjectHolderText;            // caption of the picture button; only sentence-word entries show one
  std::string blueboxString;               // the three distractor letters (level 4)
  std::string blueboxText;                 // the tiles' letters in tile order: the word, then the distractors
  std::vector<std::array<float, 2>> TILES; // tile cells of the last deal, (x, y)
  std::array<std::array<float, 2>, 7> bluebox_array{{{0, 0}, {0, 0}, {0, 0}, {2500, 0}, {0, 0}, {0, 0}, {0, 0}}};  // tile homes
  std::array<std::array<float, 2>, 7> dummybox_array{{{0, 0}, {0, 0}, {0, 0}, {2500, 0}, {0, 0}, {0, 0}, {0, 0}}};  // tile positions now
  std::array<std::array<float, 3>, 4> answerbox_array{};  // wells: x, y, filled (0 or 1)
  std::array<std::string, 4> answerbox_letter{"a", "a", "a", "a"};  // wells' letters
  float greyBoxYaxis = 1249;               // top of the well row

  // Tiles: drag, drop and flight
  int draggable_obj = -1;                  // tile held, -1 for none
  bool box_draggable = false;              // a tile is held
  Rect r;                                  // the tile rectangle tested last
  float offsetx = 0, offsety = 0;          // grab offset: pointer minus the held tile's top-left
  int greyBoxnum = 0;                      // well found by the last drop test's scan
  bool tween = false;                      // an accepted tile flies into its well
  int tweenStart = 0;                      // the flying tile
  bool drawLayout = false;                 // the wells may be laid out (from the activity's second frame)

  // Word reading and picture motions
  bool startwordReading = false;           // the word is complete; its reading is pending or runs
  double Letter_elapsedTimer = 0;          // reading clock: seconds since the last tile settled
  int letter_timer = 0;                    // reading position: letter 0..n-1, n the whole word, n+1 the closing pause
  Vec4 letterReadingtmp;                   // pulse value; x runs between 0 and 70
  float shareOffset = 0;                   // pulse as the highlighted tiles grow by it
  bool grow = false;                       // pulses run
  bool fadeIn = false;                     // the colour picture fades in
  Vec4 LetterstartMarker, LetterendMarker; // start and end of a fade (x is used)
  float LetterDistance = 0;                // length of that fade
  float LetterstartTime = 0;               // its start
  bool jumpInMid = false, jumpIn = false;  // the picture's jump into the activity
  bool jumpBackMid = false, jumpBack = false;  // and back onto the page
  Vec4 startMarker, middleMarker, endMarker;   // key rectangles of the motion that runs now
  float startTime = 0;                     // start of that motion
  float journeyLength = 0;                 // its length
  float tweenSpeed = 600;                  // its speed

  // ============================================================================================
  // [SECTION] Progress: the store and its file, level picker and scene menu
  // ============================================================================================
  std::map<std::string, std::array<int, 12>> levelManager;      // "LevelN_scene_complete": the saved marks
  std::map<std::string, std::array<int, 12>> scene_completion;  // "LevelN_status": 1 = complete
  std::map<std::string, bool> levelCompletion;                  // "All4Completed"
  std::vector<std::string> DBTextArray;    // the 48 lines last written
  bool firsttimeUser = true;               // no progress existed at start-up, or it was wiped
  bool scene_menu = false;                 // the scene menu is up
  bool scene_menu_slidedown = false;       // it slides down
  bool scene_menu_slideup = false;         // it slides up
  float scene_menu_slidedown_y = -395;     // its offset: -395 up, 0 down
  float sceneMenyYpos = 395;               // slide distance
  float sceneMenu_startTime = 0;           // start of the slide
  Vec2 MenuscrollPosition;                 // thumbnail strip scroll
  bool level_selection_popup = false;      // the level picker is up

  // ============================================================================================
  // [SECTION] Grown-up: settings, gate, about and play-more, keyboard, analytics and review
  // ============================================================================================
  int Dtext = 0;                           // start level: 0 automatic, or 1..4
  bool bgMusiconoff = true;                // music on
  bool soundeffectsonoff = true;           // page turn and effects on
  bool onoff = true;                       // idle hints on
  int spellingOptions = 1;                 // 1 phonics sounds, otherwise letter names
  bool resetPopup = false;                 // reset confirmation of the options screen
  int parentgate_no = 0;                   // 0 no gate, 1..5 the gate's purpose
  std::string parentgate_questionlabel;    // the gate's question as shown
  std::string parentgate_answerlabel;      // digits typed so far, blank-separated: at most "1 2 3 4"
  int random_badge1 = 0, random_badge2 = 0, random_badge3 = 0, random_badge4 = 0;  // keypad rows of the asked digits
  int pgate_ans_1 = 0, pgate_ans_2 = 0, pgate_ans_3 = 0, pgate_ans_4 = 0;          // keypad rows typed
  bool waitSate_enabled = false;           // an answer is judged or the box shakes: keys do nothing
  bool bShake = false;                     // the box shakes after a wrong answer
  int shakeAmount = 50;                    // largest sideways shake, canvas units
  int findbookNo = 0;                      // book (0..11) or banner (0..4) chosen before the gate opened
  int bookNo = 0;                          // sibling app (1..3) chosen before the gate opened
  bool playmore = false;                   // the play-more page is up
  bool bannerSlide = false;                // the banner strip glides
  Vec2 AboutscrollPosition;                // about screen scroll
  Vec2 bannerSlidePos;                     // x: the banner bar value of this frame's glide
  float bannerstartTime = 0;               // when the glide began
  Vec2 bannerstartMarker, bannerendMarker; // x: bar values at the glide's start and end
  float bannerjourneyLength = 0;           // between the markers: 0.25 once the banner has moved
  RoutineHandle bannerTimer = 0;           // the repeating changeBanner, for resetBannerPos to cancel
  bool keyboard_enable = false;            // the on-screen keyboard is open
  std::string keybdtype = "lwr";           // keyboard layout: "lwr", "upper" or "num"
  int key_index = 1;                       // keybd_row1 column in use: 1 letters, 0 numbers and symbols
  std::string caps = "lwr_";               // key picture prefix of the layout's letter keys: "lwr_" in "lwr"
  std::string go_email = "email address";  // the address typed so far; the placeholder until then
  bool popupEnable = false;                // the newsletter result popup
  int emailsubState = 0;                   // popup text: 0 waiting for the server, 1 subscribed, 2 error
  std::shared_ptr<ReviewManager> _reviewManager;  // created anew for each review request
  std::optional<ReviewInfo> _playReviewInfo;      // held from a successful request until launched

  // ============================================================================================
  // Screens and animation steps, in the order guiPass and frameTick call them
  // ============================================================================================
  void drawHome();                 // "Home", play-more page closed
  void drawScenePage();            // "gamescene", no activity
  void drawSpellingActivity();     // "gamescene", gamescene_activity
  void drawSceneTopButtons();      // "gamescene", over the page or the activity
  void drawOptions();              // "Options", with the reset popup
  void drawProgressView();         // "ProgressView"
  void drawLevelEndOverlay();      // roadBlockscreen, no gate open
  void drawLevelEndScreen();       // "roadBlockscreen"
  void drawAbout();                // "About", with the keyboard
  void drawSceneMenu();            // scene_menu
  void drawNewsletterPopup();      // popupEnable
  void drawPlayMoreClose();        // playmore
  void drawLevelPicker();          // level_selection_popup
  void drawParentGate();           // parentgate_no 1..5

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
  void advanceParentGate();        // parentgate_no 1..5: the click mask, the banner held, the shake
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
  Routine delayObjectSelect();     // spelling: a found word opens its activity 0.7 s later
  void dropdownReset();            // progress: ask the scene menu to close
  void parentgate_quest();         // grown-up: a new gate question
  void playMorePage();             // grown-up: open the play-more page

  // ============================================================================================
  // Operations, by owner
  // ============================================================================================
  // Shell
  void hideCanvas(bool status);
  bool goodButton(const Rect& bounds, const std::string& caption, gui::Style& btnStyle);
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
  void hitHome();
  void hitPlay();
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
  void checkforAll4Completed();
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
  // False while a parent gate lies over the screens. A screen beneath draws its buttons under
  // `platform.gui.setEnabled(screenButtonsLive())` (and sets it back to true after), so they show
  // but take no touch and every touch reaches the gate's keys.
  bool screenButtonsLive() const;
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
  void saveReport();               // "Save report": report-<child>-<date>.html and .csv

 private:
  void applySceneSetup();
  void determineDeviceType();
  void wireFilmSurface();
  void playMoviePath();
  void openProgressStore();
  void collectAudioChannels();
  void trackTouches();
  void applyScroll();
  void handleBackKey();
  SceneObject* stillPicture() const;
  // thumbnail_array[currentGameNo], or nullptr (with a log line) when currentGameNo names no scene.
  const std::string* currentSceneKey() const;
  AudioChannel* channel(std::size_t index) const;
  void playOn(AudioChannel* ch, const std::string& path);

  // Parent gate and links
  bool parentGateOpen() const { return parentgate_no >= 1 && parentgate_no <= 5; }
  void pressGateKey(int row);
  bool gateAnswerRight() const;
  void carryOutGatePurpose();
  void fillGrownupTables();
  // About screen, keyboard and newsletter
  void drawAboutPage();
  void drawEmailField();
  void drawKeyboard();
  void setKeyboardLayout(const std::string& type);
  void pressKeyboardKey(const std::string& name);
  bool aboutButton(bool live, const Rect& rect, gui::Style& style);
  void openFeedbackMail();
  void signUp();

  // Learning log and progress view
  void appendLearningEvent(learning::LearningEvent event);
  learning::LearningEvent wordEvent(learning::EventKind kind) const;
  learning::ProgressMarks savedMarksOf(int child) const;
  void refreshProgressFigures();

  bool m_progressWriteFailed = false;    // the data folder refused a save: progress lives in memory
  bool m_progressFileLeftAlone = false;  // myDB.txt could not be read or copied: never written this run
  int m_newestSignup = 0;                // sign-ups started; only the newest one drives the popup
};

}  // namespace lumora
