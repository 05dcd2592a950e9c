/*
 * Runs the whole app on the headless platform for one test. The constructor writes a small asset
 * pack and a data folder into a temporary folder, then builds the platform, the UI on top of it
 * and the host loop that drives both. Input methods queue an event and run a frame, so the app has
 * had it by the time they return. Results are read back from the state, the draw list, the
 * platform's records or the files in the data folder. Set-up calls and look-ups that fail throw
 * with a message, so a test stops where its assumption broke.
 */
#include "ui_harness.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/book.hpp"
#include "content/interface_catalogue.hpp"
#include "main/host_loop.hpp"
#include "main/scripted_input.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tests/support/scene_fixture.hpp"

namespace lumora::testing {

namespace fs = std::filesystem;

namespace {

// Found from the source folder, so the tests do not depend on the folder they are run from.
const fs::path kFixtures = fs::path(LUMORA_SOURCE_DIR) / "tests/app/fixtures";

// Makes the folders on the way and replaces a file already there. Binary mode keeps the line ends
// exactly as given on every platform.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Copies one fixture into the pack under the name the app asks for. Overwriting is allowed because
// a path may be placed more than once, and copy_file would otherwise throw on the second; a
// missing fixture still throws.
void place(const fs::path& pack, const std::string& relative, const char* fixture) {
  const fs::path target = pack / relative;
  fs::create_directories(target.parent_path());
  fs::copy_file(kFixtures / fixture, target, fs::copy_options::overwrite_existing);
}

// Four plain strips, the second and fourth carrying the play-more page's scroll-view components.
// The title strip holds two picture buttons: one calls a real operation (hideCanvas 0), the other
// one the app does not have.
const char* kCanvasHolder = R"([
    {"name": "background", "size": [2048, 1536]},
    {"name": "banners", "size": [2048, 400], "component": "adjustBannerScrollView"},
    {"name": "title", "size": [800, 100], "children": [
      {"name": "hideButton", "size": [100, 100], "position": [-200, 0], "call": "hideCanvas", "arg": 0},
      {"name": "strayButton", "size": [100, 100], "position": [200, 0], "call": "noSuchOperation", "arg": 7}]},
    {"name": "books", "size": [2048, 500], "component": "adjustBooksAndAppsScrollView"}
  ])";

// The font path is the one buildPack copies the font to, and the two must stay the same.
const char* kSkin = R"({
  "font": "Fonts/Andika-Regular.ttf",
  "styles": {
    "objectHolder_text": {"fontSize": 120},
    "objectHolder_scene": {"fontSize": 120}
  }
})";

// A pack of just what the tests listen to and look at: clips are half a second ("short") or three
// seconds ("long") long.
void buildPack(const fs::path& pack, bool films, bool interfacePictures) {
  // Only the regular face is copied into the pack, so it serves as both sentence fonts.
  writeText(pack / "scene.json", fixtureSceneSetup(kCanvasHolder, R"({"name": "mask", "active": false, "size": [4096, 1536]})",
                                                   "Fonts/Andika-Regular.ttf"));
  writeText(pack / "skin.json", kSkin);
  const fs::path font = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
  // The font comes from the system. Without it the pack is still built, and scene.json and
  // skin.json then name a font that is not in it.
  if (fs::exists(font)) {
    fs::create_directories(pack / "Fonts");
    fs::copy_file(font, pack / "Fonts/Andika-Regular.ttf");
  }
  place(pack, "Sounds/background_music.ogg", "long.ogg");
  for (const char* effect : {"advanceGame", "buttonClick", "tileMatch", "slide_whistle_up_02", "wiggle"})
    place(pack, std::string("Sounds/Effects/") + effect + ".ogg", "short.ogg");
  place(pack, "Sounds/words/cat.ogg", "short.ogg");
  place(pack, "Sounds/phonemes/a.ogg", "short.ogg");
  place(pack, "Sounds/Letters/A-other.ogg", "short.ogg");
  place(pack, "Sounds/Letters/A-final.ogg", "short.ogg");
  place(pack, "Sounds/phrases/cat-hat.ogg", "long.ogg");
  place(pack, "Sounds/phrases/dog-log.ogg", "long.ogg");
  // Every scene key gets its phrase sound and first picture; its film is added only on request, so
  // a test can also run the app with no film files at all.
  for (std::string_view key : content::kThumbnailArray) {
    place(pack, "Sounds/phrases/" + std::string(key) + ".ogg", "long.ogg");
    place(pack, "Zent1_1st Frames/" + std::string(key) + ".png", "tiny.png");
    if (films) place(pack, "StreamingAssets/" + std::string(key) + ".mp4", "tiny.mp4");
  }
  for (const char* picture : {"homeReverse", "homePlay"}) place(pack, std::string("UI/home/") + picture + ".png", "tiny.png");
  if (films) {
    place(pack, "StreamingAssets/Home/Anim_02.mp4", "tiny.mp4");
    place(pack, "StreamingAssets/Home/Anim_01.mp4", "tiny.mp4");
  }
  // Each drawn into its own rectangle, so a tiny stand-in is drawn where the real picture is.
  if (interfacePictures)
    for (const content::PictureSpec& picture : content::interfacePictures()) place(pack, picture.path + ".png", "tiny.png");
}

}  // namespace

// Members are built in the order declared, so hp must stay ahead of script, which is tied to its
// input. The loop needs the UI as well, which is built on this platform, so it stays null until
// the harness constructor has made both.
struct UiHarness::Host {
  explicit Host(const HeadlessOptions& options) : hp(options), script(hp.input()) {}
  HeadlessPlatform hp;
  host::ScriptedInput script;
  std::unique_ptr<host::HostLoop> loop;  // set once the UI exists
};

// A test that brings its own pack gets it unchanged: homeFilm and interfacePictures then have no
// effect. The steps below run in order of need, with files before the platform that reads them and
// the platform before the UI.
UiHarness::UiHarness(HarnessOptions options) : m_root("ui") {
  m_pack = options.pack.empty() ? m_root / "pack" : options.pack;
  m_data = m_root / "data";
  if (options.pack.empty()) buildPack(m_pack, options.homeFilm, options.interfacePictures);
  if (options.dataFolderWritable) {
    fs::create_directories(m_data);
    // Written before the app exists, so that it finds them at start-up as if left by an earlier
    // run.
    for (const auto& [name, text] : options.dataFiles) writeText(m_data / name, text);
  } else {
    // With a plain file at this path nothing can be created beneath it, whatever rights the user
    // running the tests has. The dataFiles option is ignored in this case.
    writeText(m_data, "a file where the data folder should be");
  }
  HeadlessOptions headless;
  headless.assets = m_pack;
  headless.dataDir = m_data;
  headless.screen = options.screen;
  headless.deviceModel = options.deviceModel;
  headless.seed = options.seed;
  headless.settings = options.settings;
  m_host = std::make_unique<Host>(headless);
  m_ui = std::make_unique<UI>(m_host->hp.platform());
  m_host->loop = std::make_unique<host::HostLoop>(host::framePartsOf(m_host->hp), *m_ui);
  // Without this the test sees the app as constructed and has to call start() itself.
  if (options.start) m_ui->start();
}

// Taken down in the reverse order of building. The loop holds on to the UI but lives inside the
// host, so it has to be dropped by hand first; the UI goes next, while the platform it uses still
// exists.
UiHarness::~UiHarness() {
  m_host->loop.reset();
  m_ui.reset();
  m_host.reset();
}

UI& UiHarness::ui() { return *m_ui; }
Platform& UiHarness::platform() { return m_host->hp.platform(); }

// Frames run through the host's own loop; the events queued since the last frame go to the first.
void UiHarness::frame(int count) {
  // takeEvents empties the queue, so later frames of the same call see no input. A count of 0 runs
  // nothing and leaves the events waiting.
  for (int i = 0; i < count; ++i) m_host->loop->runFrame(host::HostLoop::kFrameSeconds, m_host->script.takeEvents());
}

// The same loop with a frame length of the test's choosing, for slow or uneven frames.
void UiHarness::frames(int count, double seconds) {
  for (int i = 0; i < count; ++i) m_host->loop->runFrame(seconds, m_host->script.takeEvents());
}

void UiHarness::waitSeconds(double seconds) {
  // Adding up frame times can leave the clock a hair short, and a whole extra frame would then
  // run. The allowance absorbs it: a clock at 0.9999999999 counts as having reached 1 second. The
  // wait is made of whole frames, so it may overrun by part of one, and a wait of 0 runs none.
  const double until = m_host->hp.clock().now() + seconds - 1e-9;
  while (m_host->hp.clock().now() < until) frame();
}

// Repeats only the GUI passes, a default event and then a repaint, without going through the host
// loop. Queued input stays queued, so a test can tell what drawing alone changes.
void UiHarness::drawAgain(int times) {
  gui::Gui& g = m_host->hp.gui();
  gui::Event repaint;
  repaint.type = gui::EventType::Repaint;
  for (int i = 0; i < times; ++i)
    for (const gui::Event& event : {gui::Event{}, repaint}) {
      g.beginPass(event);
      m_ui->guiPass();
      g.endPass();
    }
}

// The press is handled before this returns, and so are moves and releases below. Each costs one
// frame, so the distance between two calls is also the finger's speed per frame.
void UiHarness::down(Vec2 at, int finger) {
  m_host->script.pointer(gui::EventType::MouseDown, at, finger);
  frame();
}

void UiHarness::move(Vec2 at, int finger) {
  m_host->script.pointer(gui::EventType::MouseDrag, at, finger);
  frame();
}

void UiHarness::up(Vec2 at, int finger) {
  m_host->script.pointer(gui::EventType::MouseUp, at, finger);
  frame();
}

void UiHarness::back() {
  m_host->script.backKey();
  frame();
}

// Press and release fall in separate frames, as the app would see them from a real finger.
void UiHarness::tap(Vec2 at) {
  down(at);
  up(at);
}

// Describes what the last pass drew and draws nothing itself. After set() or call(), run a frame
// or drawAgain() first, or the view still shows the old state.
gui::DrawnView UiHarness::drawn() const {
  gui::Gui& g = m_host->hp.gui();
  return gui::describeDrawList(g.drawList(), g.screenSize());
}

// Returns a copy, since the pointer found leads into the local view, which is gone once this
// returns.
std::optional<gui::DrawnPicture> UiHarness::drawnPicture(const std::string& path) const {
  const gui::DrawnView view = drawn();
  if (const gui::DrawnPicture* picture = view.picture(path)) return *picture;
  return std::nullopt;
}

std::vector<std::string> UiHarness::textsDrawn() const {
  std::vector<std::string> lines;
  // The loop holds on to a member of the temporary view, which keeps the whole view alive until
  // the loop ends.
  for (const gui::DrawnText& text : drawn().texts) lines.push_back(text.text);
  return lines;
}

namespace {

// What a failed look-up shows, so the test's message says what was there instead.
std::string listing(const gui::DrawnView& view) {
  std::string text = "\n  pictures:";
  for (const auto& p : view.pictures) text += " \"" + p.path + "\"";
  text += "\n  texts:";
  for (const auto& t : view.texts) text += " \"" + t.text + "\"";
  text += "\n  buttons:";
  for (const auto& b : view.buttons) text += " " + b.style + "(\"" + b.caption + "\")";
  return text;
}

}  // namespace

// The shared end of the tap look-ups: a null rectangle means nothing matched. The pointer leads
// into the caller's view, which must live until this returns. The point tapped is given back so
// that a test can press the same place again after the picture has changed.
Vec2 UiHarness::tapShowing(const Rect* visible, const std::string& what, const gui::DrawnView& view) {
  if (!visible) throw std::runtime_error("no " + what + " shows" + listing(view));
  const Vec2 at = gui::middleOf(*visible);
  tap(at);
  return at;
}

// Aims at the visible part of the picture, not its full rectangle, so one partly scrolled out of
// sight is still hit.
Vec2 UiHarness::tapPicture(const std::string& path) {
  const gui::DrawnView view = drawn();
  const gui::DrawnPicture* picture = view.picture(path);
  return tapShowing(picture ? &picture->visible : nullptr, "picture \"" + path + "\"", view);
}

Vec2 UiHarness::tapText(const std::string& text) {
  const gui::DrawnView view = drawn();
  const gui::DrawnText* line = view.text(text);
  return tapShowing(line ? &line->visible : nullptr, "text \"" + text + "\"", view);
}

Vec2 UiHarness::tapButton(const std::string& caption) {
  const gui::DrawnView view = drawn();
  const gui::DrawnButton* button = view.buttonWithCaption(caption);
  return tapShowing(button ? &button->visible : nullptr, "button captioned \"" + caption + "\"", view);
}

// For buttons that have no caption to be found by, such as those drawn with an empty text.
Vec2 UiHarness::tapButtonWithStyle(const std::string& style) {
  const gui::DrawnView view = drawn();
  const gui::DrawnButton* button = view.buttonWithStyle(style);
  return tapShowing(button ? &button->visible : nullptr, "button of style \"" + style + "\"", view);
}

// For set-up that must succeed: a refused value throws, so a mistyped field cannot go unnoticed.
// Tests of the refusal itself call setField on ui(). No frame is run here.
void UiHarness::set(const std::string& field, const nlohmann::json& value) {
  std::string error;
  if (!m_ui->setField(field, value, error)) throw std::runtime_error("set " + field + ": " + error);
}

void UiHarness::call(const std::string& operation, const std::vector<nlohmann::json>& args) {
  std::string error;
  if (!m_ui->callOperation(operation, args, error)) throw std::runtime_error("call " + operation + ": " + error);
}

AudioChannel& UiHarness::channel(int index) {
  // at() throws for an index past the end, and a negative one becomes a huge number in the cast
  // and throws as well.
  return *object("UI").audioChannels.at(static_cast<std::size_t>(index));
}

FilmPlayer& UiHarness::film() {
  FilmPlayer* film = object("VideoManager").film;
  if (!film) throw std::runtime_error("the film surface has no player");
  return *film;
}

// The rectangle is in canvas units while down() and tap() take screen pixels, so the centre is
// converted. A node at x 100 and 200 wide has its centre at canvas x 200, which then goes through
// the screen's scale. Whether the node is active is not checked.
Vec2 UiHarness::canvasCentre(const std::string& name) const {
  setup::CanvasTree& tree = m_host->hp.canvases();
  const CanvasNode* node = tree.find(name);
  if (!node) throw std::runtime_error("no canvas node " + name);
  const Rect r = tree.rectOf(*node);
  return gui::canvasToScreen(m_host->hp.device().screenSize()).apply({r.x + r.width / 2, r.y + r.height / 2});
}

SceneObject& UiHarness::object(const std::string& name) {
  SceneObject* object = m_host->hp.scene().find(name);
  if (!object) throw std::runtime_error("no scene object " + name);
  return *object;
}

bool UiHarness::quitRequested() const { return m_host->hp.device().quitRequested(); }
bool UiHarness::keepAwake() const { return m_host->hp.device().keepAwake(); }
int UiHarness::memoryCollections() const { return m_host->hp.device().collections(); }

// Reads the log file afresh on each call and gives the names in the order written. No file yet
// means no events; a line that is not JSON or has no name throws.
std::vector<std::string> UiHarness::analyticsEvents() const {
  std::vector<std::string> names;
  std::istringstream lines(dataFileExists(JsonlAnalytics::kFileName) ? readDataFile(JsonlAnalytics::kFileName) : "");
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
  return names;
}

std::vector<std::string> UiHarness::linksOpened() const { return m_host->hp.links().opened(); }
HeadlessHttp& UiHarness::http() { return m_host->hp.http(); }

int UiHarness::reviewRequests() const { return m_host->hp.review().record().requests; }
std::vector<long> UiHarness::reviewLaunches() const { return m_host->hp.review().record().launches; }
void UiHarness::failReviewRequests(bool fail) { m_host->hp.review().setFailRequests(fail); }

// Also false, without throwing, when the data folder is itself a plain file.
bool UiHarness::dataFileExists(const std::string& name) const { return fs::is_regular_file(m_data / name); }

std::string UiHarness::readDataFile(const std::string& name) const {
  std::ifstream in(m_data / name, std::ios::binary);
  if (!in) throw std::runtime_error("no data file " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void UiHarness::writeDataFile(const std::string& name, const std::string& text) const { writeText(m_data / name, text); }

// Builds a file of 48 lines that are "0" except where overridden. Lines count from 1, so {3, "2"}
// gives "0", "0", "2" and then zeros; keys outside 1 to 48 are ignored. Every line, the last
// included, ends in a line break.
std::string UiHarness::lines48(const std::map<int, std::string>& overrides) {
  std::string text;
  for (int line = 1; line <= 48; ++line) {
    auto it = overrides.find(line);
    text += (it == overrides.end() ? "0" : it->second) + "\n";
  }
  return text;
}

}  // namespace lumora::testing
