// One whole frame of the app on the headless platform, through the host's own loop: frame tick,
// then the GUI passes (layout and repaint, plus a layout and an event pass per input event). Nothing
// is rasterised, except in BM_ScreenFrameRasterised, which also plays the frame back on the
// software renderer at 2048 x 1536, as a screenshot does. Uses the content pack (LUMORA_ASSETS_DIR)
// when it has been built, else a bare scene setup in a temporary folder (the screens then draw
// without pictures, and the cases that need the book are skipped).
//
// BM_ScreenFrame/<screen> is one row of the table of screens below: how the app is brought to the
// screen, the row a finger sweeps along over it (one pointer event a frame, no press), and what
// holds a moving moment in place frame after frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"
#include "learning/learning_log.hpp"
#include "main/host_loop.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/render/font_text.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Temporary folders of this run, removed at exit.
const lumora::testing::TempFolder scratch("frame-bench");

bool packBuilt() { return fs::exists(fs::path(LUMORA_PACK_DIR) / "scene.json"); }

fs::path packFolder() {
  if (packBuilt()) return LUMORA_PACK_DIR;
  const fs::path bare = scratch / "pack";
  fs::create_directories(bare);
  std::ofstream(bare / "skin.json") << R"({"styles": {}})";
  std::ofstream(bare / "scene.json") << R"({"totalScenes": 12, "objects": [
      {"name": "UI", "audioChannels": 5}, {"name": "VideoManager", "film": true}, {"name": "homeTemp"},
      {"name": "buttonClick"}],
    "canvasHolder": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}],
    "clickMask": {"name": "mask"}, "scrollBars": []})";
  return bare;
}

struct Shell {
  Shell() {
    lumora::HeadlessOptions options;
    options.assets = packFolder();
    options.dataDir = scratch / "data";
    hp = std::make_unique<lumora::HeadlessPlatform>(options);
    ui = std::make_unique<lumora::UI>(hp->platform());
    loop = std::make_unique<lumora::host::HostLoop>(lumora::host::framePartsOf(*hp), *ui);
    ui->start();
  }

  void frame(std::optional<lumora::Vec2> finger = std::nullopt) {
    std::vector<lumora::gui::Event> events;
    if (finger) {
      lumora::gui::Event drag;
      drag.type = lumora::gui::EventType::MouseDrag;
      drag.screenPosition = *finger;
      events.push_back(drag);
    }
    loop->runFrame(lumora::host::HostLoop::kFrameSeconds, events);
  }

  bool filmPlaying() const { return ui->shell.scrMedia && ui->shell.scrMedia->film && ui->shell.scrMedia->film->isPlaying(); }

  // Runs frames until the film on show has ended (the control mode's films wait for each picture,
  // which would put the decoder's time into the frames measured).
  void playOutFilm() {
    for (int i = 0; i < 1200 && filmPlaying(); ++i) frame();
  }

  std::unique_ptr<lumora::HeadlessPlatform> hp;
  std::unique_ptr<lumora::UI> ui;
  std::unique_ptr<lumora::host::HostLoop> loop;
};

// ---- the screens ----

void homeAfterFilm(Shell& shell) {
  shell.playOutFilm();
  shell.frame();
}

void optionsScreen(Shell& shell) {
  homeAfterFilm(shell);
  shell.ui->shell.currentScreenName = lumora::kScreenOptions;
}

// The gate the help icon opens over the home screen, with a new question.
void parentGate(Shell& shell) {
  homeAfterFilm(shell);
  shell.ui->grownup.parentgate_no = 2;
  shell.ui->parentgate_quest();
}

// The tallest page: 34 key pictures and buttons.
void aboutWithKeyboard(Shell& shell) {
  homeAfterFilm(shell);
  shell.ui->shell.currentScreenName = lumora::kScreenAbout;
  shell.ui->grownup.keyboard_enable = true;
}

// The play-more page: its banner and books strips over their backdrop, once its film has played.
void playMore(Shell& shell) {
  homeAfterFilm(shell);
  shell.ui->playMorePage();
  shell.frame();
  shell.playOutFilm();
}

// The spelling activity in its busiest moment: a four-letter word at level 4 (seven tiles) while
// the whole word pulses and the colour picture fades in, over the backdrop, picture, colour
// layer, wells and the seven tiles.
constexpr int kSpellingScene = 2, kSpellingEntry = 0;  // "duck"

void spellingWholeWordPulse(Shell& shell) {
  lumora::UI& ui = *shell.ui;
  homeAfterFilm(shell);
  ui.shell.currentScreenName = std::string(lumora::kScreenGame);
  ui.shell.currentGameNo = kSpellingScene;
  ui.shell.level_selection = 4;
  ui.checkForWordCount();
  ui.selectActivityObject(kSpellingEntry);
  for (int i = 0; i < 60; ++i) shell.frame();  // the picture jumps in, the wells are laid out
  // Every letter in its well, the word read up to its whole-word pulse, the colour fading in.
  for (std::size_t k = 0; k < 4; ++k) {
    ui.spelling.answerbox_array[k][2] = 1;
    ui.spelling.dummybox_array[k] = {ui.spelling.answerbox_array[k][0], ui.spelling.answerbox_array[k][1]};
  }
  ui.reading.dictionary["Answer_found_blue_" + std::to_string(kSpellingEntry)] = 4;
  ui.spelling.startwordReading = true;
  ui.spelling.grow = true;
  ui.spelling.letter_timer = 4;
  ui.spelling.pulseStartMarker = {0, 0, 0, 0};
  ui.spelling.pulseEndMarker = {70, 0, 0, 0};
  ui.spelling.fadeIn = true;
  ui.spelling.LetterstartMarker = {0, 0, 0, 0};
  ui.spelling.LetterendMarker = {100, 0, 0, 0};
  ui.spelling.LetterDistance = 100;
}

// Keeps the pulse half grown and the fade half way, so every frame is one of that moment.
void holdWholeWordPulse(Shell& shell) {
  lumora::UI& ui = *shell.ui;
  const float now = static_cast<float>(shell.hp->clock().now());
  ui.spelling.pulse_startTimer = now - 0.25f;
  ui.reading.startTimer = now - 2;
  ui.spelling.LetterstartTime = now - 1;
}

bool inWholeWordPulse(const Shell& shell) {
  const lumora::UI& ui = *shell.ui;
  return ui.spelling.gamescene_activity && ui.spelling.blueboxText.size() == 7 && ui.spelling.shareOffset > 0;
}

// The busiest scene page: scene 10 at level 3, two picture objects and four sentence words to
// find, its box layers and a six-word sentence, after the home film has played out. The page's
// clocks, hints and sounds run with the frames.
void scenePage(Shell& shell) {
  lumora::UI& ui = *shell.ui;
  homeAfterFilm(shell);
  ui.progress.firsttimeUser = false;
  ui.shell.internalPlay = true;
  ui.shell.currentGameNo = 10;
  ui.shell.level_selection = 3;
  ui.hitPlay();
  for (int frame = 0; frame < 3; ++frame) shell.frame();
}

// The scene menu down over that page, every thumbnail with all four marks.
void sceneMenuDown(Shell& shell) {
  scenePage(shell);
  for (auto& row : shell.ui->progress.scene_completion) row.second.fill(1);
  shell.ui->progress.scene_menu = true;
  shell.ui->progress.scene_menu_slidedown_y = 0;
}

void levelPicker(Shell& shell) {
  scenePage(shell);
  shell.ui->progress.level_selection_popup = true;
}

// The level-end screen after the last scene of level 1, with other levels still to play.
void levelEndScreen(Shell& shell) {
  scenePage(shell);
  shell.ui->shell.level_selection = 1;
  shell.ui->shell.currentScreenName = std::string(lumora::kScreenRoadBlock);
}

// The overlay over the last page once the whole book is finished.
void levelEndOverlay(Shell& shell) {
  scenePage(shell);
  shell.ui->shell.currentGameNo = 11;
  for (auto& row : shell.ui->progress.scene_completion) row.second.fill(1);
  shell.ui->progress.levelCompletion["All4Completed"] = true;
  shell.ui->reading.roadBlockscreen = true;
}

// Days of a child's play in the learning log, up to today: every day the book opened, ten words
// spelled (some with refused drops), one left, a scene finished and the book closed. A year is
// about 800 KB.
void writeDaysOfLog(const fs::path& file, int days) {
  using lumora::learning::EventKind;
  using lumora::learning::LearningEvent;
  std::ofstream out(file, std::ios::trunc);
  const std::int64_t day = 24LL * 3600 * 1000;
  const std::int64_t today = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
  const char* const words[] = {"bed", "dog", "cat", "sun", "hen", "duck", "frog", "pig", "fox", "ant"};
  for (int d = days - 1; d >= 0; --d) {
    const std::int64_t start = today - d * day;
    out << lumora::learning::formatLine({EventKind::BookOpened, start, 0, -1, "", 0, {}, 0, 0});
    for (int w = 0; w < 11; ++w) {
      LearningEvent word{w < 10 ? EventKind::WordSpelled : EventKind::WordLeft, start + w * 60000, 1 + d % 4, w,
                         words[(d + w) % 10], 12.5, {}, w % 3, 60.0 * w};
      for (int r = 0; r < (d + w) % 4; ++r) word.refused.push_back({"b", "d"});
      out << lumora::learning::formatLine(word);
    }
    out << lumora::learning::formatLine({EventKind::SceneFinished, start + 700000, 1 + d % 4, d % 12, "", 0, {}, 0, 700});
    out << lumora::learning::formatLine({EventKind::BookClosed, start + 900000, 0, -1, "", 0, {}, 0, 900});
  }
}

// The grown-up's progress view of a year of play.
void progressViewOfAYear(Shell& shell) {
  homeAfterFilm(shell);
  writeDaysOfLog(scratch / "data" / lumora::learning::kLogName, 365);
  shell.ui->openProgressView();
}

bool onProgressView(const Shell& shell) { return shell.ui->shell.currentScreenName == lumora::kScreenProgressView; }

// Play's chooser on a device that thirty children share (the most it keeps), each with a name.
void chooserOfThirty(Shell& shell) {
  homeAfterFilm(shell);
  lumora::UI& ui = *shell.ui;
  for (int i = static_cast<int>(ui.family.children.size()); i < 30; ++i)
    ui.addChild(std::string(lumora::content::children::kAvatars[static_cast<std::size_t>(i) % 18]), "Child" + std::to_string(i));
  ui.openChildChooser();
}

bool onChooser(const Shell& shell) {
  return shell.ui->shell.currentScreenName == lumora::kScreenChildChooser && shell.ui->family.children.size() == 30;
}

// The grown-up's list of those thirty children.
void childrenListOfThirty(Shell& shell) {
  chooserOfThirty(shell);
  shell.ui->openChildrenList();
}

bool onChildrenList(const Shell& shell) {
  return shell.ui->shell.currentScreenName == lumora::kScreenChildren && shell.ui->family.children.size() == 30;
}

// Renaming one of them: the name popup with the keyboard over the list.
void renamingOneOfThirty(Shell& shell) {
  childrenListOfThirty(shell);
  lumora::ChildrenState& c = shell.ui->family;
  c.childrenSelected = c.children[4].id;
  c.childNameDraft = c.children[4].name;
  c.childrenPopup = "name";
}

bool renamingOnList(const Shell& shell) { return onChildrenList(shell) && shell.ui->family.childrenPopup == "name"; }

struct Screen {
  using Step = std::function<void(Shell&)>;
  using Check = std::function<bool(const Shell&)>;
  Screen(const char* screenName, Step opening, std::optional<float> row, Step holding = {}, bool book = false,
         Check check = {}, bool down = false)
      : name(screenName), open(std::move(opening)), fingerRow(row), hold(std::move(holding)), needsBook(book),
        ready(std::move(check)), fingerDown(down) {}

  const char* name;
  Step open;
  std::optional<float> fingerRow;  // screen pixels; none: no input
  Step hold;                       // before every frame, when set
  bool needsBook;                  // skipped without the content pack
  Check ready;                     // checked after the first frame, when set
  bool fingerDown;                 // the finger touches (a swipe) rather than hovers
};

bool onScenePage(const Shell& shell) { return shell.ui->shell.currentScreenName == lumora::kScreenGame; }

const std::vector<Screen>& screens() {
  static const std::vector<Screen> table{
      {"Home", homeAfterFilm, 700},
      {"Options", optionsScreen, 700},
      {"ParentGate", parentGate, 900},
      {"AboutKeyboard", aboutWithKeyboard, 1200},
      {"PlayMore", playMore, 700},
      {"ScenePage", scenePage, std::nullopt, {}, true, onScenePage},
      {"ScenePageMenuDown", sceneMenuDown, std::nullopt, {}, true, onScenePage},
      {"ScenePageMenuSwipe", sceneMenuDown, 200, {}, true, onScenePage, true},
      {"LevelPicker", levelPicker, 800, {}, true, onScenePage},
      {"SpellingLevel4SevenTiles", spellingWholeWordPulse, std::nullopt, holdWholeWordPulse, true, inWholeWordPulse},
      {"LevelEndScreen", levelEndScreen, 1250, {}, true},
      {"LevelEndOverlay", levelEndOverlay, 1250, {}, true},
      {"ProgressViewYearOfLog", progressViewOfAYear, 700, {}, false, onProgressView},
      // Last: they leave thirty children in the data folder the runs share.
      {"ChildChooserThirty", chooserOfThirty, 700, {}, false, onChooser},
      {"ChildrenListThirty", childrenListOfThirty, 700, {}, false, onChildrenList},
      {"ChildrenListRenaming", renamingOneOfThirty, 1200, {}, false, renamingOnList},
  };
  return table;
}

// The finger sweeps along the row, 7 pixels a frame: hovering left to right, or touching right to
// left (a swipe), its touch then also seen by the frame tick.
struct Finger {
  Finger(const Screen& screen, Shell& on) : row(screen.fingerRow), down(screen.fingerDown), shell(on) {
    if (!row || !down) return;
    x = 1800;
    shell.hp->input().pointerDown(0, {x, *row});
    shell.frame();
  }
  std::optional<lumora::Vec2> next() {
    if (!row) return std::nullopt;
    if (!down) {
      x = x > 1980 ? 60 : x + 7;
      return lumora::Vec2{x, *row};
    }
    x = x < 200 ? 1800 : x - 7;
    shell.hp->input().pointerMove(0, {x, *row});
    return lumora::Vec2{x, *row};
  }
  std::optional<float> row;
  bool down;
  Shell& shell;
  float x = 60;
};

// Brings a shell to the screen; false (with the benchmark skipped) when it cannot be shown.
bool openScreen(benchmark::State& state, const Screen& screen, Shell& shell) {
  if (screen.needsBook && !packBuilt()) {
    state.SkipWithError("no content pack");
    return false;
  }
  screen.open(shell);
  if (screen.hold) screen.hold(shell);
  shell.frame();
  if (screen.ready && !screen.ready(shell)) {
    state.SkipWithError("the screen is not in the moment measured");
    return false;
  }
  return true;
}

void screenFrame(benchmark::State& state, const Screen& screen) {
  Shell shell;
  if (!openScreen(state, screen, shell)) return;
  Finger finger(screen, shell);
  for (auto _ : state) {
    if (screen.hold) screen.hold(shell);
    shell.frame(finger.next());
  }
  state.counters["drawCommands"] = static_cast<double>(shell.hp->gui().drawList().commands.size());
}

void screenFrameRasterised(benchmark::State& state, const Screen& screen) {
  Shell shell;
  if (!openScreen(state, screen, shell)) return;
  lumora::render::SoftwareTarget target(2048, 1536);
  lumora::render::FrameRenderer renderer(target.renderer(), lumora::render::fontEngineRasterizer(shell.hp->fonts()));
  const auto draw = [&] {
    lumora::render::FrameContent content;
    content.scene = &shell.hp->scene();
    content.canvases = &shell.loop->canvasDrawList(shell.hp->resources());
    content.gui = &shell.hp->gui().drawList();
    renderer.draw(content);
  };
  draw();  // the canvas strips load their pictures, the renderer makes its copies
  Finger finger(screen, shell);
  for (auto _ : state) {
    if (screen.hold) screen.hold(shell);
    shell.frame(finger.next());
    draw();
  }
}

const bool registered = [] {
  for (const Screen& screen : screens()) {
    benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + screen.name).c_str(), screenFrame, screen)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_ScreenFrameRasterised/") + screen.name).c_str(),
                                 screenFrameRasterised, screen)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// Opening the progress view on 1 MB of log (the most one file holds; about fifteen months of
// daily play): the log read and parsed, the figures worked out.
void BM_ProgressViewOpening(benchmark::State& state) {
  Shell shell;
  const fs::path log = scratch / "data" / lumora::learning::kLogName;
  writeDaysOfLog(log, 460);
  for (auto _ : state) shell.ui->openProgressView();
  state.counters["logBytes"] = static_cast<double>(fs::file_size(log));
  state.counters["words"] = shell.ui->learning.progressFigures.wordsThisWeek;
}
BENCHMARK(BM_ProgressViewOpening)->Unit(benchmark::kMillisecond);

// ---- the shell itself ----

// A finger dragging across the home screen while its film plays: touch tracking, drag detection
// and one pointer pass more.
void BM_DraggingFrame(benchmark::State& state) {
  Shell shell;
  shell.hp->input().pointerDown(0, {200, 700});
  shell.frame();
  float x = 200;
  for (auto _ : state) {
    x = x > 1800 ? 200 : x + 7;
    shell.hp->input().pointerMove(0, {x, 700});
    shell.frame(lumora::Vec2{x, 700});
  }
}
BENCHMARK(BM_DraggingFrame);

// The control mode's "state" answer: every field under its name.
void BM_StateJson(benchmark::State& state) {
  Shell shell;
  shell.frame();
  for (auto _ : state) benchmark::DoNotOptimize(shell.ui->stateJson());
}
BENCHMARK(BM_StateJson);

}  // namespace
