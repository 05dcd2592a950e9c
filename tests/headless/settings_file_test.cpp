// The settings file: the whole shape read, wrong entries skipped with a warning (lists keep their
// positions), and the key kept out of every line written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/services/settings_file.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/file_text.hpp"

namespace fs = std::filesystem;
using lumora::Settings;

namespace {

// Passes JSON text through a real file to loadSettings and checks both results: the Settings it
// returns and what it wrote to stderr. The load helper writes the file in the fixture's temporary
// folder, captures stderr around the call and hands back both. The tests go from a full file,
// through wrong entries and wrong shapes, to no file at all, and end with the example taken from
// the README. Only the test of the absent file calls loadSettings itself, because load would
// create the file first.
class SettingsFileTest : public ::testing::Test {
 protected:
  // Loads `text` as the settings file; `log` receives what was written to stderr.
  Settings load(const std::string& text, std::string& log, bool verbose = false) {
    const fs::path file = root / "settings.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(file) << text;
    // Replaces the whole mode, so the file is readable and writable by its owner alone, whatever
    // the umask gave it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ::testing::internal::CaptureStderr();
    Settings settings = lumora::loadSettings(file, true, verbose);
    // Ends the capture begun above. GoogleTest allows one stderr capture at a time, so each start
    // needs this call before the next one.
    log = ::testing::internal::GetCapturedStderr();
    return settings;
  }

  const lumora::testing::TempFolder root{"settings"};
};

TEST_F(SettingsFileTest, ReadsLinksBooksBannersAndTheMailingList) {
  std::string log;
  const Settings s = load(R"({
    "links": {"website": "https://example.org", "feedbackAddress": "hello@example.org",
              "books": ["https://example.org/b1", "https://example.org/b2"],
              "banners": [["Sunny Street", "https://example.org/s"], ["Splash Bay", "https://example.org/p"]]},
    "mailingList": {"address": "https://lists.example.org", "apiKey": "KEY-0815", "listId": "L1",
                    "caFile": "/etc/lumora/ca.pem"}})",
                          log, true);
  // "books" and "banners" sit inside "links" in the file but go to fields of their own, so only
  // the two plain texts count here.
  EXPECT_EQ(s.links.size(), 2u);
  EXPECT_EQ(s.links.at("website"), "https://example.org");
  EXPECT_EQ(s.links.at("feedbackAddress"), "hello@example.org");
  EXPECT_EQ(s.books, (std::vector<std::string>{"https://example.org/b1", "https://example.org/b2"}));
  ASSERT_EQ(s.banners.size(), 2u);
  EXPECT_EQ(s.banners[1].title, "Splash Bay");
  EXPECT_EQ(s.banners[1].address, "https://example.org/p");
  EXPECT_EQ(s.mailingList.address, "https://lists.example.org");
  EXPECT_EQ(s.mailingList.apiKey, "KEY-0815");
  EXPECT_EQ(s.mailingList.listId, "L1");
  EXPECT_EQ(s.mailingList.caFile, "/etc/lumora/ca.pem");
  // This summary is why the test loads with verbose on. It may say that a key is set, but must not
  // show it, as the next check confirms.
  EXPECT_NE(log.find("2 links, 2 books, 2 banners, mailing list set, key set"), std::string::npos) << log;
  EXPECT_EQ(log.find("KEY-0815"), std::string::npos) << log;
}

TEST_F(SettingsFileTest, WrongEntriesAreSkippedWithAWarningAndListsKeepTheirPositions) {
  std::string log;
  const Settings s = load(R"({
    "links": {"website": 7, "twitter": "https://example.org/t",
              "books": ["https://example.org/b1", 2, "https://example.org/b3"],
              "banners": [["Only a title"], ["Splash Bay", "https://example.org/p"]]},
    "mailingList": {"apiKey": ["KEY-0815"], "listId": "L1"}})",
                          log);
  // Of the four entries under "links" only "twitter" stays: "website" is a number, and the two
  // lists are not counted as links.
  EXPECT_EQ(s.links.size(), 1u);
  EXPECT_EQ(s.links.count("website"), 0u);
  // The number at index 1 becomes an empty text instead of being dropped, so b3 stays at index 2.
  EXPECT_EQ(s.books, (std::vector<std::string>{"https://example.org/b1", "", "https://example.org/b3"}));
  ASSERT_EQ(s.banners.size(), 2u);
  EXPECT_EQ(s.banners[0].address, "");
  EXPECT_EQ(s.banners[1].address, "https://example.org/p");
  // A list holding a text is not unwrapped into a key, and the fault does not stop "listId" beside
  // it from being read.
  EXPECT_EQ(s.mailingList.apiKey, "");
  EXPECT_EQ(s.mailingList.listId, "L1");
  // Positions in warnings count from zero: "book 1" is the second book and "banner 0" the first
  // banner. They appear although verbose is off.
  for (const char* warned : {"link \"website\"", "book 1", "banner 0", "\"apiKey\" must be a text"})
    EXPECT_NE(log.find(warned), std::string::npos) << warned << " in " << log;
  EXPECT_EQ(log.find("KEY-0815"), std::string::npos) << "a key of the wrong type is still never shown: " << log;
}

TEST_F(SettingsFileTest, ListsOfTheWrongShapeAreIgnoredWhole) {
  std::string log;
  const Settings s = load(R"({"links": {"books": "https://example.org", "banners": {"a": "b"}}})", log);
  EXPECT_TRUE(s.books.empty());
  EXPECT_TRUE(s.banners.empty());
  EXPECT_NE(log.find("\"books\" must be a list"), std::string::npos) << log;
  EXPECT_NE(log.find("\"banners\" must be a list"), std::string::npos) << log;
}

TEST_F(SettingsFileTest, NoFileInTheConfigFolderGivesEmptySettingsWithoutAWord) {
  ::testing::internal::CaptureStderr();
  const Settings s = lumora::loadSettings(root / "absent.json", false, false);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(s.links.empty());
  EXPECT_TRUE(s.mailingList.apiKey.empty());
  EXPECT_FALSE(fs::exists(root / "absent.json")) << "the settings file is only ever read";
}

// The README's example file reads without a warning and gives every entry it documents.
TEST_F(SettingsFileTest, TheReadmesExampleIsAWholeSettingsFile) {
  const std::string text = lumora::testing::fileText(fs::path(LUMORA_SOURCE_DIR) / "README.md");
  const std::size_t section = text.find("## Settings");
  ASSERT_NE(section, std::string::npos);
  // Searching from the heading onwards keeps a JSON block earlier in the README from being taken
  // instead.
  const std::size_t begin = text.find("```json\n", section);
  ASSERT_NE(begin, std::string::npos);
  // 8 is the length of the opening fence with its newline. With begin at 100 and end at 150, the
  // text starts at 108 and is 42 characters long.
  const std::size_t end = text.find("```", begin + 8);
  std::string log;
  const Settings s = load(text.substr(begin + 8, end - begin - 8), log);
  EXPECT_EQ(log, "");
  // count is asked first, so at is not called for a name that is absent.
  for (const char* name : {"privacyPolicy", "siblingApp1", "siblingApp2", "siblingApp3", "facebook", "instagram",
                           "pinterest", "twitter", "feedbackAddress", "website", "websiteBooks", "storePage",
                           "developerPage", "certification"})
    EXPECT_FALSE(s.links.count(name) == 0 || s.links.at(name).empty()) << name;
  // The loop above names 14 links, so an equal size means the example has no others. A link added
  // to the README must be added to both.
  EXPECT_EQ(s.links.size(), 14u);
  EXPECT_EQ(s.books.size(), 12u);
  ASSERT_EQ(s.banners.size(), 5u);
  EXPECT_EQ(s.banners[4].address, s.banners[0].address);
  EXPECT_FALSE(s.mailingList.apiKey.empty());
}

}  // namespace
