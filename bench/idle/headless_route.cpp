/*
 * Starts the given program as a child in control mode and finds, by trying, the two taps that lead
 * from its home screen to a spelling. Commands go down one pipe and JSON lines come back up
 * another, with one answer read for each command before the next is sent. The places to tap are
 * read from the `_gui` state and tapped in that same child, so each step builds on the screen the
 * step before it left.
 */
#include "headless_route.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.hpp"

namespace lumora::bench {

namespace {

using nlohmann::json;
using namespace nlohmann::literals;

// A control-mode session: one command line out, one JSON line back.
class ControlClient {
 public:
  explicit ControlClient(std::vector<std::string> arguments) {
    int in[2], out[2];
    if (::pipe(in) != 0) return;
    if (::pipe(out) != 0) {
      ::close(in[0]);
      ::close(in[1]);
      return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const int nowhere = ::open("/dev/null", O_WRONLY);  // its log lines are not wanted here
      ::dup2(nowhere, 2);
      // A copy of in[1] left open in the child would keep its own input from ever reaching the end
      // when the parent closes its side.
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      // The pointers lead into the strings of `arguments`, which outlive the call. execv searches
      // no PATH, so the first argument has to be a path to the program.
      std::vector<char*> argv;
      for (auto& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // Set only once both pipes exist; after a failed pipe() they stay -1 and send() answers with a
    // discarded value.
    m_in = in[1];
    m_out = out[0];
  }
  ~ControlClient() {
    if (m_in >= 0) ::close(m_in);  // the end of input ends the session
    if (m_out >= 0) ::close(m_out);
    testing::stop(m_pid);
  }
  // A copy would close the same descriptors and stop the same child a second time.
  ControlClient(const ControlClient&) = delete;
  ControlClient& operator=(const ControlClient&) = delete;

  // The answer, or a discarded value when none comes within a minute.
  json send(const std::string& command) {
    const std::string line = command + "\n";
    if (m_in < 0 || ::write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return json::value_t::discarded;
    // One read may bring part of a line or more than one, so bytes past the newline stay in
    // m_buffer for the next call.
    while (m_buffer.find('\n') == std::string::npos) {
      pollfd p{m_out, POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) return json::value_t::discarded;
      char buffer[65536];
      const ssize_t n = ::read(m_out, buffer, sizeof buffer);
      if (n <= 0) return json::value_t::discarded;
      m_buffer.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = m_buffer.find('\n');
    // With exceptions turned off, a malformed line also becomes a discarded value.
    json answer = json::parse(m_buffer.substr(0, end), nullptr, false);
    m_buffer.erase(0, end + 1);
    return answer;
  }
  // Falls back to an empty object, because value() in the callers throws on anything that is not
  // an object.
  json state(const std::string& fields) {
    const json answer = send("state " + fields);
    return answer.is_object() && answer.value("ok", false) ? answer["state"] : json::object();
  }
  void tap(ScreenPoint at) { send("tap " + std::to_string(at.x) + " " + std::to_string(at.y)); }

 private:
  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
  std::string m_buffer;
};

// The middle of a drawn item's visible box; nothing when it shows nothing.
std::optional<ScreenPoint> middleOf(const json& item) {
  // The box is x, y, width, height: {100, 50, 80, 40} gives the point (140, 70).
  const json box = item.value("visible", json());
  if (!box.is_array() || box.size() != 4 || !(box[2] > 0) || !(box[3] > 0)) return std::nullopt;
  return ScreenPoint{static_cast<int>(box[0].get<double>() + box[2].get<double>() / 2),
                     static_cast<int>(box[1].get<double>() + box[3].get<double>() / 2)};
}

// The last match in the list wins, even when it shows nothing and so clears an earlier point.
std::optional<ScreenPoint> drawnButton(const json& state, const std::string& style) {
  std::optional<ScreenPoint> last;
  for (const json& button : state.value("/_gui/buttons"_json_pointer, json::array()))
    if (button.value("style", "") == style) last = middleOf(button);
  return last;
}

// The scene's own pictures that stand for a word (the background and the wells are not).
std::vector<ScreenPoint> wordPictures(const json& state) {
  std::vector<ScreenPoint> points;
  for (const json& picture : state.value("/_gui/pictures"_json_pointer, json::array())) {
    const std::string path = picture.value("path", "");
    const bool word = path.find("-scene") != std::string::npos || path.find("-spelling") != std::string::npos;
    if (path.rfind("UI/scenes/", 0) == 0 && word)
      if (const auto at = middleOf(picture)) points.push_back(*at);
  }
  return points;
}

}  // namespace

std::optional<ChildRoute> findChildRoute(const std::vector<std::string>& arguments, const std::string& screen,
                                         std::string& problem) {
  std::vector<std::string> control = arguments;
  control.insert(control.end(), {"--headless", "--control", "--screen", screen});
  ControlClient app(control);
  ChildRoute route;
  constexpr double kStep = 0.5, kLongestFilm = 60;
  std::optional<ScreenPoint> play;
  while (!(play = drawnButton(app.state("_gui"), "playBTN"))) {
    // Counts the waits: a button found on the fourth look adds 1.5.
    route.playShownAfter += kStep;
    if (route.playShownAfter > kLongestFilm) {
      problem = "no play button on the home screen";
      return std::nullopt;
    }
    app.send("wait " + std::to_string(kStep));
  }
  route.play = *play;
  app.tap(route.play);
  app.send("wait 5");
  const json page = app.state("currentScreenName _gui");
  if (page.value("currentScreenName", "") != "gamescene") {
    problem = "play did not open a scene page";
    return std::nullopt;
  }
  // The points come from one snapshot of the page; the first tap after which gamescene_activity
  // reads true ends the search.
  for (const ScreenPoint at : wordPictures(page)) {
    app.tap(at);
    app.send("wait 2");
    if (app.state("gamescene_activity").value("gamescene_activity", false)) {
      route.word = at;
      return route;
    }
  }
  problem = "no picture on the first page opens a spelling";
  return std::nullopt;
}

}  // namespace lumora::bench
