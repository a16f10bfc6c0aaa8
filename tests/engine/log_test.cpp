/*
 * Drives the HTML logs end to end: a test points the log system at its own temporary folder,
 * writes entries through the macros or a log object, then reads the file back, mostly while the
 * log is still open. The logs are process-wide objects, so state would leak from one test to the
 * next if teardown did not release them. A test that expects text in a file must therefore call
 * InitDebugSystem itself first. Captured stderr is the second output checked, since errors go
 * there as well as to the page.
 */
#include "qvrlog/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using testsupport::ReadFile;

// Counts matches that do not overlap, because the search resumes behind the last hit: "aa" is
// found twice in "aaaa". The needle must not be empty, or the position would never advance and the
// loop would not end.
size_t CountOf(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t pos = haystack.find(needle); pos != std::string::npos;
       pos = haystack.find(needle, pos + needle.size()))
    ++n;
  return n;
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name plus a random number keeps runs that overlap on one machine out of each
    // other's folders.
    mFolder = fs::temp_directory_path() /
              ("brackenmoor_log_" + std::string(info->name()) + "_" + std::to_string(std::random_device{}()));
    fs::remove_all(mFolder);
    fs::create_directories(mFolder);
  }
  void TearDown() override {
    // Releasing comes before the folder is removed so that the files are closed by then. It also
    // leaves the main log closed for the next test, which
    // BeforeInitErrorsGoToStderrAndOthersAreDropped asserts at its start.
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(mFolder);
  }
  std::wstring Folder() const { return mFolder.wstring(); }
  std::string MainText() const { return ReadFile(mFolder / "log.html"); }

  fs::path mFolder;
};

TEST_F(LogTest, CreatesTheThreeLogFilesWithAPageHeader) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  ASSERT_TRUE(qvrsound::InitDebugSystemSound(Folder()));
  ASSERT_TRUE(qvrvideo::InitDebugSystemVideo(Folder()));
  for (const char* name : {"log.html", "soundlog.html", "videolog.html"}) {
    ASSERT_TRUE(fs::exists(mFolder / name)) << name;
    const std::string html = ReadFile(mFolder / name);
    EXPECT_THAT(html, HasSubstr("<!DOCTYPE html>")) << name;
    EXPECT_THAT(html, HasSubstr("<meta charset=\"utf-8\">")) << name;
    EXPECT_THAT(html, HasSubstr("<title>")) << name;
    EXPECT_THAT(html, HasSubstr("<style>")) << name;
  }
  qvrsound::SoundLog().Entry(qvrcore::LogLevel::Info, "Sound.cpp", 3, L"sound %d", 1);
  qvrvideo::VideoLog().Entry(qvrcore::LogLevel::Info, "Video.cpp", 4, L"video %d", 2);
  EXPECT_THAT(ReadFile(mFolder / "soundlog.html"), HasSubstr("sound 1"));
  EXPECT_THAT(ReadFile(mFolder / "videolog.html"), HasSubstr("video 2"));
  EXPECT_THAT(MainText(), Not(HasSubstr("sound 1")));

  // One release call ends the sound and video logs too: the sound log reports closed and the video
  // page has gained its closing tag.
  qvrcore::ReleaseDebugSystem();
  EXPECT_FALSE(qvrsound::SoundLog().IsOpen());
  EXPECT_THAT(ReadFile(mFolder / "videolog.html"), HasSubstr("</html>"));
}

TEST_F(LogTest, EntryIsInTheFileWhileTheLogIsStillOpen) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  LOG_INFO(L"WinMain. Beg.");
  ASSERT_TRUE(qvrcore::MainLog().IsOpen());
  const std::string html = MainText();
  EXPECT_THAT(html, HasSubstr("WinMain. Beg."));
  EXPECT_THAT(html, HasSubstr("log_test.cpp:"));
  EXPECT_THAT(html, HasSubstr("<tr class=\"info\">"));
  // The missing end tag shows that the page has not been finished yet, so the entry found above
  // got there by being written at once and not by closing the log.
  EXPECT_THAT(html, Not(HasSubstr("</html>")));
}

TEST_F(LogTest, EveryTextFromDataIsHtmlEscaped) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  LOG_ERROR(L"No find xml file %s.", L"<script>alert('x&y')</script>\"");
  // An entry can also be built in three steps: InitError formats the text, ErrorAddFileAndLine
  // adds the position, and the AddDebug call picks the level and writes the row. Here %S takes a
  // narrow string inside a wide format.
  qvrcore::InitError(L"narrow %S", "<i>");
  qvrcore::ErrorAddFileAndLine("Source\\<Levels>&\"BaseBack'", 12);
  qvrcore::AddDebugWarning();
  const std::string html = MainText();
  // The ampersand is escaped once only: x&y becomes x&amp;y, and the ampersands of the other
  // entities are not escaped again.
  EXPECT_THAT(html, HasSubstr("No find xml file &lt;script&gt;alert(&#39;x&amp;y&#39;)&lt;/script&gt;&quot;."));
  EXPECT_THAT(html, HasSubstr("narrow &lt;i&gt;"));
  EXPECT_THAT(html, HasSubstr("Source\\&lt;Levels&gt;&amp;&quot;BaseBack&#39;:12"));
  EXPECT_THAT(html, Not(HasSubstr("<script>")));
  EXPECT_THAT(html, Not(HasSubstr("<i>")));
}

// Control characters from data never reach a terminal or the page: ESC, BEL, a carriage
// return, DEL and a C1 CSI become visible escapes; tabs and line breaks stay.
TEST_F(LogTest, ControlCharactersFromDataAreEscaped) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  ::testing::internal::CaptureStderr();
  // The literal is split after \x07 and \x9b because a hex escape takes in as many hex digits as
  // follow; joined up, the "c" and the "31" would become part of the character code.
  LOG_ERROR(L"No find xml file %s.", L"a\x1b[2Jb\x07" L"c\rd\x7f\x9b" L"31me\tf\ng");
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string escaped = "a\\x1B[2Jb\\x07c\\x0Dd\\x7F\\u009B31me\tf\ng";
  EXPECT_THAT(err, HasSubstr(escaped));
  EXPECT_THAT(MainText(), HasSubstr(escaped));
  for (const std::string& out : {err, MainText()}) {
    for (const char raw : {'\x1b', '\x07', '\r', '\x7f'}) EXPECT_EQ(out.find(raw), std::string::npos) << int(raw);
    // U+009B is the byte pair C2 9B in UTF-8, so the raw form is looked for as two bytes.
    EXPECT_EQ(out.find("\xC2\x9B"), std::string::npos);
  }
}

// Source positions are relative to the source tree, never the build machine's folders.
TEST_F(LogTest, SourcePathsAreRelativeToTheSourceTree) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  LOG_INFO(L"where");
  // The leading ">" ties the path to the start of its table cell, so a longer path that merely
  // ends this way does not match.
  EXPECT_THAT(MainText(), HasSubstr(">tests/engine/log_test.cpp:"));
  EXPECT_THAT(MainText(), Not(HasSubstr(BRACKENMOOR_SOURCE_DIR)));
}

TEST_F(LogTest, PercentSignsInDataAppearVerbatim) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  LOG_WARNING(L"Empty name object. teg = %s", L"%s%d%n%x%%%");
  qvrcore::MainLog().Entry(qvrcore::LogLevel::Info, "x.cpp", 1, L"%s", L"100%% %S");
  const std::string html = MainText();
  // The "<" at the end proves that nothing follows the data: the percent signs were neither
  // expanded nor cut, and no stray argument was read for them.
  EXPECT_THAT(html, HasSubstr("Empty name object. teg = %s%d%n%x%%%<"));
  EXPECT_THAT(html, HasSubstr(">100%% %S<"));
}

TEST_F(LogTest, NonAsciiTextIsWrittenAsUtf8) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  // The text mixes characters of two UTF-8 bytes with U+1F600, which lies above U+FFFF and needs
  // four: F0 9F 98 80.
  LOG_INFO(L"%s", L"\u041f\u0440\u0438\u0432\u0435\u0442 \u00e9 \U0001F600");
  EXPECT_THAT(MainText(), HasSubstr("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xC3\xA9 \xF0\x9F\x98\x80"));
}

TEST_F(LogTest, CountsEntriesPerLevelAndColoursThem) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  LOG_INFO(L"one");
  LOG_INFO(L"two");
  LOG_WARNING(L"three");
  ::testing::internal::CaptureStderr();
  LOG_ERROR(L"four %d", 4);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The reference is kept across the second InitDebugSystem below, so the zero count at the end is
  // read from the same log object.
  const qvrcore::CHtmlLog& log = qvrcore::MainLog();
  EXPECT_EQ(log.CountEntries(qvrcore::LogLevel::Info), 2);
  EXPECT_EQ(log.CountEntries(qvrcore::LogLevel::Warning), 1);
  EXPECT_EQ(log.CountEntries(qvrcore::LogLevel::Error), 1);
  const std::string html = MainText();
  EXPECT_EQ(CountOf(html, "<tr class=\"info\">"), 2u);
  EXPECT_EQ(CountOf(html, "<tr class=\"warning\">"), 1u);
  EXPECT_EQ(CountOf(html, "<tr class=\"error\">"), 1u);
  EXPECT_THAT(html, HasSubstr("tr.error td.level{color:"));
  // Only errors reach stderr, as plain text.
  EXPECT_THAT(err, HasSubstr("four 4"));
  EXPECT_THAT(err, Not(HasSubstr("three")));
  EXPECT_THAT(err, Not(HasSubstr("<td")));

  // Reopening starts a fresh file and fresh counts.
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  EXPECT_EQ(log.CountEntries(qvrcore::LogLevel::Info), 0);
  EXPECT_THAT(MainText(), Not(HasSubstr("one")));
}

TEST_F(LogTest, BeforeInitErrorsGoToStderrAndOthersAreDropped) {
  ASSERT_FALSE(qvrcore::MainLog().IsOpen());
  ::testing::internal::CaptureStderr();
  LOG_INFO(L"quiet %s", L"info");
  LOG_ERROR(L"loud %s", L"<error>");
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The angle brackets arrive unescaped, since HTML escaping belongs to the page and not to
  // stderr.
  EXPECT_THAT(err, HasSubstr("loud <error>"));
  EXPECT_THAT(err, Not(HasSubstr("quiet")));
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  // Errors reported before the log was opened are not replayed into the file later.
  EXPECT_THAT(MainText(), Not(HasSubstr("loud")));
}

TEST_F(LogTest, AFolderThatCannotHoldTheFileFailsWithoutCrashing) {
  ::testing::internal::CaptureStderr();
  // SetUp creates only mFolder, so the parent "missing" does not exist; opening must fail instead
  // of creating the folders.
  EXPECT_FALSE(qvrcore::InitDebugSystem(Folder() + L"/missing/deeper"));
  EXPECT_FALSE(qvrcore::MainLog().IsOpen());
  LOG_ERROR(L"still reported");
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("still reported"));
}

TEST_F(LogTest, ThreadsLoggingAtOnceKeepTheirEntriesApart) {
  ASSERT_TRUE(qvrcore::InitDebugSystem(Folder()));
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int k = 0; k < kEach; ++k) {
        // These three calls make one entry together. If the pending message were shared between
        // threads, another thread could replace the text or the position before AddDebugInfo
        // writes the row.
        qvrcore::InitError(L"thread %d entry %d", t, k);
        qvrcore::ErrorAddFileAndLine("thread.cpp", t);
        qvrcore::AddDebugInfo();
      }
    });
  for (auto& th : threads) th.join();
  const std::string html = MainText();
  EXPECT_EQ(CountOf(html, "<tr class=\"info\">"), static_cast<size_t>(kThreads * kEach));
  for (int t = 0; t < kThreads; ++t)
    for (int k = 0; k < kEach; k += 37) {
      // The thread number stands in both the text and the line position, so a row that pairs one
      // thread's text with another's position is not counted.
      const std::string row = "thread " + std::to_string(t) + " entry " + std::to_string(k) +
                              "</td><td class=\"src\">thread.cpp:" + std::to_string(t) + "<";
      EXPECT_EQ(CountOf(html, row), 1u) << row;
    }
}

}  // namespace
