/*
 * Feeds arbitrary bytes to the parsers, or as command lines to the app on a headless platform, and
 * checks rules that must hold whatever the bytes are. Refused input is a valid outcome as long as
 * the refusal gives a reason. A broken rule prints the input and aborts the process, which a
 * fuzzing engine sees as a crash. Each entry builds its state afresh, apart from a fixture pack
 * written once per process, so a finding does not depend on the inputs before it.
 */
#include "tests/fuzz/fuzz_entries.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/ui.hpp"
#include "learning/learning_figures.hpp"
#include "learning/learning_log.hpp"
#include "learning/learning_report.hpp"
#include "main/control_mode.hpp"
#include "main/host_loop.hpp"
#include "platform/gui/skin.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/services/settings_file.hpp"
#include "platform/setup/scene_setup.hpp"
#include "progress/progress_file.hpp"
#include "tests/headless/fixture_pack.hpp"
#include "tests/setup/setup_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::fuzz {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A broken rule does not return from here, so code after a call may rely on the rule, as the
// indexing after a size check does.
void require(bool rule, const char* what, std::string_view input) {
  if (!rule) finding(what, input);
}

// The views point into the text, which must outlive them. Empty lines are kept but a final newline
// adds none: "a\n\nb\n" gives "a", "" and "b", and empty text gives no lines.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return out;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Commands that only cost time (many frames) or write files where the input says.
bool tooSlow(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command != "frames" && command != "wait" && command != "drag") return false;
  for (std::string word; words >> word;) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    const double limit = command == "wait" ? 0.25 : 15;
    // A word that is no number leaves end at its start and is passed over. Every word is tested,
    // so "frames 16" is skipped and "frames 15" runs, and a drag with any coordinate above 15 is
    // skipped as well. Values from 1e7 up still go to the app.
    if (end != word.c_str() && std::isfinite(value) && value > limit && value < 1e7) return true;
  }
  return false;
}

}  // namespace

// The input is printed as a JSON string in plain ASCII, so control characters and newlines cannot
// break up the message. Invalid UTF-8 is replaced on the way, so the byte count may differ from
// what the text suggests.
void finding(const std::string& rule, std::string_view input) {
  std::fprintf(stderr, "fuzz finding: %s\ninput (%zu bytes): %s\n", rule.c_str(), input.size(),
               json(std::string(input)).dump(-1, ' ', true, json::error_handler_t::replace).c_str());
  std::abort();
}

void progressFile(std::string_view input) {
  namespace pf = progress_file;
  const pf::Parsed parsed = pf::parse(input);
  // A whole file is 48 lines of digits as the file is written, whatever follows them, once what
  // an editor adds is read past: a byte-order mark, UTF-16 (where a character outside ASCII counts
  // as no digit), a CR,
  // spaces and tabs at a line's end.
  if (parsed.damage.empty()) {
    // A copy, because the mark is cut off and UTF-16 is narrowed in place. The line views taken
    // below point into it, so it must not change after that.
    std::string bytes(input);
    if (bytes.starts_with("\xEF\xBB\xBF")) {
      bytes.erase(0, 3);
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
      // The offset of the high byte in each pair: 1 after FF FE, where "1" is stored as 31 00, and
      // 0 after FE FF, where it is 00 31. A pair whose high byte is not zero becomes '?', which
      // fails the digit check, and an odd last byte is ignored.
      const std::size_t zero = bytes[0] == '\xFF' ? 1 : 0;
      std::string narrow;
      for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) narrow += bytes[i + zero] == '\0' ? bytes[i + 1 - zero] : '?';
      bytes = narrow;
    }
    const auto read = lines(bytes);
    // Has to come before the loop, which indexes this many lines without a check of its own.
    require(read.size() >= static_cast<std::size_t>(pf::kLines), "a whole file has 48 lines", input);
    for (int j = 0; j < pf::kLines; ++j) {
      std::string_view line = read[static_cast<std::size_t>(j)];
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
      // "0" passes, but "07", "-1" and an empty line do not.
      require(!line.empty() && line.find_first_not_of("0123456789") == std::string_view::npos &&
                  (line.size() == 1 || line.front() != '0'),
              "a whole file's lines are decimal integers", input);
    }
  }
  // What the store writes back from what it read is whole and reads back the same.
  const std::string written = pf::text(pf::lines(parsed.marks));
  // From here on damaged input is checked too: whatever marks were read from it must survive being
  // written and read again.
  require(lines(written).size() == static_cast<std::size_t>(pf::kLines), "the file written has 48 lines", input);
  const pf::Parsed again = pf::parse(written);
  require(again.damage.empty(), "the file written is whole", input);
  require(again.marks == parsed.marks, "the file written reads back the same marks", input);
  // The same bytes, even those of a whole file, must count as damaged once the caller says the
  // file was too large.
  require(!pf::parse(input, true, "is larger than 64 KB").damage.empty(), "a file over the cap is damaged", input);
}

void learningLog(std::string_view input) {
  namespace ln = learning;
  const ln::LogRead read = ln::parseLog("", std::string(input));
  std::size_t nonEmpty = 0;
  for (std::string_view line : lines(input)) nonEmpty += line.empty() ? 0 : 1;
  // Only lines of no length are left out, so a line holding a single space must turn up as an
  // event or as damaged.
  require(read.events.size() + static_cast<std::size_t>(read.damagedLines) == nonEmpty,
          "every line is an event or a damaged line", input);
  // What is read is written again the same way: a line the app writes reads back to itself.
  for (const ln::LearningEvent& event : read.events) {
    // Compares text, not events: the formatted line, less its last character, is parsed and
    // formatted again and must come out identical.
    const std::string line = ln::formatLine(event);
    const auto again = ln::parseLine(line.substr(0, line.size() - 1));
    require(again.has_value() && ln::formatLine(*again) == line, "an event read is written back the same", input);
  }
  // The last argument is a constant, so the figures depend on the input alone and a finding can be
  // repeated.
  const ln::LearningFigures figures = ln::computeFigures(read.events, {}, 1798761600000);
  require(figures.hardestWords.size() <= ln::kListLength && figures.confusedPairs.size() <= ln::kListLength,
          "the lists hold at most five", input);
  for (double minutes : figures.minutesPerDay)
    require(std::isfinite(minutes) && minutes >= 0, "minutes are a count of time", input);
  // The search below covers the page's own markup as well, so a report template that gained a link
  // or an image would also trip it.
  const std::string html = ln::reportHtml({2, "", "2027-01-01"}, figures);
  // Text from the log is text: no tag, script or attribute that fetches anything comes out of it.
  for (const char* fetching : {"<script", "href=", "src=", "url(", "<a ", "<img", "<iframe"})
    require(html.find(fetching) == std::string::npos, "the report has no script and fetches nothing, whatever the log held",
            input);
}

void settingsFile(std::string_view input) {
  std::vector<std::string> warnings;
  const Settings settings =
      parseSettings(std::string(input), [&](const std::string& warning) { warnings.push_back(warning); });
  // The key goes into the sign-up request only: no warning repeats it (unless the input has the
  // same text elsewhere, for example as a link's name, which a warning may quote).
  const std::string& key = settings.mailingList.apiKey;
  // A key under four characters could turn up in a warning by chance. A key that does not occur
  // exactly once in the input, word for word, is not checked either.
  if (key.size() >= 4 && occurrences(input, key) == 1)
    for (const std::string& warning : warnings)
      require(warning.find(key) == std::string::npos, "no warning shows the mailing-list key", input);
  for (const std::string& warning : warnings) require(!warning.empty(), "a warning says something", input);
}

void styleSheet(std::string_view input) {
  gui::Skin skin;
  std::string error;
  const bool loaded = skin.load(std::string(input), error);
  require(loaded || !error.empty(), "a refused style sheet says why", input);
  require(loaded || !skin.style("button").missing, "a refused style sheet leaves the default styles", input);
  require(std::isfinite(skin.defaultFontSize()) && skin.defaultFontSize() > 0, "the default size is a size", input);
  // The last name matches no style on purpose: a lookup that fails must still return a style with
  // finite numbers.
  for (const char* name : {"button", "label", "box", "no such style"}) {
    const gui::Style& style = skin.style(name);
    require(std::isfinite(style.fontSize) && std::isfinite(style.fixedWidth) && std::isfinite(style.fixedHeight) &&
                std::isfinite(style.padding.left) && std::isfinite(style.normal.textColor.a),
            "a style's numbers are finite", input);
  }
}

void sceneSetup(std::string_view input) {
  testing::Pack pack;
  testing::Makers makers;
  setup::SceneSetup setup;
  std::string error;
  const bool loaded = setup::loadSceneSetup(std::string(input), makers.factories(), pack, {2048, 1536}, setup, error);
  require(loaded || !error.empty(), "a refused scene setup says why", input);
  if (!loaded) {
    require(setup.canvases.holder().empty() && setup.objects.find("UI") == nullptr,
            "a refused scene setup leaves the setup as it was", input);
    return;
  }
  // What loaded can be laid out, drawn and tapped.
  const Vec2 screen{1024, 768};
  setup.canvases.setScreenSize(screen);
  // Does nothing, but gives a button hit by the tap below a handler to call.
  setup.canvases.onButton = [](const std::string&, int) {};
  gui::DrawList list;
  setup.canvases.draw(list, pack, screen);
  // Press, drag and release in this order at the middle of the 1024 by 768 screen make one whole
  // tap.
  for (const gui::EventType type : {gui::EventType::MouseDown, gui::EventType::MouseDrag, gui::EventType::MouseUp}) {
    gui::Event event;
    event.type = type;
    event.screenPosition = {512, 384};
    setup.canvases.handlePointer(event, screen);
  }
}

// The order of the members matters: the platform needs the data folder's path, the loop needs the
// platform and the UI, and the session needs all three. They are destroyed in reverse, so the
// folder goes last, after everything that may still write to it.
struct ControlApp::Parts {
  testing::TempFolder data{"fuzz-data"};
  HeadlessPlatform platform;
  UI ui;
  host::HostLoop loop;
  host::ControlSession session;

  // Static because it runs in the constructor's initialiser list, before the platform exists.
  static HeadlessOptions options(const fs::path& dataDir) {
    // Shared by all apps in the process, since writing the pack for each input would be slow; the
    // data folder is new for each app.
    static const testing::TempFolder root("fuzz-pack");
    static const fs::path pack = testing::writeFixturePack(root / "pack");
    HeadlessOptions o;
    o.assets = pack;
    o.dataDir = dataDir;
    o.screen = {320, 240};  // screenshots stay cheap
    o.seed = 1;
    return o;
  }

  Parts() : platform(options(data.path())), ui(platform.platform()), loop(host::framePartsOf(platform), ui), session(platform, ui, loop) {
    // Runs once all members exist, and before any line can be handled.
    ui.start();
  }
};

ControlApp::ControlApp() : m_parts(std::make_unique<Parts>()) {}
// Defined here, where Parts is complete, because unique_ptr needs the full type to delete it.
ControlApp::~ControlApp() = default;

json ControlApp::handle(const std::string& line, bool& finished) {
  std::string command = line;
  // Screenshots land in the data folder, whatever path the line names.
  if (line.rfind("screenshot ", 0) == 0) command = "screenshot " + (m_parts->data / "shot.png").string();
  return m_parts->session.handle(command, finished);
}

void controlLines(std::string_view input) {
  ControlApp app;
  const std::vector<std::string_view> commands = lines(input);
  // Skipped lines count towards the 32 as well, which bounds the time one input can take.
  for (std::size_t i = 0; i < commands.size() && i < 32; ++i) {
    const std::string line(commands[i]);
    if (line.find_first_not_of(" \t\r") == std::string::npos || tooSlow(line)) continue;
    bool finished = false;
    const json answer = app.handle(line, finished);
    // The type is checked first because reading a non-boolean as bool below would throw.
    require(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean(), "every line gets an answer",
            input);
    require(answer["ok"].get<bool>() || answer.value("error", "") != "", "a refusal says why", input);
    // An answer may quote bytes from the input, and dump would throw on invalid UTF-8 without the
    // replace handler.
    const std::string printed = answer.dump(-1, ' ', false, json::error_handler_t::replace);
    // With exceptions off, a failed parse returns a discarded value, so bad JSON is reported as a
    // finding with its input.
    require(!json::parse(printed, nullptr, false).is_discarded(), "the answer is one JSON line", input);
    require(printed.find('\n') == std::string::npos, "the answer is one line", input);
    if (finished) break;
  }
}

const std::vector<Entry>& entries() {
  // Built on the first call and kept until the process exits, so the returned reference stays
  // valid.
  static const std::vector<Entry> all = {
      {"progress", progressFile}, {"settings", settingsFile}, {"skin", styleSheet},
      {"scene", sceneSetup},      {"control", controlLines},  {"learning", learningLog},
  };
  return all;
}

}  // namespace lumora::fuzz
