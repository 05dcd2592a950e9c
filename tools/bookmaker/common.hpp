// Shared plumbing of the bookmaker: child processes, incremental outputs, a small job pool.
// Every picture, sound and film of the content pack is one job writing one or more files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bookmaker {

namespace fs = std::filesystem;

// Where things are: the pack being written and the inputs it is made from.
struct Pack {
  fs::path out;        // the pack root (build/<preset>/assets); StreamingAssets/ lies below it
  fs::path openmoji;   // folder holding the OpenMoji package (color/svg, black/svg)
  fs::path font;       // Andika regular TTF
  fs::path fontBold;   // Andika bold TTF
  fs::path work;       // scratch folder for intermediate files, kept between runs
  fs::path self;       // the bookmaker binary: a newer binary makes every output stale
  bool force = false;  // rebuild even up-to-date outputs

  fs::path picture(const std::string& name) const { return out / (name + ".png"); }
  fs::path sound(const std::string& name) const { return out / (name + ".ogg"); }
  fs::path film(const std::string& relative) const { return out / "StreamingAssets" / relative; }
};

// Runs a program with an argument vector (never through a shell). Throws std::runtime_error
// carrying the command and its error output when it cannot start or exits non-zero.
void run(const std::vector<std::string>& argv);

// Like run(), but feeds `input` to the child's standard input (raw video frames, for instance).
void runWithInput(const std::vector<std::string>& argv, const std::string& input);

// Like runWithInput(), but the input is produced piece by piece: `next` refills the buffer it is
// given (a film frame, say) and returns false when there is nothing more. Keeps memory to one piece.
void runFeeding(const std::vector<std::string>& argv, const std::function<bool(std::string&)>& next);

// True when every output exists and is newer than each input and than the bookmaker itself.
bool upToDate(const Pack& pack, const std::vector<fs::path>& outputs, const std::vector<fs::path>& inputs = {});

// Creates the parent folders of `file`.
void makeParent(const fs::path& file);

// Outputs are written beside their target and then renamed onto it, so an interrupted run never
// leaves half a file: the name to write `file` under first (its folders are made).
fs::path partialFor(const fs::path& file);

// Writes `text` to `file` that way.
void writeText(const fs::path& file, const std::string& text);

// Independent jobs, run on a fixed number of worker threads. A failed job is reported and makes
// runAll() return false; the others still run.
class Jobs {
 public:
  void add(std::string name, std::function<void()> work);
  bool runAll(unsigned threads);
  // Drops every job whose name starts with none of `prefixes` (for working on part of the pack).
  void keepOnly(const std::vector<std::string>& prefixes);
  std::size_t size() const { return m_jobs.size(); }

 private:
  struct Job {
    std::string name;
    std::function<void()> work;
  };
  std::vector<Job> m_jobs;
};

// The modules of the pack. Each adds its jobs; none does work while adding.
void addScenePictures(const Pack& pack, Jobs& jobs);  // backgrounds, objects, layers, first frames, thumbnails
void addSceneFilms(const Pack& pack, Jobs& jobs);     // StreamingAssets/<key>.mp4
void addInterfacePictures(const Pack& pack, Jobs& jobs);  // UI/home, options, about, keyboard, gate, menus, ...
void addHomeFilms(const Pack& pack, Jobs& jobs);      // StreamingAssets/Home/Anim_01.mp4, Anim_02.mp4
void addStyleSheet(const Pack& pack, Jobs& jobs);     // skin.json and scene.json
void addSounds(const Pack& pack, Jobs& jobs);         // everything under Sounds/
void addAppIcons(const Pack& pack, Jobs& jobs);       // icons/<size>.png, the program's icon
// CREDITS.txt: added last, once every other module has declared the drawings it uses.
void addCredits(const Pack& pack, Jobs& jobs);

}  // namespace bookmaker
