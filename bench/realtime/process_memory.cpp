/*
 * Reads a process's memory from Linux's /proc: resident now, at its peak, or summed by mapping
 * name. bareWindowPeakBytes() puts the last two to use on a program it starts itself, waiting for
 * its first frame, measuring and then stopping it.
 */
#include "process_memory.hpp"

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/child_process.hpp"

namespace lumora::bench {

std::size_t residentBytesNow() {
  // The first two fields are total and resident size in pages, so 1000 resident pages of 4096
  // bytes give 4096000.
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::optional<std::size_t> peakResidentBytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;  // "VmHWM:  1234 kB"
  return std::nullopt;
}

// A `pid` of 0 means this process.
MappingBytes residentByMapping(pid_t pid) {
  std::ifstream smaps(pid ? "/proc/" + std::to_string(pid) + "/smaps" : std::string("/proc/self/smaps"));
  MappingBytes bytes;
  std::string name;
  for (std::string line; std::getline(smaps, line);) {
    // A mapping's header: "start-end perms offset dev inode [name]"; its fields follow, one a line.
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
      std::istringstream header(line);
      std::string field;
      for (int i = 0; i < 5; ++i) header >> field;
      // On an unnamed mapping getline fails without touching `name`, so only this keeps the
      // previous mapping's name from staying.
      name.clear();
      std::getline(header >> std::ws, name);
      if (name.empty()) name = "[anonymous]";
    } else if (line.rfind("Rss:", 0) == 0) {
      // Added up, since one file often has several mappings: 100 kB and 20 kB give 122880 bytes.
      bytes[name] += std::stoull(line.substr(4)) * 1024;  // "Rss:   1234 kB"
    }
  }
  return bytes;
}

std::optional<std::size_t> bareWindowPeakBytes(const std::string& program, const std::string& display,
                                               const std::string& window, std::string& problem,
                                               MappingBytes* mappings) {
  int out[2];
  if (::pipe(out) != 0) {
    problem = "no pipe";
    return std::nullopt;
  }
  const pid_t pid = testing::spawn({program, window}, {{"DISPLAY", display}}, -1, {}, out[1]);
  ::close(out[1]);
  std::string seen;
  while (seen.find("first frame shown") == std::string::npos) {
    pollfd p{out[0], POLLIN, 0};
    char buffer[512];
    // Twenty silent seconds count as 0 bytes, like the end of the output, and end the wait.
    const ssize_t n = ::poll(&p, 1, 20000) > 0 ? ::read(out[0], buffer, sizeof buffer) : 0;
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  std::optional<std::size_t> peak;
  if (seen.find("first frame shown") != std::string::npos) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // settled, as a window that waits for input
    // Both readings come before stop(), while the process still has its /proc entries.
    peak = peakResidentBytes(pid);
    if (mappings) *mappings = residentByMapping(pid);
  }
  testing::stop(pid);
  if (!peak) problem = "the bare SDL window showed no frame: " + seen;
  return peak;
}

}  // namespace lumora::bench
