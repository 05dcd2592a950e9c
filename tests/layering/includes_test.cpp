// The app's folders reach the platform only through its interfaces: no file of app/, content/,
// reading/, spelling/, progress/, grownup/, learning/ or children/ includes, directly or through
// the project headers it includes, an SDL, FFmpeg or curl header, a backend folder (platform/sdl,
// platform/headless and every other platform/ folder whose files include those libraries) or main/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kAppFolders = {"app",     "content", "reading",  "spelling",
                                              "progress", "grownup", "learning", "children"};

// One include directive: the name between the delimiters, and whether it stood in angle brackets.
// Only a quoted name is looked up in the tree and followed.
struct Include {
  std::string name;
  bool angled = false;
};

std::vector<Include> includesOf(const fs::path& file) {
  // Blanks may stand before and after the #, so "#  include <curl/curl.h>" gives "curl/curl.h". A
  // line starting with // does not match. Preprocessor conditions are not evaluated: an include
  // under #if counts whether or not the build takes it.
  static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  std::ifstream in(file);
  std::smatch match;
  for (std::string text; std::getline(in, text);)
    if (std::regex_search(text, match, line)) found.push_back({match[2], match[1] == "<"});
  return found;
}

// Headers of the libraries only backends may use.
bool isBackendLibrary(const std::string& header) {
  // Matched at the start of the name only. "SDL" has no slash so that it covers SDL.h and
  // SDL_ttf.h alike; the others end in one, so only headers inside those library folders match.
  static const char* const kPrefixes[] = {"SDL",        "libavformat/", "libavcodec/",    "libavutil/",
                                          "libswscale/", "libswresample/", "libavdevice/", "libavfilter/",
                                          "curl/"};
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [&](const char* prefix) { return header.rfind(prefix, 0) == 0; });
}

// Decides which files start a walk and which can mark a platform folder as a backend. A header
// reached through an include is followed whatever its extension.
bool isSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".cc";
}

// Works in two steps: the constructor settles which folders are forbidden, then violations()
// follows includes depth first from each app source file. Use a fresh object for each check: the
// forbidden set is not recomputed, and m_seen is kept, so a second violations() would leave out
// chains through headers already walked.
class IncludeWalk {
 public:
  explicit IncludeWalk(const fs::path& root) : m_root(fs::canonical(root)) {
    // These three are forbidden without looking inside, so they count even when the folder does
    // not exist or includes no backend library.
    m_forbidden = {"main", "platform/sdl", "platform/headless"};
    for (const fs::directory_entry& folder : fs::directory_iterator(m_root / "platform"))
      if (folder.is_directory() && includesBackendLibrary(folder.path()))
        m_forbidden.insert("platform/" + folder.path().filename().string());
  }

  const std::set<std::string>& forbiddenFolders() const { return m_forbidden; }

  // Every way an app folder's file reaches what it must not, as "a -> b -> <SDL.h>".
  std::vector<std::string> violations() {
    std::vector<std::string> found;
    // A library header or forbidden file included twice by one file gives the same chain twice,
    // since m_seen covers only headers that are walked. Directory order is unspecified too, so the
    // result is sorted and then made unique.
    for (const std::string& folder : kAppFolders) {
      // The recursive iterator throws on a missing folder, and the small test tree has no content/
      // or spelling/.
      if (!fs::exists(m_root / folder)) continue;
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root / folder))
        if (entry.is_regular_file() && isSource(entry.path())) walk(entry.path(), {relative(entry.path())}, found);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }

 private:
  // Looks only at includes written in the folder's own files and follows none. One .cpp naming a
  // library is enough to forbid the whole folder, its harmless headers included.
  bool includesBackendLibrary(const fs::path& folder) const {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && isSource(entry.path()))
        for (const Include& include : includesOf(entry.path()))
          if (isBackendLibrary(include.name)) return true;
    return false;
  }

  // Forward slashes on every platform, so names compare with entries such as "platform/sdl" and
  // chains read the same everywhere.
  std::string relative(const fs::path& file) const { return fs::relative(file, m_root).generic_string(); }

  // A project include as a file of the tree: beside the including file first, then from the root.
  std::optional<fs::path> resolve(const fs::path& from, const std::string& name) const {
    // For "../platform/interface.hpp" in reading/through.cpp the first candidate exists, and
    // canonicalising folds the "..", so the header gets the same name as when it is included from
    // the root.
    for (const fs::path& candidate : {from.parent_path() / name, m_root / name})
      if (fs::is_regular_file(candidate)) return fs::weakly_canonical(candidate);
    return std::nullopt;
  }

  // The added slash keeps "main" from matching a folder such as "mainline/". An empty result means
  // the file may be reached.
  std::string forbiddenFolderOf(const std::string& file) const {
    for (const std::string& folder : m_forbidden)
      if (file.rfind(folder + "/", 0) == 0) return folder;
    return {};
  }

  // `chain` holds the steps from the app file down to `file`, both included, and faults are
  // appended to `found`.
  void walk(const fs::path& file, std::vector<std::string> chain, std::vector<std::string>& found) {
    auto describe = [&](const std::string& last) {
      std::string text;
      for (const std::string& step : chain) text += step + " -> ";
      return text + last;
    };
    for (const Include& include : includesOf(file)) {
      // Tested before the angled check, so a library header is caught in quotes as well as in
      // angle brackets.
      if (isBackendLibrary(include.name)) {
        found.push_back(describe("<" + include.name + ">"));
        continue;
      }
      if (include.angled) continue;  // the standard library and the allowed libraries
      const std::optional<fs::path> target = resolve(file, include.name);
      if (!target) continue;  // a generated or outside header: the build finds it, not this walk
      const std::string name = relative(*target);
      // The chain ends at the first forbidden file, without going on to the library header behind
      // it.
      if (!forbiddenFolderOf(name).empty()) {
        found.push_back(describe(name));
        continue;
      }
      // Marking the header before walking it stops include cycles. The starting file is part of
      // the key so that two app files reaching the same fault are both reported; within one
      // starting file, a header is walked only by the first route that reaches it.
      if (!m_seen.insert({chain.front(), name}).second) continue;
      // Extends a copy, because the remaining includes of this file still need the chain as it
      // stands.
      std::vector<std::string> longer = chain;
      longer.push_back(name);
      walk(*target, longer, found);
    }
  }

  fs::path m_root;
  std::set<std::string> m_forbidden;
  std::set<std::pair<std::string, std::string>> m_seen;  // (starting file, header) already walked
};

TEST(Layering, AppFoldersReachNoBackendLibraryBackendFolderOrMain) {
  // The folder checks come first because an empty violations() proves little if the backends went
  // unrecognised. platform/render and platform/media are not in the fixed list, so they must be
  // found by their includes.
  IncludeWalk walk(LUMORA_SOURCE_DIR);
  for (const char* folder : {"main", "platform/sdl", "platform/headless", "platform/render", "platform/media"})
    EXPECT_TRUE(walk.forbiddenFolders().count(folder)) << folder << " should count as a backend";
  EXPECT_FALSE(walk.forbiddenFolders().count("platform/gui")) << "the GUI is the app's interface";
  const std::vector<std::string> found = walk.violations();
  std::string listing;
  for (const std::string& chain : found) listing += "\n  " + chain;
  EXPECT_TRUE(found.empty()) << "app code reaches a backend:" << listing;
}

// The walk itself, on a small tree with one fault of each kind and the allowed includes beside them.
TEST(Layering, TheWalkFindsDirectIndirectAndRelativeFaults) {
  TempFolder root("layering");
  auto write = [&](const std::string& file, const std::string& text) { writeFileText(root / file, text); };
  write("platform/interface.hpp", "#include <vector>\n#include \"gui/widgets.hpp\"\n");
  write("platform/gui/widgets.hpp", "#include <string>\n");
  write("platform/window/window.hpp", "#include \"../interface.hpp\"\n");
  write("platform/window/window.cpp", "#include <SDL.h>\n#include \"window.hpp\"\n");
  write("platform/films/leaky.hpp", "#include <libavcodec/avcodec.h>\n");
  write("main/runs.hpp", "\n");
  write("app/fine.cpp", "#include \"platform/interface.hpp\"\n#include <nlohmann/json.hpp>\n");
  write("app/direct.cpp", "#  include <curl/curl.h>\n");
  write("reading/through.cpp", "#include \"../platform/interface.hpp\"\n#include \"platform/films/leaky.hpp\"\n");
  write("grownup/backend.hpp", "#include \"../platform/window/window.hpp\"\n");
  write("progress/host.cpp", "#include \"main/runs.hpp\"\n");

  IncludeWalk walk(root.path());
  EXPECT_EQ(walk.forbiddenFolders(),
            (std::set<std::string>{"main", "platform/films", "platform/headless", "platform/sdl", "platform/window"}));
  EXPECT_EQ(walk.violations(), (std::vector<std::string>{
                                   "app/direct.cpp -> <curl/curl.h>",
                                   "grownup/backend.hpp -> platform/window/window.hpp",
                                   "progress/host.cpp -> main/runs.hpp",
                                   "reading/through.cpp -> platform/films/leaky.hpp",
                               }));
  write("platform/gui/widgets.hpp", "#include <SDL_ttf.h>\n");  // now the GUI is a backend part too
  EXPECT_EQ(IncludeWalk(root.path()).violations(),
            (std::vector<std::string>{
                "app/direct.cpp -> <curl/curl.h>",
                "app/fine.cpp -> platform/interface.hpp -> platform/gui/widgets.hpp",
                "grownup/backend.hpp -> platform/window/window.hpp",
                "progress/host.cpp -> main/runs.hpp",
                "reading/through.cpp -> platform/films/leaky.hpp",
                "reading/through.cpp -> platform/interface.hpp -> platform/gui/widgets.hpp",
            }));
}

}  // namespace
}  // namespace lumora::testing
