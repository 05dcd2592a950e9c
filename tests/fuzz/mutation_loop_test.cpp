// The fuzz entries under a seeded mutation loop, so the ordinary suite (and its sanitizer build)
// runs them on every change, with the compiler CI uses: each corpus file, then inputs made from
// them by flipping, inserting, deleting and splicing bytes and by dropping in the format's own
// tokens. A finding aborts the test with the input (fuzz_entries.hpp); the seed is fixed, so it
// repeats. LUMORA_MUTATIONS sets the inputs per entry, LUMORA_MUTATION_SEED another series.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/ui.hpp"
#include "tests/fuzz/fuzz_entries.hpp"
#include "tests/support/environment.hpp"

namespace lumora::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> corpusOf(const std::string& entry) {
  std::vector<std::string> inputs;
  std::vector<fs::path> files;
  for (const auto& file : fs::directory_iterator(fs::path(LUMORA_FUZZ_CORPUS) / entry)) files.push_back(file.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    inputs.push_back(text.str());
  }
  return inputs;
}

// Tokens of each format, so mutations reach past the first syntax check.
std::vector<std::string> dictionaryOf(const std::string& entry) {
  std::vector<std::string> words = {"{", "}", "[", "]", "\"", ":", ",", "null", "true", "false", "0", "-1", "1e308",
                                    "-1e308", "1.5", "2147483648", "18446744073709551616", "\"\"", "\\u0000", "\n",
                                    "\r\n", " ", "\xff"};
  if (entry == "progress") words = {"0", "1", "01", "+1", "-1", "99999999999", "\r", "\n", "\n\n", " ", "x", "\xef\xbb\xbf"};
  if (entry == "skin")
    for (const char* w : {"\"font\"", "\"fontSize\"", "\"styles\"", "\"alignment\"", "\"MiddleCenter\"", "\"padding\"",
                          "\"border\"", "\"normal\"", "\"textColor\"", "\"background\"", "\"fixedWidth\"", "[1,2,3,4]"})
      words.push_back(w);
  if (entry == "scene")
    for (const char* w : {"\"objects\"", "\"canvasHolder\"", "\"clickMask\"", "\"children\"", "\"size\"", "\"anchor\"",
                          "\"pivot\"", "\"position\"", "\"horizontalScroll\"", "\"scrollBar\"", "\"scrollBars\"",
                          "\"audioChannels\"", "\"film\"", "\"call\"", "\"arg\"", "\"component\"", "\"totalScenes\"",
                          "\"adjustBannerScrollView\"", "[0,0]", "[1e30,1e30]"})
      words.push_back(w);
  if (entry == "learning")
    for (const char* w : {"\"event\"", "\"wordSpelled\"", "\"wordLeft\"", "\"sceneFinished\"", "\"levelFinished\"",
                          "\"bookOpened\"", "\"bookClosed\"", "\"time\"", "\"2027-01-01T00:00:00.000Z\"", "\"level\"",
                          "\"scene\"", "\"word\"", "\"seconds\"", "\"refused\"", "\"tile\"", "\"well\"", "\"hints\"",
                          "\"played\"", "<script>", "http://x"})
      words.push_back(w);
  if (entry == "settings")
    for (const char* w : {"\"links\"", "\"books\"", "\"banners\"", "\"mailingList\"", "\"apiKey\"", "\"address\"",
                          "\"listId\"", "\"caFile\"", "[\"a\",\"b\"]"})
      words.push_back(w);
  if (entry == "control") {
    for (const char* w : {"frames ", "wait ", "tap ", "down ", "move ", "up ", "drag ", "back", "state", "set ", "call ",
                          "screenshot ", "quit", "1024 768", "-5 -5", "nan", "inf", "1e9", "\"Home\"", "\"gamescene\""})
      words.push_back(w);
    for (const auto& [name, row] : UiRegistry::instance().fields()) words.push_back(name + " ");
    for (const auto& [name, invoker] : UiRegistry::instance().operations()) words.push_back(name + " ");
  }
  return words;
}

class Mutator {
 public:
  Mutator(unsigned seed, std::vector<std::string> corpus, std::vector<std::string> dictionary)
      : m_random(seed), m_corpus(std::move(corpus)), m_dictionary(std::move(dictionary)) {}

  std::string next() {
    std::string input = m_corpus[pick(m_corpus.size())];
    for (std::size_t edits = 1 + pick(4); edits > 0; --edits) edit(input);
    if (input.size() > kMaxBytes) input.resize(kMaxBytes);
    return input;
  }

 private:
  static constexpr std::size_t kMaxBytes = 8192;

  std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

  void edit(std::string& s) {
    const std::size_t at = pick(s.size() + 1);
    switch (pick(7)) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
        break;
      case 1:  // a random byte
        s.insert(at, 1, static_cast<char>(pick(256)));
        break;
      case 2:  // cut a piece out
        if (!s.empty()) s.erase(pick(s.size()), 1 + pick(16));
        break;
      case 3: {  // repeat a piece
        if (s.empty()) break;
        const std::size_t from = pick(s.size()), length = 1 + pick(std::min<std::size_t>(64, s.size() - from));
        const std::string piece = s.substr(from, length);
        for (std::size_t times = 1 + pick(8); times > 0; --times) s.insert(std::min(at, s.size()), piece);
        break;
      }
      case 4: {  // splice with another seed
        const std::string& other = m_corpus[pick(m_corpus.size())];
        s = s.substr(0, at) + other.substr(pick(other.size() + 1));
        break;
      }
      default:  // one of the format's tokens
        s.insert(at, m_dictionary[pick(m_dictionary.size())]);
        break;
    }
  }

  std::mt19937 m_random;
  std::vector<std::string> m_corpus, m_dictionary;
};

class MutationLoop : public ::testing::TestWithParam<Entry> {};

TEST_P(MutationLoop, NoInputBreaksTheReader) {
  const Entry& entry = GetParam();
  // An app starts for every control input, and each log is also turned into figures and a report:
  // fewer of those.
  const std::string name = entry.name;
  const long inputs = testing::fromEnvironment("LUMORA_MUTATIONS", name == "control" ? 300 : name == "learning" ? 5000 : 20000);
  const auto seed = static_cast<unsigned>(testing::fromEnvironment("LUMORA_MUTATION_SEED", 1));
  const std::vector<std::string> corpus = corpusOf(entry.name);
  ASSERT_FALSE(corpus.empty()) << "tests/fuzz/corpus/" << entry.name << " holds the seeds";
  for (const std::string& input : corpus) entry.run(input);
  Mutator mutator(seed, corpus, dictionaryOf(entry.name));
  for (long i = 0; i < inputs; ++i) entry.run(mutator.next());
  std::cout << entry.name << ": " << corpus.size() << " seeds and " << inputs << " mutations\n";
}

INSTANTIATE_TEST_SUITE_P(Entries, MutationLoop, ::testing::ValuesIn(entries()),
                         [](const ::testing::TestParamInfo<Entry>& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace lumora::fuzz
