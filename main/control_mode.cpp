/*
 * Drives the headless app from text commands, one per line, and answers each with one line of JSON
 * holding "ok" and, on failure, "error". runControlSession reads the lines, handle splits off the
 * command and catches exceptions, and run picks the handler by name. Pointer and key commands put
 * events into m_script, and these reach the app when frame() passes them to the host loop, so an
 * event must be queued before its frame is run. The app can ask to quit during a frame; commands
 * that run several check for that in between, and handle then ends the session.
 */
#include "control_mode.hpp"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/registry.hpp"
#include "platform/gui/drawn.hpp"
#include "platform/render/font_text.hpp"
#include "platform/render/frame_renderer.hpp"
#include "platform/render/screenshot.hpp"

namespace lumora::host {

using nlohmann::json;

namespace {

// Frames and waits longer than this are refused: a typo should not hang a test run for hours.
constexpr long kMaxFrames = 60L * 60 * 60 * 4;
// A frame longer than a minute is no frame a device would show.
constexpr double kMaxFrameSeconds = 60;

json failure(const std::string& error) { return {{"ok", false}, {"error", error}}; }
json okAnswer() { return {{"ok", true}}; }

// Text of blanks alone gives an empty string. Carriage returns go too, so lines ending in CR LF
// read the same as those ending in LF.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits off the first word.
std::pair<std::string, std::string> firstWord(const std::string& text) {
  // Expects trimmed text, since a leading blank would make the first word empty. The rest comes
  // back trimmed, ready to be split again.
  const auto space = text.find_first_of(" \t");
  if (space == std::string::npos) return {text, {}};
  return {text.substr(0, space), trim(text.substr(space))};
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The end check refuses trailing characters as in "12px"; isfinite refuses "inf", "nan" and values
// too large for a double, such as "1e999".
bool toNumber(const std::string& word, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(value);
}

// Reads `count` numbers, or explains which one is wrong.
bool numbers(const std::string& rest, std::size_t count, std::vector<double>& out, std::string& error,
             const char* shape) {
  const auto list = words(rest);
  if (list.size() != count) {
    error = std::string("expected ") + shape;
    return false;
  }
  // On a bad word, `out` is left with the numbers read before it, so callers use it only on
  // success.
  out.clear();
  for (const auto& word : list) {
    double value = 0;
    if (!toNumber(word, value)) {
      error = "\"" + word + "\" is not a number; expected " + shape;
      return false;
    }
    out.push_back(value);
  }
  return true;
}

// Read as a double first, so "1e3" is accepted as 1000 while "2.5" and "-1" are refused. The limit
// of 864000 is checked before the cast, which keeps the conversion to long within range.
bool frameCount(const std::string& word, long& count, std::string& error) {
  double value = 0;
  if (!toNumber(word, value) || value < 0 || value != std::floor(value) || value > kMaxFrames) {
    error = "\"" + word + "\" is not a frame count from 0 to " + std::to_string(kMaxFrames);
    return false;
  }
  count = static_cast<long>(value);
  return true;
}

// The arguments of `call`: JSON values separated by blanks; a JSON string may contain blanks.
bool callArguments(const std::string& text, std::vector<json>& values, std::string& error) {
  // `at` marks the start of the next argument. For 3 "a b" true the loop yields a number, a text
  // with its blank kept, and a boolean; blank text yields no arguments and succeeds.
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t", at);
    if (at == std::string::npos) return true;
    std::size_t end = at;
    if (text[at] == '"') {
      // A backslash also skips the character after it, so an escaped quote does not end the text.
      // A backslash at the very end moves `end` past the size, which is why the check below uses
      // >=.
      for (end = at + 1; end < text.size() && text[end] != '"'; ++end)
        if (text[end] == '\\') ++end;
      if (end >= text.size()) {
        error = "unterminated text argument " + text.substr(at);
        return false;
      }
      // Includes the closing quote in the word. Whatever follows directly starts a new argument,
      // so "a"1 gives a text and a number.
      ++end;
    } else {
      // Outside quotes the first blank ends the argument, so an array has to be written without
      // blanks: [1,2] is read whole, while [1, 2] is cut after the comma and refused.
      end = text.find_first_of(" \t", at);
      if (end == std::string::npos) end = text.size();
    }
    const std::string word = text.substr(at, end - at);
    // The false turns exceptions off; a syntax error comes back as a discarded value instead.
    json value = json::parse(word, nullptr, false);
    if (value.is_discarded()) {
      error = "argument " + word + " is neither a number nor a JSON text";
      return false;
    }
    values.push_back(std::move(value));
    at = end;
  }
}

json vec3(const Vec3& v) { return json::array({v.x, v.y, v.z}); }

// A missing node becomes JSON null, so a script can tell it from one that is present but inactive.
json nodeJson(const CanvasNode* node) {
  if (!node) return nullptr;
  return {{"name", node->name}, {"active", node->active}};
}

json rect(const Rect& r) { return json::array({r.x, r.y, r.width, r.height}); }

// The last repaint pass as a script reads it (platform/gui/drawn.hpp).
json guiJson(const gui::DrawnView& view) {
  // Started as arrays, because a default json value would print as null when nothing was drawn.
  json pictures = json::array(), texts = json::array(), buttons = json::array();
  for (const auto& p : view.pictures)
    pictures.push_back({{"path", p.path}, {"canvas", rect(p.canvas)}, {"screen", rect(p.screen)},
                        {"visible", rect(p.visible)}, {"alpha", p.alpha}});
  for (const auto& t : view.texts)
    texts.push_back({{"text", t.text}, {"canvas", rect(t.canvas)}, {"screen", rect(t.screen)}, {"visible", rect(t.visible)}});
  for (const auto& b : view.buttons)
    buttons.push_back({{"style", b.style}, {"caption", b.caption}, {"picture", b.picture}, {"canvas", rect(b.canvas)},
                       {"screen", rect(b.screen)}, {"visible", rect(b.visible)}, {"enabled", b.enabled}});
  return {{"pictures", std::move(pictures)}, {"texts", std::move(texts)}, {"buttons", std::move(buttons)}};
}

}  // namespace

ControlSession::ControlSession(HeadlessPlatform& platform, UI& ui, HostLoop& loop)
    : m_platform(platform),
      m_ui(ui),
      m_loop(loop),
      m_script(platform.input()) {}

ControlSession::~ControlSession() = default;

void ControlSession::frame(double seconds) { m_loop.runFrame(seconds, m_script.takeEvents()); }

// The quit request is checked before each frame, so fewer than `count` may run; the callers answer
// ok all the same, and handle adds "quit".
void ControlSession::frames(long count, double seconds) {
  for (long i = 0; i < count && !m_platform.device().quitRequested(); ++i) frame(seconds);
}

// Draws the current state without running a frame, so taking a screenshot sends the app no input.
json ControlSession::screenshot(const std::string& path) {
  if (path.empty()) return failure("expected screenshot PATH");
  const Vec2 screen = m_platform.device().screenSize();
  // Made for each screenshot and gone after it: its copies of the pictures drawn would otherwise
  // stay for the rest of the session, as scripts take screenshots far apart.
  render::SoftwareTarget target(static_cast<int>(screen.x), static_cast<int>(screen.y));
  if (!target.ok()) return failure("no software renderer for screenshots");
  render::FrameRenderer renderer(target.renderer(), render::fontEngineRasterizer(m_platform.fonts()));
  // Only points at the scene and the draw lists, so these must stay in place until draw() returns.
  render::FrameContent content;
  content.scene = &m_platform.scene();
  content.canvases = &m_loop.canvasDrawList(m_platform.resources());
  content.gui = &m_platform.gui().drawList();
  renderer.draw(content);
  if (!target.savePng(path)) return failure("cannot write " + path);
  return {{"ok", true}};
}

// A null `only` asks for all keys, otherwise just the named ones are filled in. A key added here
// must also go into platformKeys in stateAnswer, or asking for it by name fails.
json ControlSession::platformState(const std::set<std::string>* only) {
  const auto wanted = [only](const char* key) { return !only || only->count(key) > 0; };
  json state;
  if (wanted("_now")) state["_now"] = m_platform.clock().now();
  if (wanted("_frame")) state["_frame"] = m_platform.clock().frameCount();

  json audio = json::array();
  if (const SceneObject* own = m_platform.scene().find("UI"); own && wanted("_audio"))
    for (const AudioChannel* channel : own->audioChannels) {
      // A null channel still gets an entry, silent and without a clip, so positions in the list
      // match those in audioChannels.
      const AudioClip* clip = channel ? channel->clip() : nullptr;
      audio.push_back({{"clip", clip ? json(clip->path()) : json(nullptr)},
                       {"playing", channel && channel->isPlaying()},
                       {"time", channel ? channel->time() : 0.0},
                       {"volume", channel ? channel->volume() : 0.0f}});
    }
  if (wanted("_audio")) state["_audio"] = audio;

  // Stays null when the scene has no VideoManager. With the object but no player, the placement
  // fields are there and "source", "playing", "prepared" and "frame" are absent.
  json film = nullptr;
  if (const SceneObject* surface = m_platform.scene().find("VideoManager"); surface && wanted("_film")) {
    film = {{"position", vec3(surface->localPosition)},
            {"scale", vec3(surface->localScale)},
            {"renderer", surface->rendererEnabled},
            {"active", surface->active}};
    if (const FilmPlayer* player = surface->film) {
      film["source"] = player->source();
      film["playing"] = player->isPlaying();
      film["prepared"] = player->isPrepared();
      // Not each player need offer frames: one that is no FilmFrameSource, or has no current frame
      // yet, reports frame -1.
      const auto* frames = dynamic_cast<const FilmFrameSource*>(player);
      const FilmFrame* shown = frames ? frames->currentFrame() : nullptr;
      film["frame"] = shown ? shown->index : -1;
    }
  }
  if (wanted("_film")) state["_film"] = film;

  if (wanted("_still")) {
    const SceneObject* still = m_platform.scene().find("homeTemp");
    state["_still"] = {{"texture", still && still->mainTexture ? json(still->mainTexture->path()) : json(nullptr)}};
  }
  // What the desktop would open, by address; what it would refuse, as {"refused", "why"}.
  if (wanted("_links")) {
    state["_links"] = json::array();
    for (const auto& [address, refusal] : m_platform.links().asked())
      state["_links"].push_back(refusal.empty() ? json(address) : json{{"refused", address}, {"why", refusal}});
  }

  setup::CanvasTree& canvases = m_platform.canvases();
  if (wanted("_canvas")) {
    // The holder is a list, because its order counts; the bars are keyed by name, so a later bar
    // with the same name would replace an earlier one.
    json holder = json::array();
    json bars = json::object();
    for (const CanvasNode* node : canvases.holder()) holder.push_back(nodeJson(node));
    for (const auto& bar : canvases.bars()) bars[bar->name] = bar->value;
    state["_canvas"] = {{"holder", holder}, {"bars", bars}};
  }
  if (wanted("_clickMask")) state["_clickMask"] = nodeJson(canvases.clickMask());

  if (wanted("_review")) {
    const auto& review = m_platform.review().record();
    state["_review"] = {{"requests", review.requests}, {"launches", review.launches.size()}};
  }
  if (wanted("_missing")) state["_missing"] = m_platform.resources().missing();
  if (wanted("_damaged")) {
    state["_damaged"] = json::array();
    for (const auto& [path, problem] : m_platform.resources().damaged())
      state["_damaged"].push_back({{"path", path}, {"problem", problem}});
  }
  if (wanted("_gui")) {
    gui::Gui& g = m_platform.gui();
    state["_gui"] = guiJson(gui::describeDrawList(g.drawList(), g.screenSize()));
  }
  return state;
}

json ControlSession::stateAnswer(const std::string& rest) {
  // "state" alone answers with all fields; "state _now _frame" answers with just those two.
  const auto names = words(rest);
  if (names.empty()) {
    json state = m_ui.stateJson();
    const json extras = platformState();
    // Platform keys are laid over the app's own fields, so on an equal name the platform's value
    // stays.
    for (const auto& [key, value] : extras.items()) state[key] = value;
    return {{"ok", true}, {"state", std::move(state)}};
  }
  // Only the named fields: a script that reads a few of them after every event need not pay for
  // all of them.
  const std::set<std::string> platformKeys{"_now",      "_frame",  "_audio",  "_film",    "_still", "_links",
                                           "_canvas",   "_clickMask", "_review", "_missing", "_damaged", "_gui"};
  std::set<std::string> fromPlatform;
  json state = json::object();
  for (const auto& name : names) {
    // Platform names are only collected here and read together after the loop, so platformState
    // runs at most once. They are tried before the registry, which gives them precedence as in the
    // full answer.
    if (platformKeys.count(name)) {
      fromPlatform.insert(name);
    } else if (const UiRegistry::Field* row = UiRegistry::instance().field(name)) {
      state[name] = row->get(m_ui);
    } else {
      // One wrong name fails the whole request, and the fields already read are dropped.
      return failure("unknown field \"" + name + "\"");
    }
  }
  if (!fromPlatform.empty()) {
    // Not const, so that the values can be moved out instead of copied.
    json extras = platformState(&fromPlatform);
    for (auto& [key, value] : extras.items()) state[key] = std::move(value);
  }
  return {{"ok", true}, {"state", std::move(state)}};
}

// The commands by name; each takes the rest of its line.
json ControlSession::run(const std::string& command, const std::string& rest) {
  using Handler = json (ControlSession::*)(const std::string&);
  // Built once, on the first command. The handlers share one signature, so a new command needs
  // only a method of that shape and a row here; "quit" has no row because handle answers it first.
  static const std::map<std::string, Handler, std::less<>> kCommands{
      {"frames", &ControlSession::runFrames},   {"wait", &ControlSession::runWait},
      {"down", &ControlSession::runDown},       {"move", &ControlSession::runMove},
      {"up", &ControlSession::runUp},           {"tap", &ControlSession::runTap},
      {"drag", &ControlSession::runDrag},       {"back", &ControlSession::runBack},
      {"state", &ControlSession::stateAnswer},  {"set", &ControlSession::runSet},
      {"call", &ControlSession::runCall},       {"screenshot", &ControlSession::screenshot},
  };
  const auto it = kCommands.find(command);
  if (it == kCommands.end()) return failure("unknown command \"" + command + "\"");
  return (this->*(it->second))(rest);
}

json ControlSession::runFrames(const std::string& rest) {
  std::string error;
  long count = 0;
  const auto list = words(rest);
  if (list.empty() || list.size() > 2) return failure("expected frames N [DT]");
  if (!frameCount(list[0], count, error)) return failure(error);
  // Used when no DT is given: "frames 10" runs ten frames of the standard length, "frames 10 0.05"
  // ten of 0.05 s.
  double seconds = HostLoop::kFrameSeconds;
  if (list.size() == 2 && (!toNumber(list[1], seconds) || seconds <= 0 || seconds > kMaxFrameSeconds))
    return failure("\"" + list[1] + "\" is not a frame time above 0 and up to " + std::to_string(kMaxFrameSeconds) + " s");
  frames(count, seconds);
  return okAnswer();
}

json ControlSession::runWait(const std::string& rest) {
  std::string error;
  std::vector<double> n;
  if (!numbers(rest, 1, n, error, "wait SECONDS")) return failure(error);
  // The limit is checked on the frame count before the cast below; 864000 frames at 60 a second
  // are the 14400 seconds of the message.
  if (n[0] < 0 || n[0] / HostLoop::kFrameSeconds > kMaxFrames) return failure("wait needs 0 to 14400 seconds");
  // Rounds up, so the wait is not shorter than asked. Taking off 1e-6 first keeps a division that
  // lands just above a whole number, say 30.0000000001, at 30 frames instead of 31. A wait of 0
  // runs none.
  frames(static_cast<long>(std::ceil(n[0] / HostLoop::kFrameSeconds - 1e-6)));
  return okAnswer();
}

json ControlSession::runDown(const std::string& rest) { return pointerCommand(gui::EventType::MouseDown, "down X Y", rest); }
json ControlSession::runMove(const std::string& rest) { return pointerCommand(gui::EventType::MouseDrag, "move X Y", rest); }
json ControlSession::runUp(const std::string& rest) { return pointerCommand(gui::EventType::MouseUp, "up X Y", rest); }

// Shared by down, move and up, each of which runs exactly one frame. `usage` is the shape named in
// the error when the two coordinates are missing or bad.
json ControlSession::pointerCommand(gui::EventType type, const char* usage, const std::string& rest) {
  std::string error;
  std::vector<double> n;
  if (!numbers(rest, 2, n, error, usage)) return failure(error);
  m_script.pointer(type, {static_cast<float>(n[0]), static_cast<float>(n[1])});
  frame();
  return okAnswer();
}

json ControlSession::runTap(const std::string& rest) {
  std::string error;
  std::vector<double> n;
  if (!numbers(rest, 2, n, error, "tap X Y")) return failure(error);
  const Vec2 at{static_cast<float>(n[0]), static_cast<float>(n[1])};
  // Press and release go into separate frames, so the app sees the button held in between.
  m_script.pointer(gui::EventType::MouseDown, at);
  frame();
  // The press itself may make the app quit; then the release is not sent and no further frame
  // runs.
  if (m_platform.device().quitRequested()) return okAnswer();
  m_script.pointer(gui::EventType::MouseUp, at);
  frame();
  return okAnswer();
}

// Takes N + 2 frames unless the app quits: one for the press, one per step and one for the
// release.
json ControlSession::runDrag(const std::string& rest) {
  std::string error;
  std::vector<double> n;
  if (!numbers(rest, 5, n, error, "drag X0 Y0 X1 Y1 N")) return failure(error);
  long steps = 0;
  // The fifth number is read again as a frame count, which refuses fractions and negatives that
  // numbers() lets through.
  if (!frameCount(words(rest)[4], steps, error)) return failure(error);
  const Vec2 from{static_cast<float>(n[0]), static_cast<float>(n[1])};
  const Vec2 to{static_cast<float>(n[2]), static_cast<float>(n[3])};
  m_script.pointer(gui::EventType::MouseDown, from);
  frame();
  // With N = 0 the loop is skipped, so the division by `steps` never sees zero, and the press is
  // followed directly by the release at the end point.
  for (long i = 1; i <= steps && !m_platform.device().quitRequested(); ++i) {
    // Counting from 1 puts the last move exactly on the end point: from x 100 to 200 in 4 steps
    // the moves are at 125, 150, 175 and 200.
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    m_script.pointer(gui::EventType::MouseDrag, from + (to - from) * f);
    frame();
  }
  if (m_platform.device().quitRequested()) return okAnswer();
  m_script.pointer(gui::EventType::MouseUp, to);
  frame();
  return okAnswer();
}

json ControlSession::runBack(const std::string& rest) {
  if (!rest.empty()) return failure("back takes no arguments");
  m_script.backKey();
  frame();
  return okAnswer();
}

json ControlSession::runSet(const std::string& rest) {
  std::string error;
  // Only the field name is split off, so the JSON after it may contain blanks, unlike the unquoted
  // arguments of `call`.
  const auto [field, text] = firstWord(rest);
  if (field.empty() || text.empty()) return failure("expected set FIELD JSON");
  const json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) return failure("the value of " + field + " is not JSON: " + text);
  // The app's own explanation is preferred; the general text stands in when it gives none.
  if (!m_ui.setField(field, value, error)) return failure(error.empty() ? "cannot set " + field : error);
  return okAnswer();
}

json ControlSession::runCall(const std::string& rest) {
  std::string error;
  const auto [operation, text] = firstWord(rest);
  if (operation.empty()) return failure("expected call OPERATION [ARG...]");
  std::vector<json> args;
  // The arguments are all parsed before the operation is called, so a bad one leaves the app
  // untouched.
  if (!callArguments(text, args, error)) return failure(error);
  if (!m_ui.callOperation(operation, args, error)) return failure(error.empty() ? "cannot call " + operation : error);
  return okAnswer();
}

// Answers one command line and sets `finished` when the session should end after that answer.
// "quit" is dealt with here and runs no frame.
json ControlSession::handle(const std::string& line, bool& finished) {
  finished = false;
  const auto [command, rest] = firstWord(trim(line));
  if (command == "quit") {
    if (!rest.empty()) return failure("quit takes no arguments");
    finished = true;
    return {{"ok", true}};
  }
  json answer;
  try {
    answer = run(command, rest);
  } catch (const std::exception& e) {
    // A value of the wrong shape deep in a field: the session survives it.
    answer = failure(std::string("failed: ") + e.what());
  }
  // Checked after failed commands too, so an answer may hold both an error and "quit".
  if (m_platform.device().quitRequested()) {
    answer["quit"] = true;
    finished = true;
  }
  return answer;
}

// Ends when a command finishes the session or the input runs out. Blank lines get no answer, so a
// script must not wait for one.
void runControlSession(ControlSession& session, std::istream& in, std::ostream& out) {
  for (std::string line; std::getline(in, line);) {
    if (trim(line).empty()) continue;
    bool finished = false;
    const json answer = session.handle(line, finished);
    // The dump has no line breaks, so one answer is one line, and the flush lets a script wait for
    // it before sending the next command. Bytes that are not valid UTF-8 are replaced, because
    // dump would otherwise throw here, outside the try block in handle.
    out << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    if (finished) return;
  }
}

}  // namespace lumora::host
