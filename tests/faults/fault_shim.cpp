// A file-system fault for the program under test, loaded with LD_PRELOAD: it stands between the
// program and the C library's open, mkstemp, write, fsync, close and rename, and makes the chosen
// one fail with the chosen error for files of one folder, the way a full or failing disk would.
// Everything else passes through untouched. Set by the test in the child's environment:
//
//   LUMORA_FAULT_FOLDER  absolute path of the folder whose files fail (the data folder)
//   LUMORA_FAULT_NAME    only files whose name contains this (e.g. "myDB.txt", which takes in
//                        the save's temporary ".myDB.txt.AbC123"); empty: every file
//   LUMORA_FAULT_AT      open        an open for writing, or a mkstemp, fails
//                        write       a write fails
//                        shortwrite  a write stores half its bytes, and the next one fails
//                        fsync       the flush of a file to the disk fails
//                        close       close fails (after the descriptor is gone, as on Linux)
//                        rename      a rename onto a file of the folder fails
//                        syncfolder  the flush of the folder's own entries fails
//   LUMORA_FAULT_ERRNO   the error number (5 for EIO, 28 for ENOSPC, ...)
//   LUMORA_FAULT_SKIP    how many matching calls pass first (default 0)
//   LUMORA_FAULT_TIMES   how many then fail (default 1; -1 for every one)
//   LUMORA_FAULT_REPORT  a file that gets one line per fault made ("write"), so the test sees it
//
// Threads of the program (the film workers) use the same calls: the descriptor table and the
// counters are atomics.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum class Kind : char { None, File, Folder };

constexpr int kTrackedDescriptors = 4096;
std::atomic<Kind> g_kinds[kTrackedDescriptors];
std::atomic<bool> g_failNext[kTrackedDescriptors];  // the write after a short one fails

struct Config {
  std::string folder, name, at, report;
  int error = EIO;
  long skip = 0, times = 1;
};

const Config& config() {
  static const Config loaded = [] {
    Config c;
    const auto text = [](const char* variable) {
      const char* value = std::getenv(variable);
      return std::string(value ? value : "");
    };
    c.folder = text("LUMORA_FAULT_FOLDER");
    c.name = text("LUMORA_FAULT_NAME");
    c.at = text("LUMORA_FAULT_AT");
    c.report = text("LUMORA_FAULT_REPORT");
    if (const std::string e = text("LUMORA_FAULT_ERRNO"); !e.empty()) c.error = std::atoi(e.c_str());
    if (const std::string s = text("LUMORA_FAULT_SKIP"); !s.empty()) c.skip = std::atol(s.c_str());
    if (const std::string t = text("LUMORA_FAULT_TIMES"); !t.empty()) c.times = std::atol(t.c_str());
    return c;
  }();
  return loaded;
}

std::atomic<long> g_matching{0};

template <class Fn>
Fn next(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

// The folder itself, a file of it (with the name filter), or neither.
Kind kindOf(const char* path) {
  const Config& c = config();
  if (!path || c.folder.empty() || std::strncmp(path, c.folder.c_str(), c.folder.size()) != 0) return Kind::None;
  const char* rest = path + c.folder.size();
  if (*rest == '\0' || (rest[0] == '/' && rest[1] == '\0')) return Kind::Folder;
  if (*rest != '/') return Kind::None;
  const char* name = std::strrchr(rest, '/') + 1;
  return c.name.empty() || std::strstr(name, c.name.c_str()) ? Kind::File : Kind::None;
}

Kind kindOf(int fd) { return fd >= 0 && fd < kTrackedDescriptors ? g_kinds[fd].load() : Kind::None; }

void track(int fd, Kind kind) {
  if (fd >= 0 && fd < kTrackedDescriptors) {
    g_kinds[fd] = kind;
    g_failNext[fd] = false;
  }
}

void note(const char* what) {
  const std::string& report = config().report;
  if (report.empty()) return;
  static auto realOpen = next<int (*)(const char*, int, ...)>("open");
  static auto realWrite = next<ssize_t (*)(int, const void*, size_t)>("write");
  static auto realClose = next<int (*)(int)>("close");
  const int fd = realOpen(report.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string line = std::string(what) + "\n";
  [[maybe_unused]] const ssize_t written = realWrite(fd, line.data(), line.size());
  realClose(fd);
}

// True when this call of operation `at` is one to fail; sets errno then.
bool inject(const char* at) {
  const Config& c = config();
  if (c.at != at) return false;
  const long n = g_matching++;
  if (n < c.skip || (c.times >= 0 && n >= c.skip + c.times)) return false;
  note(at);
  errno = c.error;
  return true;
}

bool writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0; }

int opened(int fd, const char* path) {
  track(fd, kindOf(path));
  return fd;
}

using OpenFn = int (*)(const char*, int, ...);

int openFile(OpenFn real, const char* path, int flags, mode_t mode) {
  if (kindOf(path) == Kind::File && writes(flags) && inject("open")) return -1;
  return opened(real(path, flags, mode), path);
}

mode_t modeOf(int flags, va_list list) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(list, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list list;
  va_start(list, flags);
  const mode_t mode = modeOf(flags, list);
  va_end(list);
  static auto real = next<OpenFn>("open");
  return openFile(real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list list;
  va_start(list, flags);
  const mode_t mode = modeOf(flags, list);
  va_end(list);
  static auto real = next<OpenFn>("open64");
  return openFile(real, path, flags, mode);
}

// Relative paths are the program's own business (the film decoder's); the folder is named whole.
int openat(int dirfd, const char* path, int flags, ...) {
  va_list list;
  va_start(list, flags);
  const mode_t mode = modeOf(flags, list);
  va_end(list);
  static auto real = next<int (*)(int, const char*, int, ...)>("openat");
  const Kind kind = path[0] == '/' ? kindOf(path) : Kind::None;
  if (kind == Kind::File && writes(flags) && inject("open")) return -1;
  const int fd = real(dirfd, path, flags, mode);
  track(fd, kind);
  return fd;
}

int mkstemp(char* pattern) {
  static auto real = next<int (*)(char*)>("mkstemp");
  if (kindOf(pattern) == Kind::File && inject("open")) return -1;
  return opened(real(pattern), pattern);
}

int mkostemp(char* pattern, int flags) {
  static auto real = next<int (*)(char*, int)>("mkostemp");
  if (kindOf(pattern) == Kind::File && inject("open")) return -1;
  return opened(real(pattern, flags), pattern);
}

ssize_t write(int fd, const void* data, size_t size) {
  static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  if (kindOf(fd) == Kind::File) {
    if (g_failNext[fd].exchange(false)) {
      errno = config().error;
      return -1;
    }
    if (inject("write")) return -1;
    if (size > 1 && inject("shortwrite")) {
      errno = 0;
      g_failNext[fd] = true;
      return real(fd, data, size / 2);
    }
  }
  return real(fd, data, size);
}

int fsync(int fd) {
  static auto real = next<int (*)(int)>("fsync");
  const Kind kind = kindOf(fd);
  if (kind == Kind::File && inject("fsync")) return -1;
  if (kind == Kind::Folder && inject("syncfolder")) return -1;
  return real(fd);
}

int close(int fd) {
  static auto real = next<int (*)(int)>("close");
  const Kind kind = kindOf(fd);
  track(fd, Kind::None);
  const int result = real(fd);
  if (result == 0 && kind == Kind::File && inject("close")) return -1;
  return result;
}

int rename(const char* from, const char* to) {
  static auto real = next<int (*)(const char*, const char*)>("rename");
  if (kindOf(to) == Kind::File && inject("rename")) return -1;
  return real(from, to);
}

}  // extern "C"
