/*
 * Chooses the pack folder to play: the built one, or a cached copy whose .mp4 files ffmpeg has
 * scaled down. A stamp taken from the built pack is stored in the copy, and a copy with another
 * stamp is made again. The work is done under a file lock, so a process that waited for it finds
 * the finished copy and uses it. If the lock or the copy fails, the built pack is returned.
 */
#include "tests/e2e/monkey_pack.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace lumora::e2e::monkey {

namespace {

// True only when the command exits by itself with 0; a failed fork, a signal or the 127 of a
// failed exec gives false. The argv pointers lead into `arguments`, which must outlive the fork.
bool run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Which pack the copy was made from: the scene setup's time and size, and the films' sizes.
std::string stampOf(const fs::path& built) {
  std::error_code error;
  std::ostringstream stamp;
  stamp << fs::last_write_time(built / "scene.json", error).time_since_epoch().count() << ' '
        << fs::file_size(built / "scene.json", error);
  for (const auto& entry : fs::recursive_directory_iterator(built, error))
    if (entry.path().extension() == ".mp4") stamp << ' ' << entry.path().filename().string() << ' ' << entry.file_size(error);
  return stamp.str();
}

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool makeCopy(const fs::path& built, const fs::path& copy) {
  std::error_code error;
  fs::remove_all(copy, error);
  fs::copy(built, copy, fs::copy_options::recursive, error);
  if (error) return false;
  // The films are listed first because the loop below adds and renames files in the folders being
  // walked.
  std::vector<fs::path> films;
  for (const auto& entry : fs::recursive_directory_iterator(copy))
    if (entry.path().extension() == ".mp4") films.push_back(entry.path());
  for (const fs::path& film : films) {
    // ffmpeg cannot write over the file it is reading, so it writes beside it and the rename then
    // replaces the film.
    const fs::path small = film.string() + ".small.mp4";
    if (!run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", film.string(), "-vf", "scale=208:96", "-c:v", "libx264",
              "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-an", small.string()}))
      return false;
    fs::rename(small, film, error);
    if (error) return false;
  }
  return true;
}

}  // namespace

fs::path smallFilmPack(const fs::path& built, const fs::path& cacheFolder) {
  const char* full = std::getenv("LUMORA_MONKEY_FULL_FILMS");
  if ((full && *full) || !fs::exists(built / "scene.json")) return built;
  const fs::path made = cacheFolder / "monkey-pack";
  const std::string stamp = stampOf(built);
  const int lock = ::open((cacheFolder / "monkey-pack.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock < 0 || ::flock(lock, LOCK_EX) != 0) return built;
  fs::path chosen = made;
  // Read under the lock, so a process that waited sees what the holder made.
  if (readText(made / ".stamp") != stamp) {
    const fs::path fresh = cacheFolder / "monkey-pack.new";
    std::error_code error;
    if (makeCopy(built, fresh)) {
      // Written after the copy is complete, so an interrupted one never carries a matching stamp.
      std::ofstream(fresh / ".stamp") << stamp;
      // A rename cannot replace a folder that still has files in it.
      fs::remove_all(made, error);
      fs::rename(fresh, made, error);
    }
    // Reading the stamp back covers a failure in any step above.
    if (readText(made / ".stamp") != stamp) {
      std::cerr << "monkey: no small-film copy of the pack could be made; it plays the pack as built\n";
      chosen = built;
    }
  }
  ::flock(lock, LOCK_UN);
  ::close(lock);
  return chosen;
}

}  // namespace lumora::e2e::monkey
