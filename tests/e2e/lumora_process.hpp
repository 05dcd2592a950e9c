// Runs the built lumora program as a child process: command-line runs that only check the exit
// code and stderr, and control sessions that send commands and read the JSON answers.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::e2e {

// The program this build made.
std::filesystem::path lumoraBinary();

// The names of the analytics events a run logged into its data folder, in order.
std::vector<std::string> analyticsEventNames(const std::filesystem::path& dataFolder);

// How long an answer, or a whole scripted run, may take before the program counts as hung. It
// tells a hang from a busy machine and measures no speed: an answer takes at most a few seconds
// even at a load average of 55, but loading the pack's pictures from a disk that other builds
// keep saturated has taken 70 times as long as from the page cache.
constexpr double kHangSeconds = 180;

struct Finished {
  int exitCode = -1;  // -1 when killed by a signal
  std::string out, err;
};

// Runs to the end with empty stdin (or `input`), at most `timeoutSeconds`; a run still going then
// is killed and fails the test.
Finished runLumora(const std::vector<std::string>& arguments, const std::string& input = "",
                   double timeoutSeconds = kHangSeconds, const std::map<std::string, std::string>& environment = {});
// The same for another program (an installed copy, say).
Finished runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::string& input = "", double timeoutSeconds = kHangSeconds,
                    const std::map<std::string, std::string>& environment = {});

class ControlProcess {
 public:
  // Starts `lumora --headless --control` with the extra arguments, and the variables of
  // `environment` set on top of the test's own.
  explicit ControlProcess(const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment = {});
  ~ControlProcess();  // closes stdin and reaps the child (killing it if it hangs)
  ControlProcess(const ControlProcess&) = delete;
  ControlProcess& operator=(const ControlProcess&) = delete;

  // Sends one command and parses the one line it answers; fails the test (and returns a null
  // JSON) when no line comes within the timeout or the line is not JSON.
  nlohmann::json send(const std::string& command, double timeoutSeconds = kHangSeconds);
  // send() for a caller that judges a missing answer itself: nullopt when no JSON line comes.
  std::optional<nlohmann::json> trySend(const std::string& command, double timeoutSeconds = kHangSeconds);
  // Writes commands (one or more lines) and reads no answer: for a kill in the middle of one, or
  // to send several at once and read their answers after.
  bool sendOnly(const std::string& commands);
  // The next answer line as JSON; nullopt when none comes in time or it is not JSON.
  std::optional<nlohmann::json> readAnswer(double timeoutSeconds = kHangSeconds);
  // send() that also expects {"ok":true}.
  nlohmann::json ok(const std::string& command);
  // The "state" answer's state object.
  nlohmann::json state();
  // Sends lines without waiting for their answers (they are left unread).
  void sendAll(const std::string& lines);
  // Ends the child with SIGKILL at once and reaps it.
  void kill();
  pid_t pid() const { return m_pid; }

  // Waits for the child to end; its exit code, or nullopt when it does not end in time.
  std::optional<int> waitForExit(double timeoutSeconds = 30);
  // What the child wrote to stderr so far.
  std::string stderrText() const;
  // True when stdout has no further line (the child closed it).
  bool stdoutClosed(double timeoutSeconds = 10);
  const std::filesystem::path& stderrFile() const { return m_stderrFile; }

 private:
  std::optional<std::string> readLine(double timeoutSeconds);

  pid_t m_pid = -1;
  int m_stdin = -1;
  int m_stdout = -1;
  std::string m_buffer;
  std::filesystem::path m_stderrFile;
  std::optional<int> m_exitCode;
};

}  // namespace lumora::e2e
