// The progress file "myDB.txt": its format, loading, saving, wiping and the mends for damaged
// files and unwritable folders.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "../app/ui_harness.hpp"
#include "tests/support/file_text.hpp"

namespace lumora::testing {
namespace {

namespace fs = std::filesystem;

// The conversion reads indexes 0 to 11 with bounds checks, so a row shorter than twelve throws,
// while entries past the twelfth would go unnoticed.
std::array<int, 12> row(const nlohmann::json& state, const std::string& table, const std::string& key) {
  return state[table][key].get<std::array<int, 12>>();
}

TEST(ProgressStore, AFreshFolderGetsFortyEightZeroLinesOnceTheFirstFrameIsShown) {
  UiHarness h;
  // Started: the marks are there, the file waits for the first frame, so a run killed before it
  // leaves the folder as it found it.
  EXPECT_FALSE(h.dataFileExists("myDB.txt"));
  // The flag has to be read before any frame runs: the first frame writes the file and clears it.
  EXPECT_EQ(h.state()["newFileOwed"], true);
  h.frame();
  // lines48 takes a map from line number, counted from 1, to that line's text; lines not named are
  // "0", so with no argument it is the wholly blank file.
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
  EXPECT_EQ(h.state()["newFileOwed"], false);
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["firsttimeUser"], true);
  EXPECT_EQ(s["DBTextArray"].size(), 48u);
  for (int level = 1; level <= 4; ++level) {
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma in array<int, 12>.
    EXPECT_EQ(row(s, "scene_completion", "Level" + std::to_string(level) + "_status"), (std::array<int, 12>{}));
    EXPECT_EQ(row(s, "levelManager", "Level" + std::to_string(level) + "_scene_complete"), (std::array<int, 12>{}));
  }
}

TEST(ProgressStore, ASaveBeforeTheFirstFrameIsWhatTheFreshFileHolds) {
  UiHarness h;
  nlohmann::json marks = h.state()["levelManager"];
  marks["Level1_scene_complete"][2] = 1;
  h.set("levelManager", marks);
  h.call("updateDatabase");
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{3, "1"}}));
  // The first of these frames is the one on which an owed fresh file would be written, so a save
  // that failed to settle the debt would show here as 48 zeros.
  h.frame(2);
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{3, "1"}})) << "the fresh file must not undo a save";
}

// Child 1 is new, but child 2 is chosen before the first frame: the first frame writes no fresh
// file over child 2's marks, and child 1's stays unwritten (it holds nothing yet).
TEST(ProgressStore, TheFreshFileIsOwedOnlyToTheChildItWasMadeFor) {
  const std::string list =
      R"({"children": [{"id": 1, "name": "A", "avatar": "fox", "created": "2027-01-01"},)"
      R"( {"id": 2, "name": "B", "avatar": "cat", "created": "2027-01-01"}], "current": 1})";
  UiHarness h(HarnessOptions()
                  .withDataFile("children.json", list)
                  .withDataFile("children/2/myDB.txt", UiHarness::lines48({{7, "1"}})));
  EXPECT_EQ(h.state()["newFileOwed"], true);
  h.call("chooseChild", {2});
  h.frame(2);
  EXPECT_EQ(h.readDataFile("children/2/myDB.txt"), UiHarness::lines48({{7, "1"}}));
  // Child 1's file sits at the top of the data folder, not under children/1, so this is the place
  // where a fresh file would have turned up.
  EXPECT_FALSE(h.dataFileExists("myDB.txt"));
}

TEST(ProgressStore, LineThirteenIsLevelTwoSceneZero) {
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48({{13, "1"}, {48, "1"}})));
  const nlohmann::json s = h.state();
  EXPECT_EQ(s["firsttimeUser"], false);
  EXPECT_EQ(s["scene_completion"]["Level2_status"][0], 1);
  EXPECT_EQ(s["levelManager"]["Level2_scene_complete"][0], 1);
  EXPECT_EQ(s["scene_completion"]["Level4_status"][11], 1);
  EXPECT_EQ(s["scene_completion"]["Level1_status"][0], 0);
  EXPECT_FALSE(h.dataFileExists("myDB.txt.bad"));
}

TEST(ProgressStore, AnOddValueSurvivesUntilItsEntryIsWritten) {
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48({{5, "2"}})));
  EXPECT_EQ(h.state()["scene_completion"]["Level1_status"][4], 2);
  h.set("currentGameNo", 0);
  h.call("checkforAll4Completed");
  EXPECT_EQ(h.state()["levelCompletion"]["All4Completed"], false);
  // Another entry is written: line 5 keeps its 2.
  nlohmann::json marks = h.state()["levelManager"];
  marks["Level1_scene_complete"][0] = 1;
  h.set("levelManager", marks);
  h.call("updateDatabase");
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {5, "2"}}));
  // Its own entry is written.
  marks["Level1_scene_complete"][4] = 0;
  h.set("levelManager", marks);
  h.call("updateDatabase");
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}}));
}

TEST(ProgressStore, LinesAfterTheFortyEighthAreIgnoredAndDropped) {
  // The two extra lines are "1" and not "0", so a loader or save that let them through would
  // differ visibly from the expected text.
  const std::string fifty = UiHarness::lines48({{2, "1"}}) + "1\n1\n";
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", fifty));
  EXPECT_EQ(h.state()["scene_completion"]["Level1_status"][1], 1);
  EXPECT_EQ(h.readDataFile("myDB.txt"), fifty);  // untouched until the next save
  EXPECT_FALSE(h.dataFileExists("myDB.txt.bad"));
  h.call("updateDatabase");
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48({{2, "1"}}));
}

// The file text is a std::string because one case holds zero bytes, which a C string would be cut
// at.
struct DamagedCase {
  const char* name;
  std::string file;
  std::map<int, std::string> expected;  // lines the rewritten file holds besides zeros
};

// Each case starts a fresh app on the damaged text, then checks four things in turn: what the log
// says, which marks reached the state, that the .bad copy equals the original byte for byte, and
// that myDB.txt is 48 valid lines again.
TEST(ProgressStore, ADamagedFileLoadsWhatParsesKeepsACopyAndIsMadeWhole) {
  std::string tenLines;
  for (int i = 0; i < 10; ++i) tenLines += (i == 2 ? "1\n" : "0\n");
  std::string letter = UiHarness::lines48({{1, "1"}, {5, "x"}, {20, "1"}});
  const char junkBytes[] = "\x89PNG\r\n\x1a\n\0\xff\xfe 1\n\x01\x02";
  // The length is passed because the bytes contain a zero, at which the plain constructor would
  // stop; the 1 taken off is the literal's own closing zero.
  const std::string junk(junkBytes, sizeof junkBytes - 1);
  // Most one-line cases put a good "1" on another line to show that the damage stays where it is.
  // The byte-order mark case splits its literal in two, since the digit 1 would otherwise be read
  // as part of the hex escape before it.
  const std::vector<DamagedCase> cases = {
      {"empty", "", {}},
      {"ten lines", tenLines, {{3, "1"}}},
      {"a letter on line 5", letter, {{1, "1"}, {20, "1"}}},
      {"binary junk", junk, {}},
      // Only digits as the file is written: no sign, no blanks, no padding, nothing after.
      {"a signed sign", UiHarness::lines48({{1, "1"}, {6, "+-1"}}), {{1, "1"}}},
      {"a plus sign", UiHarness::lines48({{2, "1"}, {7, "+1"}}), {{2, "1"}}},
      {"a leading blank", UiHarness::lines48({{3, "1"}, {8, " 1"}}), {{3, "1"}}},
      {"a trailing letter", UiHarness::lines48({{4, "1"}, {9, "1x"}}), {{4, "1"}}},
      {"a blank inside", UiHarness::lines48({{10, "1 1"}, {11, "1"}}), {{11, "1"}}},
      {"a byte-order mark inside", UiHarness::lines48({{2, "1"}, {9, "\xEF\xBB\xBF" "1"}}), {{2, "1"}}},
      {"a leading zero", UiHarness::lines48({{12, "01"}, {13, "1"}}), {{13, "1"}}},
      {"a minus sign", UiHarness::lines48({{14, "-1"}, {15, "1"}}), {{15, "1"}}},
      {"too many digits", UiHarness::lines48({{16, "99999999999"}, {17, "1"}}), {{17, "1"}}},
      {"a blank line", UiHarness::lines48({{18, ""}, {19, "1"}}), {{19, "1"}}},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    // Loading happens while the harness is being constructed, so the capture has to begin before
    // this line and end after it.
    UiHarness h(HarnessOptions().withDataFile("myDB.txt", c.file));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("myDB.txt was damaged"), std::string::npos) << log;
    EXPECT_NE(log.find("kept as myDB.txt.bad and rewritten"), std::string::npos) << log;
    const nlohmann::json s = h.state();
    EXPECT_EQ(s["currentScreenName"], "Home");
    // A damaged file, even an empty one, still counts as a file that was there, so the child is
    // not taken for a new one.
    EXPECT_EQ(s["firsttimeUser"], false);
    for (const auto& [line, value] : c.expected) {
      const std::string level = std::to_string(1 + (line - 1) / 12);
      EXPECT_EQ(s["scene_completion"]["Level" + level + "_status"][(line - 1) % 12], std::stoi(value)) << line;
    }
    EXPECT_EQ(h.readDataFile("myDB.txt.bad"), c.file);
    EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48(c.expected));
    // The next save is whole and valid too.
    h.call("updateDatabase");
    EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48(c.expected));
  }
}

// The file as a parent's editor may save it: with a byte-order mark, as UTF-16 in either byte
// order, with CRLF line ends, with spaces or tabs after a mark. Every mark is kept, none of it is
// damage, and the next save writes the file as the app does.
std::string utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  // The braces build a string of two characters; with round brackets the first argument would be a
  // repeat count. Padding with a zero byte is right for ASCII alone: "1" becomes 31 00 with the
  // little end first and 00 31 with the big end first.
  for (const char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

TEST(ProgressStore, WhatAnEditorSavesKeepsEveryMark) {
  std::map<int, std::string> twelve;
  for (int line = 1; line <= 48; line += 4) twelve[line] = "1";
  const std::string plain = UiHarness::lines48(twelve);
  const auto eachLine = [&](const std::string& end) {
    std::string text;
    // The condition sets "to" before the body uses it. Text after the last line feed would be left
    // out, but plain ends in one, so all 48 lines are carried over.
    for (std::size_t from = 0, to; (to = plain.find('\n', from)) != std::string::npos; from = to + 1)
      text += plain.substr(from, to - from) + end;
    return text;
  };
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + plain},
      {"UTF-16, little end first", utf16(plain, true)},
      {"UTF-16, big end first", utf16(plain, false)},
      {"CRLF", eachLine("\r\n")},
      {"trailing spaces", eachLine("  \n")},
      {"trailing tabs and spaces before CRLF", eachLine("\t \r\n")},
      {"UTF-16 with CRLF and a trailing space", utf16(eachLine(" \r\n"), true)},
      {"no line feed after the last line", plain.substr(0, plain.size() - 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    UiHarness h(HarnessOptions().withDataFile("myDB.txt", c.file));
    // An empty log is part of the rule: these forms are read as good files, not mended with a
    // warning.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const nlohmann::json s = h.state();
    for (int line = 1; line <= 48; ++line) {
      const std::string level = std::to_string(1 + (line - 1) / 12);
      EXPECT_EQ(s["levelManager"]["Level" + level + "_scene_complete"][(line - 1) % 12], twelve.count(line) ? 1 : 0)
          << "line " << line;
    }
    EXPECT_FALSE(h.dataFileExists("myDB.txt.bad"));
    EXPECT_EQ(h.readDataFile("myDB.txt"), c.file) << "loading alone writes nothing";
    // Nothing was changed in the state, so this save shows the change of form alone: the same
    // marks in plain bytes, with bare line feeds and no byte-order mark.
    h.call("updateDatabase");
    EXPECT_EQ(h.readDataFile("myDB.txt"), plain);
  }
}

// Starts a harness whose data folder `prepare` has set up, capturing the start-up's log.
std::unique_ptr<UiHarness> startWith(const std::function<void(const fs::path& data)>& prepare, std::string& log) {
  // The start is held back so that prepare can work on a data folder the app has not looked at
  // yet. An ASSERT that fails inside prepare leaves that function only, and the app is still
  // started.
  auto h = std::make_unique<UiHarness>(HarnessOptions().withoutStart());
  prepare(h->dataFolder());
  ::testing::internal::CaptureStderr();
  h->ui().start();
  log = ::testing::internal::GetCapturedStderr();
  return h;
}

// Marks level 1 scene 3 as the film of a finished scene does, which saves.
void markAScene(UiHarness& h) {
  nlohmann::json marks = h.state()["levelManager"];
  marks["Level1_scene_complete"][3] = 1;
  h.set("levelManager", marks);
  h.call("updateDatabase");
  EXPECT_EQ(h.state()["DBTextArray"][3], "1");
}

// Something is there but cannot be read: the child's marks may be in it, so it is never replaced.
TEST(ProgressStore, AFileThatCannotBeReadIsLeftAloneAndProgressLivesInMemory) {
  const std::string marks = UiHarness::lines48({{1, "1"}, {2, "1"}});
  struct Case {
    const char* name;
    std::function<void(const fs::path& data)> prepare;
    std::function<void(const fs::path& data)> unchanged;
    std::string reason;
  };
  // Each case pairs the obstacle with a check that it is still whole afterwards. The link points
  // to a good, readable file, so it is the link itself that is refused. Opening a FIFO for reading
  // normally waits for a writer, and none exists here, so the type has to be found out without
  // such a wait.
  std::vector<Case> cases = {
      {"a directory",
       [](const fs::path& data) {
         fs::create_directory(data / "myDB.txt");
         std::ofstream(data / "myDB.txt" / "inside") << "x";
       },
       [](const fs::path& data) { EXPECT_EQ(fileText(data / "myDB.txt" / "inside"), "x"); }, "is a directory"},
      {"a symbolic link",
       [&](const fs::path& data) {
         std::ofstream(data.parent_path() / "elsewhere.txt") << marks;
         fs::create_symlink(data.parent_path() / "elsewhere.txt", data / "myDB.txt");
       },
       [&](const fs::path& data) {
         EXPECT_TRUE(fs::is_symlink(data / "myDB.txt"));
         EXPECT_EQ(fileText(data.parent_path() / "elsewhere.txt"), marks);
       },
       "is a symbolic link"},
      {"a FIFO", [](const fs::path& data) { ASSERT_EQ(::mkfifo((data / "myDB.txt").c_str(), 0600), 0); },
       [](const fs::path& data) { EXPECT_TRUE(fs::is_fifo(data / "myDB.txt")); }, "is a FIFO, not a regular file"},
  };
  // The superuser reads any file, so a mode of 000 only keeps others out.
  if (::geteuid() != 0)
    cases.push_back({"no permission to read",
                     [&](const fs::path& data) {
                       std::ofstream(data / "myDB.txt") << marks;
                       // The mode is taken away after the text is written, as the file could not
                       // be opened for writing afterwards.
                       fs::permissions(data / "myDB.txt", fs::perms::none);
                     },
                     [&](const fs::path& data) {
                       // The owner's read right is given back so that the test itself can look
                       // inside.
                       fs::permissions(data / "myDB.txt", fs::perms::owner_read);
                       EXPECT_EQ(fileText(data / "myDB.txt"), marks);
                     },
                     "cannot be read: Permission denied"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string log;
    auto h = startWith(c.prepare, log);
    EXPECT_NE(log.find("myDB.txt " + c.reason + "; it is left alone"), std::string::npos) << log;
    // One line feed means one message: the trouble is reported once, not again for each step of
    // the start.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    const nlohmann::json s = h->state();
    EXPECT_EQ(s["currentScreenName"], "Home");
    EXPECT_EQ(s["firsttimeUser"], false);
    // Zeros are expected even where the unreadable file or the link's target holds marks, which
    // shows that nothing was taken from it.
    EXPECT_EQ(row(s, "levelManager", "Level1_scene_complete"), (std::array<int, 12>{}));
    markAScene(*h);
    // Both ways of writing are tried, a save and then a full wipe, because a wipe would be the
    // likelier one to replace the file outright.
    h->call("ResetAll");
    c.unchanged(h->dataFolder());
    EXPECT_FALSE(fs::exists(h->dataFolder() / "myDB.txt.bad"));
  }
}

TEST(ProgressStore, AFileOverTheCapIsMovedAsideNotCopiedAndRewritten) {
  std::string log;
  struct stat before {};
  auto h = startWith(
      [&](const fs::path& data) {
        std::ofstream(data / "myDB.txt") << UiHarness::lines48({{1, "1"}, {48, "1"}});
        // The 48 lines take 96 bytes and the rest of the gigabyte reads as zero bytes, so both
        // marks lie well inside the part that is parsed.
        fs::resize_file(data / "myDB.txt", std::uintmax_t{1} << 30);  // sparse: no gigabyte is written
        ASSERT_EQ(::stat((data / "myDB.txt").c_str(), &before), 0);
      },
      log);
  EXPECT_NE(log.find("larger than 64 KB"), std::string::npos) << log;
  EXPECT_NE(log.find("kept as myDB.txt.bad and rewritten"), std::string::npos) << log;
  // What parsed in the first 64 KB is kept.
  EXPECT_EQ(h->readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}, {48, "1"}}));
  struct stat aside {};
  ASSERT_EQ(::stat((h->dataFolder() / "myDB.txt.bad").c_str(), &aside), 0);
  // A rename keeps the inode while a copy gets a new one, so equal numbers prove that no gigabyte
  // was read and written again.
  EXPECT_EQ(aside.st_ino, before.st_ino) << "renamed, not copied";
  EXPECT_EQ(aside.st_size, std::intmax_t{1} << 30);
}

TEST(ProgressStore, DamagedCopiesAreNumberedAndNeverReplaced) {
  std::string log;
  auto h = startWith(
      [](const fs::path& data) {
        std::ofstream(data / "myDB.txt.bad") << "an earlier copy";
        std::ofstream(data / "myDB.txt") << "1\nx\n";
      },
      log);
  EXPECT_NE(log.find("kept as myDB.txt.bad.2 and rewritten"), std::string::npos) << log;
  EXPECT_EQ(h->readDataFile("myDB.txt.bad"), "an earlier copy");
  EXPECT_EQ(h->readDataFile("myDB.txt.bad.2"), "1\nx\n");
  EXPECT_EQ(h->readDataFile("myDB.txt"), UiHarness::lines48({{1, "1"}}));

  // Every copy taken: the oldest goes and the rest move down one name, so each new damage is kept
  // and the file made whole, however many times it comes (eleven and more in a row).
  for (int n = 3; n <= 10; ++n) h->writeDataFile("myDB.txt.bad." + std::to_string(n), "copy " + std::to_string(n));
  // This list mirrors the folder: entry 0 is myDB.txt.bad and entry n - 1 is myDB.txt.bad.n,
  // oldest first.
  std::vector<std::string> copies = {"an earlier copy", "1\nx\n"};
  for (int n = 3; n <= 10; ++n) copies.push_back("copy " + std::to_string(n));
  // Twelve rounds outrun the ten names. After round 10 the earlier copies are all gone, and rounds
  // 11 and 12 push out "damaged 1" and "damaged 2", so the list ends with 3 to 12.
  for (int round = 1; round <= 12; ++round) {
    SCOPED_TRACE(round);
    const std::string damaged = "damaged " + std::to_string(round) + "\n";
    h->writeDataFile("myDB.txt", damaged);
    ::testing::internal::CaptureStderr();
    // LoadDB reads the file again in the running app, so the rounds share one harness and its
    // folder.
    h->call("LoadDB");
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "lumora: myDB.txt was damaged (it has 1 of its 48 lines): kept as myDB.txt.bad.10 (all 10 copies "
                   "were taken: the oldest went and the rest moved down one) and rewritten from what it held\n");
    // Dropping the front and adding at the back is the move the app should have made on disk:
    // .bad.2 becomes .bad, and the new damage lands on .bad.10.
    copies.erase(copies.begin());
    copies.push_back(damaged);
    for (int n = 1; n <= 10; ++n)
      EXPECT_EQ(h->readDataFile(n == 1 ? "myDB.txt.bad" : "myDB.txt.bad." + std::to_string(n)), copies[n - 1]) << n;
    EXPECT_EQ(h->readDataFile("myDB.txt"), UiHarness::lines48());
    EXPECT_FALSE(h->dataFileExists("myDB.txt.bad.11"));
  }
  markAScene(*h);
  EXPECT_NE(h->readDataFile("myDB.txt"), UiHarness::lines48()) << "saves go on";
}

// A copy name that holds something else (a folder) stops the move: nothing more is dropped, the
// damaged file stays, and the reason is said.
TEST(ProgressStore, ACopyNameHoldingAFolderStopsTheMoveDown) {
  std::string log;
  auto h = startWith(
      [](const fs::path& data) {
        // All ten names are filled first, for a free one would simply be used and no move down
        // would be needed.
        for (int n = 1; n <= 10; ++n)
          std::ofstream(data / (n == 1 ? "myDB.txt.bad" : "myDB.txt.bad." + std::to_string(n))) << "copy " << n;
        fs::remove(data / "myDB.txt.bad.4");
        fs::create_directory(data / "myDB.txt.bad.4");
        std::ofstream(data / "myDB.txt") << "damaged\n";
      },
      log);
  EXPECT_NE(log.find("no copy of it could be kept (myDB.txt.bad.4 is not a regular file)"), std::string::npos) << log;
  EXPECT_EQ(h->readDataFile("myDB.txt"), "damaged\n");
  EXPECT_EQ(h->readDataFile("myDB.txt.bad.10"), "copy 10");
}

TEST(ProgressStore, WhenTheCopyCannotBeWrittenTheDamagedFileStays) {
  // The text is 4001 bytes: more than the 1024 the limit below allows, so the copy breaks off, but
  // under the 64 KB cap past which a file is moved aside instead of copied.
  const std::string damaged = std::string(4000, '1') + "\n";
  auto h = std::make_unique<UiHarness>(HarnessOptions().withoutStart().withDataFile("myDB.txt", damaged));
  // A file-size limit makes the copy fail half way, for root as for anyone else.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Once it is ignored, the write past the limit fails with
  // an error that the app can handle.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The soft limit alone is lowered; the hard one stays, so that any user may raise the soft limit
  // back afterwards.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ::testing::internal::CaptureStderr();
  h->ui().start();
  const std::string log = ::testing::internal::GetCapturedStderr();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The signal's old action comes back after the limit is lifted, and both before the checks
  // below, whose own output might otherwise run into the limit.
  std::signal(SIGXFSZ, previous);

  EXPECT_NE(log.find("myDB.txt.bad could not be written"), std::string::npos) << log;
  EXPECT_EQ(log.find("kept as"), std::string::npos) << log;
  EXPECT_FALSE(h->dataFileExists("myDB.txt.bad")) << "no half copy is left";
  markAScene(*h);
  // The limit is gone by now and a save could succeed, so the file stays because the app holds
  // back from replacing marks it has no copy of.
  EXPECT_EQ(h->readDataFile("myDB.txt"), damaged);
}

TEST(ProgressStore, AnUnwritableFolderKeepsProgressInMemory) {
  UiHarness h(HarnessOptions().withUnwritableDataFolder());
  // Nothing is there to read, so this counts as a new child, unlike a file that exists but cannot
  // be opened.
  EXPECT_EQ(h.state()["firsttimeUser"], true);
  h.set("level_selection", 1);
  h.set("currentGameNo", 3);
  FilmPlayer& film = h.film();
  h.set("MoviePath", "scene.mp4");
  // The film's source and MoviePath are made to name the same scene film, so that the call below
  // finds the state of a scene whose film has played.
  film.setSource(film.streamingAssetsPath() + "/scene.mp4");
  h.call("prepareCompletedDone");
  EXPECT_EQ(h.state()["levelManager"]["Level1_scene_complete"][3], 1);
  EXPECT_EQ(h.state()["DBTextArray"][3], "1");
  EXPECT_EQ(h.state()["currentScreenName"], "Home");
}

TEST(ProgressStore, ResetAllWipesEverythingAndWritesZeros) {
  std::map<int, std::string> all;
  for (int line = 1; line <= 48; ++line) all[line] = "1";
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48(all)));
  // The flag is brought to true first; otherwise finding it false after the wipe would prove
  // nothing. AllThreeFound is set to 3 below for the same reason.
  h.call("checkforAll4Completed");
  EXPECT_EQ(h.state()["levelCompletion"]["All4Completed"], true);
  h.set("AllThreeFound", 3);
  h.call("ResetAll");
  const nlohmann::json s = h.state();
  EXPECT_EQ(h.readDataFile("myDB.txt"), UiHarness::lines48());
  EXPECT_EQ(s["firsttimeUser"], true);
  EXPECT_EQ(s["levelCompletion"]["All4Completed"], false);
  EXPECT_EQ(s["AllThreeFound"], 0);
  EXPECT_EQ(row(s, "scene_completion", "Level3_status"), (std::array<int, 12>{}));
  EXPECT_EQ(row(s, "levelManager", "Level3_scene_complete"), (std::array<int, 12>{}));
}

TEST(ProgressStore, TheBookIsCompleteOnlyWhenEveryLevelIs) {
  std::map<int, std::string> allButOne;
  for (int line = 1; line <= 48; ++line) allButOne[line] = line == 40 ? "0" : "1";
  UiHarness h(HarnessOptions().withDataFile("myDB.txt", UiHarness::lines48(allButOne)));
  h.call("checkforAll4Completed");
  EXPECT_EQ(h.state()["levelCompletion"]["All4Completed"], false);
  // The search for the first unfinished scene wraps round from level 4's neighbour.
  h.call("checkforInCompletedScene", {2});
  // Starting at level 2, the order tried is 2, 3, 4, 1. Levels 2 and 3 are full, so the search
  // stops at level 4 on its first zero, scene 3.
  EXPECT_EQ(h.state()["level_selection"], 4);
  EXPECT_EQ(h.state()["currentGameNo"], 3);
  EXPECT_EQ(h.state()["levelOrder"], (nlohmann::json{2, 3, 4, 1}));
}

}  // namespace
}  // namespace lumora::testing
