// CREDITS.txt: who made what the pack is made of. The drawings are listed from the registry every
// module declares its drawings in, named with the package's own annotations.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "common.hpp"
#include "drawings.hpp"

namespace bookmaker {
namespace {

// Shared by the reader below and by the freshness check in addCredits(), so both mean the same
// file.
fs::path annotationsFile(const Pack& pack) { return pack.openmoji / "data" / "openmoji.json"; }

// Code point -> the package's name for it ("1F466" -> "boy").
std::map<std::string, std::string> annotations(const Pack& pack) {
  std::ifstream in(annotationsFile(pack));
  // Stops here with the path in the message; otherwise the parser would fail on an empty stream
  // without naming the file.
  if (!in) throw std::runtime_error("cannot read " + annotationsFile(pack).string());
  std::map<std::string, std::string> names;
  // An entry lacking either key makes at() throw, and malformed JSON makes parse() throw, so a
  // damaged package fails the job. If a code appeared twice, the later name would win.
  for (const auto& entry : nlohmann::json::parse(in))
    names[entry.at("hexcode").get<std::string>()] = entry.at("annotation").get<std::string>();
  return names;
}

// Builds the whole text in memory and throws if a drawing has no name.
std::string credits(const Pack& pack) {
  const auto names = annotations(pack);
  std::string text =
      "Lumora content pack: credits\n"
      "============================\n\n"
      "Drawings: OpenMoji, the open-source emoji and icon project (https://openmoji.org),\n"
      "licensed under the Creative Commons Attribution-ShareAlike 4.0 International licence\n"
      "(CC BY-SA 4.0, https://creativecommons.org/licenses/by-sa/4.0/). The pictures and films of\n"
      "this pack that contain OpenMoji drawings are adaptations and are shared under the same licence.\n\n"
      "OpenMoji drawings used by the pack (scene pages, objects, stills, films and interface):\n";
  // Read when the job runs, not when it is added, so it holds whatever has been declared by then.
  // The list comes in code order, which keeps the section stable between runs. A line reads "
  // 1F466  boy".
  for (const auto& code : drawings::declared()) {
    const auto name = names.find(code);
    // A declared code must match a hexcode of the package exactly; a misspelt one ends the job
    // instead of leaving a drawing without its name.
    if (name == names.end()) throw std::runtime_error("OpenMoji has no drawing " + code);
    text += "  " + code + "  " + name->second + "\n";
  }
  text +=
      "\nFont: Andika, by SIL International (https://software.sil.org/andika/), licensed under the\n"
      "SIL Open Font License 1.1. Copied unchanged into Fonts/.\n\n"
      "Voice: the words, sentences and letter names were synthesised with the Festival Speech\n"
      "Synthesis System (Centre for Speech Technology Research, University of Edinburgh,\n"
      "http://www.cstr.ed.ac.uk/projects/festival/) and the CMU ARCTIC slt HTS voice\n"
      "(cmu_us_slt_arctic_hts: Carnegie Mellon University, Language Technologies Institute, and\n"
      "the HTS working group, Nagoya Institute of Technology), under their free licences, which\n"
      "allow the synthesised speech to be used and shared without restriction.\n"
      "The letter sounds were synthesised with espeak-ng (https://github.com/espeak-ng/espeak-ng),\n"
      "GPL-3.0-or-later.\n";
  return text;
}

}  // namespace

// The job keeps a reference to the pack, so the pack must outlive Jobs::runAll().
void addCredits(const Pack& pack, Jobs& jobs) {
  jobs.add("credits CREDITS.txt", [&pack] {
    const fs::path file = pack.out / "CREDITS.txt";
    // credits() finishes before writeText() is entered, so when it throws, a CREDITS.txt from an
    // earlier run stays as it was. An edit to the fixed wording needs no input listed here: it
    // makes a newer bookmaker, which already counts as stale.
    if (!upToDate(pack, {file}, {annotationsFile(pack)})) writeText(file, credits(pack));
  });
}

}  // namespace bookmaker
