/*
 * Runs external commands and the build steps around them: child processes fed through stdin,
 * timestamp checks that skip finished work, output files put in place by renaming, and a job list
 * worked off by several threads. The three run functions differ only in how they supply input, and
 * all pass through one spawn-and-wait routine that throws on failure. Inside a job such an
 * exception ends up in the worker loop, which logs it under the job's name and makes the whole run
 * return false.
 */
#include "common.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bookmaker {
namespace {

std::string describe(const std::vector<std::string>& argv) {
  std::string text;
  for (const auto& arg : argv) {
    if (!text.empty()) text += ' ';
    text += arg;
  }
  return text;
}

// Spawns argv with pipes on stdin and stderr, writes the pieces `next` returns until it returns an
// empty one, collects stderr, waits.
void spawnAndWait(const std::vector<std::string>& argv, const std::function<std::string_view()>& next) {
  int errPipe[2];
  int inPipe[2];
  // Close-on-exec matters because jobs on other threads may spawn at the same moment: a child that
  // inherited this stdin's write end would keep the reader from ever seeing end of file. The dup2
  // copies made below do not carry the flag, so the intended child keeps them.
  if (pipe2(errPipe, O_CLOEXEC) != 0 || pipe2(inPipe, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  // Standard output is discarded, so a command has to leave its result in a file; only stderr
  // reaches the error message.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(inPipe[0]);
  // While the parent still held this write end, reading stderr would never reach end of file and
  // the loop below would not finish.
  close(errPipe[1]);
  if (rc != 0) {
    close(inPipe[1]);
    close(errPipe[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  }

  // Feed stdin and drain stderr together so neither pipe can fill up and stall the child.
  std::string errors;
  std::string_view piece;
  std::size_t written = 0;
  // Fetches the next piece; false when the input is exhausted.
  auto refill = [&] {
    written = 0;
    piece = next();
    return !piece.empty();
  };
  bool inOpen = refill();
  if (!inOpen) close(inPipe[1]);
  bool errOpen = true;
  char buffer[4096];
  while (inOpen || errOpen) {
    pollfd fds[2];
    int count = 0;
    int errIndex = -1;
    int inIndex = -1;
    if (errOpen) { errIndex = count; fds[count++] = {errPipe[0], POLLIN, 0}; }
    if (inOpen) { inIndex = count; fds[count++] = {inPipe[1], POLLOUT, 0}; }
    if (poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (errIndex >= 0 && (fds[errIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
      ssize_t n = read(errPipe[0], buffer, sizeof buffer);
      if (n > 0) errors.append(buffer, static_cast<std::size_t>(n));
      else errOpen = false;
    }
    if (inIndex >= 0 && (fds[inIndex].revents & (POLLOUT | POLLHUP | POLLERR))) {
      ssize_t n = write(inPipe[1], piece.data() + written, std::min<std::size_t>(piece.size() - written, 1 << 16));
      if (n > 0) written += static_cast<std::size_t>(n);
      // The next piece is fetched only once the current one is fully written, so a caller may
      // reuse one buffer for all its pieces.
      if (n <= 0 || (written == piece.size() && !refill())) {
        close(inPipe[1]);
        inOpen = false;
      }
    }
  }
  close(errPipe[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // Keeps the last 2000 bytes, so a message of 5000 loses its first 3000.
    if (errors.size() > 2000) errors = errors.substr(errors.size() - 2000);
    throw std::runtime_error("command failed: " + describe(argv) + "\n" + errors);
  }
}

}  // namespace

void run(const std::vector<std::string>& argv) {
  spawnAndWait(argv, [] { return std::string_view(); });
}

void runWithInput(const std::vector<std::string>& argv, const std::string& input) {
  bool given = false;
  spawnAndWait(argv, [&] {
    std::string_view piece = given ? std::string_view() : std::string_view(input);
    given = true;
    return piece;
  });
}

void runFeeding(const std::vector<std::string>& argv, const std::function<bool(std::string&)>& next) {
  std::string buffer;
  spawnAndWait(argv, [&] {
    // An empty piece means end of input to spawnAndWait, so a round that succeeds but adds nothing
    // is repeated instead of passed on.
    do {
      buffer.clear();
      if (!next(buffer)) return std::string_view();
    } while (buffer.empty());
    return std::string_view(buffer);
  });
}

// True only if the oldest output is strictly newer than the newest input, with pack.self counted
// as an input. Outputs from times 10 and 12 with an input from 11 are stale, since 10 is not above
// 11; equal times count as stale too. An unreadable output or input forces a rebuild, while an
// unreadable pack.self is just left out.
bool upToDate(const Pack& pack, const std::vector<fs::path>& outputs, const std::vector<fs::path>& inputs) {
  if (pack.force) return false;
  std::error_code ec;
  auto oldestOutput = fs::file_time_type::max();
  for (const auto& out : outputs) {
    auto t = fs::last_write_time(out, ec);
    if (ec) return false;
    oldestOutput = std::min(oldestOutput, t);
  }
  auto newestInput = fs::last_write_time(pack.self, ec);
  if (ec) newestInput = fs::file_time_type::min();
  for (const auto& in : inputs) {
    auto t = fs::last_write_time(in, ec);
    if (ec) return false;
    newestInput = std::max(newestInput, t);
  }
  return oldestOutput > newestInput;
}

void makeParent(const fs::path& file) { fs::create_directories(file.parent_path()); }

fs::path partialFor(const fs::path& file) {
  makeParent(file);
  fs::path partial = file;
  // Appends to the whole name, so page.png becomes page.png.part in the same folder, where a
  // rename can replace the target in one step.
  partial += ".part";
  return partial;
}

void writeText(const fs::path& file, const std::string& text) {
  const fs::path partial = partialFor(file);
  {
    std::ofstream out(partial, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }
  fs::rename(partial, file);
}

void Jobs::add(std::string name, std::function<void()> work) {
  m_jobs.push_back({std::move(name), std::move(work)});
}

// A job stays if its name starts with at least one prefix; an empty list therefore removes every
// job.
void Jobs::keepOnly(const std::vector<std::string>& prefixes) {
  std::erase_if(m_jobs, [&](const Job& job) {
    return std::none_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return job.name.starts_with(p); });
  });
}

bool Jobs::runAll(unsigned threads) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> ok{true};
  std::mutex logLock;
  auto worker = [&] {
    // The shared counter hands each index to one worker. With three jobs and two threads, they
    // take 0 and 1, whoever finishes first takes 2, and the values 3 and 4 end the loops.
    for (std::size_t i = next++; i < m_jobs.size(); i = next++) {
      try {
        m_jobs[i].work();
      } catch (const std::exception& e) {
        // A failed job doesn't stop the others; it only turns the final result false.
        ok = false;
        std::lock_guard lock(logLock);
        std::cerr << "bookmaker: " << m_jobs[i].name << ": " << e.what() << "\n";
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  return ok;
}

}  // namespace bookmaker
