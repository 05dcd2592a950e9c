/*
 * Brings the app to a chosen scene, level and progress, then lets tests finish the spelling, tap
 * what was drawn and wait for results. Progress goes into the data file before the harness is
 * built, while scene, level and spelling are written straight into the running app's state. The
 * spelling helpers read the current scene from that state, so a scene must be open before they are
 * called. The waiting helpers advance the app frame by frame and give up at a deadline in app
 * time.
 */
#include "reading_fixture.hpp"

#include <variant>

namespace lumora::testing {

std::filesystem::path builtPack() { return LUMORA_ASSETS_DIR; }

bool builtPackPresent() {
  return std::filesystem::exists(builtPack() / "scene.json") && std::filesystem::exists(builtPack() / "skin.json");
}

std::unique_ptr<UiHarness> openScene(int scene, int level, HarnessOptions options, const std::vector<int>& finished) {
  std::map<int, std::string> marks;
  // Scenes count from 0 and the file's lines from 1: scene 5 of level 2 gives 12 + 5 + 1 = 18.
  for (int s : finished) marks[(level - 1) * 12 + s + 1] = "1";
  options.withPack(builtPack()).withDataFile("myDB.txt", UiHarness::lines48(marks));
  auto h = std::make_unique<UiHarness>(options);
  // Stops after 600 frames even if the home film never ends, so a broken film fails the test's
  // checks and does not hang it.
  for (int frame = 0; frame < 600 && !h->state()["ends"].get<bool>(); ++frame) h->frame();
  h->set("internalPlay", true);  // play keeps the scene and level below
  h->set("currentGameNo", scene);
  h->set("level_selection", level);
  h->call("hitPlay");
  h->frame(2);
  return h;
}

Vec2 onScreen(UiHarness& h, Vec2 canvas) { return gui::canvasToScreen(h.platform().gui.screenSize()).apply(canvas); }

void tapCanvas(UiHarness& h, Vec2 canvas) {
  const Vec2 at = onScreen(h, canvas);
  h.down(at);
  h.up(at);
}

std::vector<gui::TextCommand> drawnTexts(UiHarness& h, const std::string& text) {
  std::vector<gui::TextCommand> found;
  for (const gui::DrawCommand& command : h.platform().gui.drawList().commands)
    if (const auto* run = std::get_if<gui::TextCommand>(&command); run && run->text == text) found.push_back(*run);
  return found;
}

bool pictureDrawn(const UiHarness& h, const std::string& path) { return h.drawnPicture(path).has_value(); }

bool tapNthText(UiHarness& h, const std::string& text, int n) {
  // n counts down on matching lines alone, so n = 0 taps the first match.
  for (const gui::DrawnText& line : h.drawn().texts)
    if (line.text == text && n-- == 0) {
      h.tap(gui::middleOf(line.visible));
      return true;
    }
  return false;
}

void spellEntry(UiHarness& h, int entry) {
  const nlohmann::json s = h.state();
  const std::string word = s["gamescene_points"][s["currentGameNo"].get<int>()][entry][0];
  // The whole dictionary is read, changed in one entry and written back, which keeps the counts of
  // the other entries.
  nlohmann::json counts = s["dictionary"];
  // An entry counts as spelled when its count equals the word's length, 3 for "sam".
  counts["Answer_found_blue_" + std::to_string(entry)] = static_cast<int>(word.size());
  h.set("dictionary", counts);
}

void finishSpelling(UiHarness& h) {
  const nlohmann::json s = h.state();
  const int count = s["wordinscene_count"][s["currentGameNo"].get<int>()];
  for (int entry = 0; entry < count; ++entry) spellEntry(h, entry);
  h.set("AllThreeFound", count);
  // The reveal's delays run from this time, so it is set right before the reveal starts.
  h.set("startTimer", h.platform().clock.now());
  h.call("colorReveal");
}

bool waitUntil(UiHarness& h, const std::function<bool()>& done, double seconds) {
  const double until = h.platform().clock.now() + seconds;
  while (!done()) {
    // The condition is tested before the deadline, so one that comes true on the last frame still
    // counts.
    if (h.platform().clock.now() >= until) return false;
    h.frame();
  }
  return true;
}

bool waitUntilState(UiHarness& h, const std::string& field, const nlohmann::json& value, double seconds) {
  return waitUntil(h, [&] { return h.state()[field] == value; }, seconds);
}

std::string clipOn(UiHarness& h, int channel) {
  const AudioClip* clip = h.channel(channel).clip();
  return clip ? clip->path() : std::string();
}

}  // namespace lumora::testing
