// Child programs for the tests and benchmarks that run real processes: spawning with a given
// environment and output file, waiting with a limit, and an Xvfb server of our own whose screen
// can be read as a file.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lumora::testing {

using Environment = std::vector<std::pair<std::string, std::string>>;

inline std::optional<std::filesystem::path> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const auto end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

// Starts `arguments` with stdin from /dev/null and stdout and stderr into `log` (or into
// `outputFd` when it is not -1); `keepFd` stays open in the child.
inline pid_t spawn(const std::vector<std::string>& arguments, const Environment& env, int keepFd,
                   const std::filesystem::path& log, int outputFd = -1) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = outputFd >= 0 ? outputFd : ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// The exit code, -1 for a signal, or nothing when `limit` passed first.
inline std::optional<int> waitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ends a child politely, then for good.
inline void stop(pid_t pid) {
  if (pid <= 0) return;  // a failed fork: kill(-1) as root would signal every process on the machine
  ::kill(pid, SIGTERM);
  if (!waitFor(pid, std::chrono::seconds(10))) {
    ::kill(pid, SIGKILL);
    waitFor(pid, std::chrono::seconds(10));
  }
}

// An X server of our own on a free display number, stopped when this goes.
class XvfbServer {
 public:
  // `screenFolder`, when given, receives the screen as an XWD file (Xvfb_screen0).
  bool start(const std::filesystem::path& xvfb, const std::string& size, const std::filesystem::path& log,
             const std::optional<std::filesystem::path>& screenFolder = std::nullopt) {
    int displayPipe[2];
    if (::pipe(displayPipe) != 0) return false;
    ::fcntl(displayPipe[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(displayPipe[1], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> arguments{xvfb.string(), "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                                       size + "x24", "-nolisten", "tcp", "-br"};
    if (screenFolder) arguments.insert(arguments.end(), {"-fbdir", screenFolder->string()});
    m_pid = spawn(arguments, {}, displayPipe[1], log);
    ::close(displayPipe[1]);
    // The server writes its display number and then a line feed in two writes: read up to the line
    // feed, since closing the pipe in between makes the second write fail and the server quit.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{displayPipe[0], POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char buffer[32];
      const ssize_t n = ::read(displayPipe[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(displayPipe[0]);
    if (number.find('\n') == std::string::npos) return false;
    m_display = ":" + number.substr(0, number.find('\n'));
    return true;
  }
  ~XvfbServer() {
    if (m_pid > 0) stop(m_pid);
  }
  const std::string& display() const { return m_display; }
  pid_t pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
  std::string m_display;
};

}  // namespace lumora::testing
