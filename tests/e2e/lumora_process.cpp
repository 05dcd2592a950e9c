/*
 * Forks a child, points its standard streams at files or pipes, replaces it with the program and
 * collects its exit code. One-shot runs use temporary files, read back once the child has ended. A
 * control session uses pipes for stdin and stdout and a temporary file for stderr, and splits the
 * byte stream into lines held in m_buffer. Waiting with a deadline goes through reap(), which
 * kills a child that overruns. Once m_exitCode is set the child has been collected, and its pid
 * must not be signalled or waited for again.
 */
#include "lumora_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace lumora::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers lead into the caller's strings, so `arguments` must stay alive and unchanged until
// execv has run. execv finds the end of the list by the closing null pointer.
std::vector<char*> argvOf(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// mkstemp replaces the six X in place and creates the file, so the returned name is unique and the
// file already exists when a child opens it.
std::filesystem::path tempFile(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0) ::close(fd);
  return pattern;
}

// A normal exit gives 0 to 255, so -1 can stand for a death by signal without clashing with a real
// code.
int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Waits for `pid` up to the deadline; kills it after that (and says so in `killed`).
// A pid of 0 or below is no child of ours: waitpid would take any child, and kill(-1) as root
// would signal every process on the machine.
int reap(pid_t pid, Clock::time_point deadline, bool* killed = nullptr) {
  if (pid <= 0) return -1;
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child still runs. It is asked before the clock is, so
  // a child that has already ended is collected with its own code even when the deadline has
  // passed.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      if (killed) *killed = true;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return exitCodeOf(status);
}

}  // namespace

std::filesystem::path lumoraBinary() { return std::filesystem::path(LUMORA_BINARY_DIR) / "main" / "lumora"; }

// Without a log file the list is empty. A line that is not JSON, or has no "name", throws instead
// of being skipped.
std::vector<std::string> analyticsEventNames(const std::filesystem::path& dataFolder) {
  std::vector<std::string> names;
  std::ifstream in(dataFolder / "analytics.jsonl");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
  return names;
}

Finished runLumora(const std::vector<std::string>& arguments, const std::string& input, double timeoutSeconds,
                   const std::map<std::string, std::string>& environment) {
  return runProgram(lumoraBinary(), arguments, input, timeoutSeconds, environment);
}

// Files instead of pipes mean that the child can write any amount without blocking, although
// nobody reads its output until it has ended.
Finished runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::string& input, double timeoutSeconds, const std::map<std::string, std::string>& environment) {
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const auto outFile = tempFile("lumora-out"), errFile = tempFile("lumora-err"), inFile = tempFile("lumora-in");
  // The unnamed stream is flushed and closed at the end of this statement, so the input is
  // complete on disk before the fork.
  std::ofstream(inFile) << input;

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(inFile.c_str(), O_RDONLY);
    // No O_CREAT here or below: tempFile() has already created the files.
    const int out = ::open(outFile.c_str(), O_WRONLY | O_TRUNC);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_TRUNC);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // Set after the fork, so the variables change only the child's environment. The final 1
    // replaces a value inherited from the test.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    auto argv = argvOf(all);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  Finished finished;
  bool killed = false;
  // A program that could not be executed shows up here as 127, the code of the _exit after execv.
  finished.exitCode = reap(pid, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(timeoutSeconds)), &killed);
  if (killed)
    ADD_FAILURE() << program.string() << " did not end within " << nlohmann::json(timeoutSeconds).dump()
                  << " s and was killed";
  // Read only after reap(), when the child can write no more.
  std::ifstream outStream(outFile), errStream(errFile);
  std::stringstream out, err;
  out << outStream.rdbuf();
  err << errStream.rdbuf();
  finished.out = out.str();
  finished.err = err.str();
  for (const auto& file : {outFile, errFile, inFile}) std::filesystem::remove(file);
  return finished;
}

// When the pipes cannot be made, m_pid and both descriptors keep their -1, which the destructor
// checks before it closes or reaps.
ControlProcess::ControlProcess(const std::vector<std::string>& arguments,
                               const std::map<std::string, std::string>& environment) {
  std::vector<std::string> all{lumoraBinary().string(), "--headless", "--control"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  m_stderrFile = tempFile("lumora-control-err");
  int toChild[2], fromChild[2];
  // O_CLOEXEC closes the four original ends at execv, while the dup2 copies on 0 and 1 stay open.
  // Otherwise the child would hold a write end of its own stdin pipe and never see the end of
  // input when the destructor closes m_stdin.
  if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipes: " << std::strerror(errno);
    return;
  }
  m_pid = ::fork();
  if (m_pid == 0) {
    ::dup2(toChild[0], 0);
    ::dup2(fromChild[1], 1);
    const int err = ::open(m_stderrFile.c_str(), O_WRONLY | O_TRUNC);
    ::dup2(err, 2);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    auto argv = argvOf(all);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  // With the child's ends closed in this process, a child that exits makes read() on m_stdout
  // return 0, which readLine() takes as closed.
  m_stdin = toChild[1];
  m_stdout = fromChild[0];
  // A child that died must not kill the test with SIGPIPE on the next command.
  ::signal(SIGPIPE, SIG_IGN);
}

// The order matters: closing stdin tells the child that no command follows, then it gets ten
// seconds to end, and stdout stays open until then so that its last output still has a reader.
ControlProcess::~ControlProcess() {
  if (m_stdin >= 0) ::close(m_stdin);
  if (m_pid > 0 && !m_exitCode) reap(m_pid, Clock::now() + std::chrono::seconds(10));
  if (m_stdout >= 0) ::close(m_stdout);
  std::filesystem::remove(m_stderrFile);
}

// Bytes after the first line feed stay in m_buffer for the next call. If one read brings
// "a\nb\nc", the first call returns "a", the second "b" without reading, and "c" waits for the
// rest of its line.
std::optional<std::string> ControlProcess::readLine(double timeoutSeconds) {
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  while (true) {
    if (const auto newline = m_buffer.find('\n'); newline != std::string::npos) {
      std::string line = m_buffer.substr(0, newline);
      m_buffer.erase(0, newline + 1);
      return line;
    }
    // Worked out anew on each round, so output arriving in small pieces cannot stretch the
    // timeout. A poll that times out or is interrupted comes back here, where the deadline
    // decides.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{m_stdout, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[65536];
    const ssize_t n = ::read(m_stdout, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;  // closed
    m_buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

// Adds the closing line feed itself and repeats after a partial write. With SIGPIPE ignored, a
// child that has gone makes write() return -1, hence false.
bool ControlProcess::sendOnly(const std::string& commands) {
  const std::string text = commands + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(m_stdin, text.data() + written, text.size() - written);
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<nlohmann::json> ControlProcess::readAnswer(double timeoutSeconds) {
  const auto answer = readLine(timeoutSeconds);
  if (!answer) return std::nullopt;
  // The false turns exceptions off: bad text gives a discarded value, tested below.
  auto parsed = nlohmann::json::parse(*answer, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::optional<nlohmann::json> ControlProcess::trySend(const std::string& command, double timeoutSeconds) {
  if (!sendOnly(command)) return std::nullopt;
  return readAnswer(timeoutSeconds);
}

// Opens the file afresh each time, so it also works while the child is still writing.
std::string ControlProcess::stderrText() const {
  std::ifstream err(m_stderrFile);
  std::stringstream text;
  text << err.rdbuf();
  return text.str();
}

nlohmann::json ControlProcess::send(const std::string& command, double timeoutSeconds) {
  if (!sendOnly(command)) {
    ADD_FAILURE() << "cannot send \"" << command << "\": the program is gone";
    return nullptr;
  }
  const auto answer = readLine(timeoutSeconds);
  if (!answer) {
    ADD_FAILURE() << "no answer to \"" << command << "\"; stderr:\n" << stderrText();
    return nullptr;
  }
  const auto parsed = nlohmann::json::parse(*answer, nullptr, false);
  if (parsed.is_discarded()) ADD_FAILURE() << "answer to \"" << command << "\" is not JSON: " << *answer;
  return parsed;
}

nlohmann::json ControlProcess::ok(const std::string& command) {
  auto answer = send(command);
  EXPECT_EQ(answer.value("ok", false), true) << command << " -> " << answer.dump();
  return answer;
}

nlohmann::json ControlProcess::state() {
  auto answer = ok("state");
  return answer.is_object() && answer.contains("state") ? answer["state"] : nlohmann::json();
}

// Adds no line feed, unlike sendOnly(): `lines` must bring its own, the last one included. The
// text has to go out in a single write.
void ControlProcess::sendAll(const std::string& lines) {
  if (::write(m_stdin, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size()))
    ADD_FAILURE() << "cannot send the lines: " << std::strerror(errno);
}

void ControlProcess::kill() {
  if (m_pid <= 0 || m_exitCode) return;
  ::kill(m_pid, SIGKILL);
  int status = 0;
  ::waitpid(m_pid, &status, 0);
  // SIGKILL leaves -1 here. Setting it keeps the destructor from reaping again; the pipes stay
  // open, so output written before the kill can still be read.
  m_exitCode = exitCodeOf(status);
}

// On a timeout reap() has killed the child, so nullopt never means that it is still running. The
// code is stored, and later calls return it without waiting.
std::optional<int> ControlProcess::waitForExit(double timeoutSeconds) {
  if (m_exitCode) return m_exitCode;
  const int code = reap(m_pid, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(timeoutSeconds)));
  m_exitCode = code;
  if (code == -1) return std::nullopt;
  return code;
}

// A line that does arrive is consumed and lost to later reads.
bool ControlProcess::stdoutClosed(double timeoutSeconds) { return !readLine(timeoutSeconds).has_value(); }

}  // namespace lumora::e2e
