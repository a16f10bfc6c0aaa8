// The real program on the sample game folder, as separate processes: a second start hands
// over to the first and ends without touching its logs; SIGTERM is a close request that
// ends the game in order; a missing configuration ends it with an error.
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/SampleFolder.h"
#include "support/Files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mHome = fs::temp_directory_path() / ("brackenmoor-proc-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mHome);
    fs::create_directories(mHome);
    mLogFolder = mHome / "MervaleEntertainment" / "Brackenmoor";
  }
  void TearDown() override {
    for (pid_t pid : mPids) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(mHome);
  }

  // extraEnv: entries that replace the test's own ("NAME=value"), or remove it ("NAME").
  pid_t Start(const fs::path& folder, std::string program = std::string(BRACKENMOOR_BINARY_DIR) + "/brackenmoor",
              const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env = {"XDG_DATA_HOME=" + mHome.string(), "SDL_VIDEODRIVER=dummy",
                                    "SDL_AUDIODRIVER=dummy", "HOME=" + mHome.string()};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("SDL_", 0) != 0 && entry.rfind("HOME=", 0) != 0 &&
          entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
        env.push_back(entry);
    }
    for (const std::string& extra : extraEnv) {
      const std::string name = extra.substr(0, extra.find('='));
      std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
      if (extra.find('=') != std::string::npos) env.push_back(extra);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    mOut = mHome / ("out-" + std::to_string(mStarted++) + ".txt");
    const std::string out = mOut.string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    mPids.push_back(pid);
    return pid;
  }

  // How long a start, a log line or an exit may take: a limit that only a hang reaches (the
  // instrumented game on a loaded machine can take a minute to finish loading before it
  // reads the close request a signal made).
  static constexpr int kLimit = 240;

  // Exit code, or -1 when it did not end in time.
  int WaitExit(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(mPids, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  bool WaitForLog(const std::string& text, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (ReadFile(mLogFolder / "log.html").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  fs::path mHome;
  fs::path mLogFolder;
  std::vector<pid_t> mPids;
  int mStarted = 0;
  fs::path mOut;  // stdout and stderr of the last program started
  const fs::path mSample = testsupport::SampleFolder();
};

TEST_F(GameProcessTest, SecondStartRaisesTheFirstAndLeavesItsLogsAlone) {
  const pid_t first = Start(mSample);
  ASSERT_TRUE(WaitForLog("Start game [OK].", kLimit));
  const std::string before = ReadFile(mLogFolder / "log.html");

  const pid_t second = Start(mSample);
  EXPECT_EQ(WaitExit(second, kLimit), 0);
  ASSERT_TRUE(WaitForLog("A second start asked for the window.", kLimit));
  const std::string after = ReadFile(mLogFolder / "log.html");
  EXPECT_EQ(after.compare(0, before.size(), before), 0) << "the running copy's log was rewritten";
  EXPECT_EQ(after.find("WinMain. Beg."), after.rfind("WinMain. Beg."));

  kill(first, SIGTERM);
  EXPECT_EQ(WaitExit(first, kLimit), 0);
  const std::string log = ReadFile(mLogFolder / "log.html");
  EXPECT_NE(log.find("WinApp. OK."), std::string::npos);
  EXPECT_EQ(log.find("class=\"error\""), std::string::npos);
  EXPECT_TRUE(fs::exists(mLogFolder / "soundlog.html"));
  EXPECT_TRUE(fs::exists(mLogFolder / "videolog.html"));
}

// A closed terminal (SIGHUP) ends the game as SIGTERM does: in order, with its settings
// and logs written.
TEST_F(GameProcessTest, HangUpClosesInOrder) {
  const pid_t pid = Start(mSample);
  ASSERT_TRUE(WaitForLog("Start game [OK].", kLimit));
  fs::remove(mLogFolder / "game.ini");
  kill(pid, SIGHUP);
  EXPECT_EQ(WaitExit(pid, kLimit), 0);
  const std::string log = ReadFile(mLogFolder / "log.html");
  EXPECT_NE(log.find("Game Release OK."), std::string::npos);
  EXPECT_NE(log.find("WinApp. OK."), std::string::npos);
  EXPECT_NE(log.find("</html>"), std::string::npos);
  EXPECT_EQ(log.find("class=\"error\""), std::string::npos);
  EXPECT_NE(ReadFile(mLogFolder / "game.ini").find("SoundVolume="), std::string::npos) << "settings saved at the close";
}

TEST_F(GameProcessTest, StartFromAnotherFolderFindsTheGameBesideTheExecutable) {
  const fs::path game = mHome / "game";
  testsupport::CopySampleFolder(game, mSample);
  fs::copy_file(fs::path(BRACKENMOOR_BINARY_DIR) / "brackenmoor", game / "brackenmoor");
  fs::create_directories(mHome / "elsewhere");
  const pid_t pid = Start(mHome / "elsewhere", (game / "brackenmoor").string());
  ASSERT_TRUE(WaitForLog("Start game [OK].", kLimit));
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(pid, kLimit), 0);
  EXPECT_EQ(ReadFile(mLogFolder / "log.html").find("class=\"error\""), std::string::npos);
}

TEST_F(GameProcessTest, MissingConfigurationEndsWithAnErrorExit) {
  // Neither this folder nor the executable's holds DataLoc/config.xml.
  const pid_t pid = Start(mHome);
  EXPECT_EQ(WaitExit(pid, kLimit), 1);
  const std::string log = ReadFile(mHome / "MervaleEntertainment" / "log.html");
  EXPECT_NE(log.find("No configuration"), std::string::npos);
  const std::string out = ReadFile(mHome / "out-0.txt");
  EXPECT_NE(out.find("Brackenmoor: the game could not start: No configuration \"DataLoc\\config.xml\" in the current folder " +
                     mHome.string() + " nor in the program's folder " + BRACKENMOOR_BINARY_DIR),
            std::string::npos)
      << out;
}

// Every start that cannot reach the game ends with exit code 1 and a last line on stderr
// that says what is wrong and where the game looked; a broken list file is named with its
// parse error.
TEST_F(GameProcessTest, FailedStartsEndWithAnErrorExitAndSayWhy) {
  struct SCase {
    const char* what;
    const char* damaged;  // a sample file cut in half (null: none)
    bool garbled;         // the file is given an unclosed element instead
    const char* removed;  // a sample folder removed (null: none)
    std::vector<std::string> env;
    std::vector<std::string> said;  // in the last line on stderr
  };
  const fs::path file = mHome / "a-file";
  std::ofstream(file) << "not a folder";
  const std::vector<SCase> cases = {
      {"no data folder", nullptr, false, "Data", {}, {"BaseSetings.xml", "game folder "}},
      {"no display", nullptr, false, nullptr, {"SDL_VIDEODRIVER=x11", "DISPLAY", "WAYLAND_DISPLAY"},
       {"No display could be opened", "DISPLAY=(unset)", "game folder "}},
      {"no per-user folder", nullptr, false, nullptr, {"XDG_DATA_HOME=" + (file / "share").string()},
       {"no per-user folder", (file / "share").string(), "Not a directory"}},
      {"cut Levels.xml", "Data/Level/Levels.xml", false, nullptr, {}, {"No find teg levels.", "Levels.xml"}},
      {"broken Levels.xml", "Data/Level/Levels.xml", true, nullptr, {}, {"for info levels. ", "Levels.xml: ", "(line "}},
      {"broken Regions.xml", "Data/Regions/Regions.xml", true, nullptr, {}, {"Regions.xml: ", "(line "}},
      {"broken MiniGames.xml", "Data/MiniGame/MiniGames.xml", true, nullptr, {}, {"MiniGames.xml: ", "(line "}},
      {"broken Roliki.xml", "Data/Roliki/Roliki.xml", true, nullptr, {}, {"Roliki.xml: ", "(line "}},
      {"broken Steps.xml", "Data/Logic/Steps.xml", true, nullptr, {}, {"Steps.xml: ", "(line "}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path game = mHome / "game";
    fs::remove_all(game);
    testsupport::CopySampleFolder(game, mSample);
    if (c.removed) fs::remove_all(game / c.removed);
    // Cut halfway through the sample's opening comment (so the file ends inside it however
    // many entries follow), or garbled: an element left unclosed.
    if (c.damaged) {
      std::string bytes = ReadFile(game / c.damaged);
      bytes = c.garbled ? bytes.insert(bytes.rfind("</"), "<broken a=\"1\">") : bytes.substr(0, bytes.find("-->") / 2);
      std::ofstream(game / c.damaged, std::ios::binary | std::ios::trunc) << bytes;
    }
    const pid_t pid = Start(game, std::string(BRACKENMOOR_BINARY_DIR) + "/brackenmoor", c.env);
    EXPECT_EQ(WaitExit(pid, kLimit), 1);
    const std::string out = ReadFile(mOut);
    std::string last = out.substr(0, out.empty() ? 0 : out.size() - 1);
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    EXPECT_EQ(last.rfind("Brackenmoor: ", 0), 0u) << out;
    for (const std::string& s : c.said) EXPECT_NE(last.find(s), std::string::npos) << s << "\n" << out;
  }
}

}  // namespace
