// A child saves one profile over and over and is killed at random moments: the file
// left behind is always a whole profile, the one before or after the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "ProfileFixtures.h"
#include "Profiles/UserList.h"

using namespace profiles_test;

namespace {

// The content depends only on the number, so a saved file can be rebuilt and compared later. 20
// scenes of 20 entries all carry the number, and mGhostCountMax lets the reader find out which
// generation it has.
SUserInfo Generation(int generation) {
  SUserInfo user = FullyPopulated();
  user.mName = L"Ann";
  for (int s = 0; s < 20; ++s) {
    SBackSaveInfo& scene = user.mSceneSaveInfo[L"Crash_" + std::to_wstring(s)];
    for (int e = 0; e < 20; ++e) scene.mOwn.SetInt((L"e" + std::to_wstring(e)).c_str(), nullptr, generation);
  }
  user.mGhostCountMax = generation;
  return user;
}

}  // namespace

TEST(ProfileCrashSafety, KilledSavesLeaveTheOldOrTheNewFile) {
  CScratchFolder folder;
  const std::string file = folder.Path() + "/Users/Ann.dat";
  // Kill moments spread over a few saves, however fast this build saves.
  long spreadMicros = 0;
  {
    // The list lives in its own scope so that it is gone, with whatever its destructor saves,
    // before the first child starts.
    CUserList list(folder.WidePath());
    list.LoadAll();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(list.SaveUser(Generation(0)));
    spreadMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - start).count();
  }
  // A save of 2000 microseconds gives a spread of 12000, so kills land 200 to 12199 microseconds
  // after the fork; very fast saves still get 5000.
  spreadMicros = std::max(5000L, 6 * spreadMicros);
  std::mt19937 random(12345);
  int generation = 0;
  int sawNewer = 0;
  for (int kill = 0; kill < 200; ++kill) {
    // Each child continues after the last generation found on disk, so the numbers never go back.
    const int start = generation + 1;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CUserList* list = new CUserList(folder.WidePath());  // never destroyed: no SaveAll
      list->LoadAll();
      // The loop has no exit: the child ends only by the signal, which the parent confirms with
      // WIFSIGNALED.
      for (int g = start;; ++g) list->SaveUser(Generation(g));
    }
    ::usleep(static_cast<useconds_t>(200 + random() % spreadMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<uint8_t> bytes = ReadFile(file);
    SUserInfo read;
    ASSERT_TRUE(read.ReadFromFile(bytes.data(), bytes.size())) << "kill " << kill;
    ASSERT_GE(read.mGhostCountMax, generation);
    // Comparing all bytes catches a file that parses but mixes two generations.
    ASSERT_EQ(bytes, Bytes(Generation(read.mGhostCountMax))) << "kill " << kill;
    if (read.mGhostCountMax > generation) ++sawNewer;
    generation = read.mGhostCountMax;
  }
  // Without this the test could pass with every child killed before its first save was done.
  EXPECT_GT(sawNewer, 0);

  CUserList list(folder.WidePath());
  list.LoadAll();
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_FALSE(list.HasDamagedFiles());
  // Temporary files of interrupted saves may remain; rfind at position 0 tests for the prefix. The
  // checks above show they count neither as users nor as damage.
  for (const std::string& name : ListFiles(folder.Path() + "/Users"))
    EXPECT_TRUE(name == "Ann.dat" || name.rfind(".Ann.dat.tmp-", 0) == 0) << name;
}
