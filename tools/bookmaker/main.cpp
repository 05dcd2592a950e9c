// bookmaker: builds the content pack (pictures, sounds, films, style sheet, scene setup) from the
// book's tables and the OpenMoji drawings. Usage:
//   bookmaker --out DIR --openmoji DIR --font TTF --font-bold TTF [--work DIR] [--jobs N] [--force]
//             [--only PREFIX]...   (run only the jobs whose name starts with a PREFIX, e.g. "scene film")
//   bookmaker --list-drawings    (prints every OpenMoji drawing the pack can use, and stops)
//   bookmaker --check-framing --openmoji DIR   (prints each drawing a 4:3 screen's edge would cut;
//                                              exits 1 if any)
//   bookmaker --speak TEXT SAMPLES PLACES   (internal: the speaking child of the sound jobs)
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "common.hpp"
#include "drawings.hpp"
#include "scene_framing.hpp"
#include "sound_speech.hpp"

namespace {

[[noreturn]] void usage(const std::string& problem) {
  std::cerr << "bookmaker: " << problem << "\n"
            << "usage: bookmaker --out DIR --openmoji DIR --font TTF --font-bold TTF [--work DIR] [--jobs N] [--force]"
               " [--only PREFIX]...\n"
               "       bookmaker --list-drawings\n"
               "       bookmaker --check-framing --openmoji DIR\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bookmaker;
  // The sound jobs run the bookmaker again to speak each utterance with a fresh synthesiser.
  if (argc >= 2 && std::string(argv[1]) == "--speak") return speakCommand({argv + 2, argv + argc});
  if (argc == 4 && std::string(argv[1]) == "--check-framing" && std::string(argv[2]) == "--openmoji") {
    drawings::useFolder(argv[3]);
    auto problems = sceneFramingProblems();
    for (auto& problem : homeFramingProblems()) problems.push_back(std::move(problem));
    for (const auto& problem : problems) std::cout << problem << "\n";
    return problems.empty() ? 0 : 1;
  }
  Pack pack;
  std::vector<std::string> only;
  bool listDrawings = false;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage("missing value after " + arg);
      return argv[++i];
    };
    if (arg == "--out") pack.out = value();
    else if (arg == "--openmoji") pack.openmoji = value();
    else if (arg == "--font") pack.font = value();
    else if (arg == "--font-bold") pack.fontBold = value();
    else if (arg == "--work") pack.work = value();
    else if (arg == "--jobs") threads = static_cast<unsigned>(std::stoul(value()));
    else if (arg == "--force") pack.force = true;
    else if (arg == "--only") only.push_back(value());
    else if (arg == "--list-drawings") listDrawings = true;
    else usage("unknown option " + arg);
  }
  Jobs jobs;
  auto addModules = [&] {
    addScenePictures(pack, jobs);
    addSceneFilms(pack, jobs);
    addInterfacePictures(pack, jobs);
    addHomeFilms(pack, jobs);
    addStyleSheet(pack, jobs);
    addSounds(pack, jobs);
    addAppIcons(pack, jobs);
    addCredits(pack, jobs);
  };
  if (listDrawings) {
    addModules();
    for (const auto& code : drawings::declared()) std::cout << code << "\n";
    return 0;
  }
  if (pack.out.empty() || pack.openmoji.empty() || pack.font.empty() || pack.fontBold.empty())
    usage("--out, --openmoji, --font and --font-bold are required");
  if (pack.work.empty()) pack.work = pack.out.parent_path() / "bookmaker-work";
  pack.self = fs::canonical("/proc/self/exe");
  drawings::useFolder(pack.openmoji);
  fs::create_directories(pack.out);
  fs::create_directories(pack.work);

  // A child that exits early (a failed encoder) must fail its job, not kill the whole run.
  std::signal(SIGPIPE, SIG_IGN);

  addModules();
  if (!only.empty()) jobs.keepOnly(only);

  auto start = std::chrono::steady_clock::now();
  bool ok = jobs.runAll(threads);
  // A run that drew every picture has opened every drawing the credits list; one never opened is
  // credited for nothing (a list that has fallen behind the pictures).
  if (ok && pack.force && only.empty()) {
    for (const auto& code : drawings::neverOpened()) {
      std::cerr << "bookmaker: drawing " << code << " is credited but no picture uses it\n";
      ok = false;
    }
  }
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cerr << "bookmaker: " << jobs.size() << " jobs in " << seconds << " s" << (ok ? "" : " (with failures)") << "\n";
  return ok ? 0 : 1;
}
