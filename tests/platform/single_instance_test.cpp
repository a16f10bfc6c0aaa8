// The single-instance lock and its socket: a second start of the same user is heard; a
// process of another user reaching the abstract socket is not.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Windows/SingleInstance.h"

namespace {

namespace fs = std::filesystem;

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFolder = fs::temp_directory_path() / ("brackenmoor-instance-" + std::to_string(getpid()));
    fs::remove_all(mFolder);
  }
  void TearDown() override { fs::remove_all(mFolder); }
  fs::path mFolder;
};

TEST_F(SingleInstanceTest, OnlyASecondStartOfTheSameUserIsHeard) {
  platform::CSingleInstance first, second;
  ASSERT_EQ(first.Acquire(mFolder.wstring(), L"Test"), platform::CSingleInstance::Result::First);
  ASSERT_EQ(second.Acquire(mFolder.wstring(), L"Test"), platform::CSingleInstance::Result::Second);
  EXPECT_FALSE(first.TakeRaiseRequest());
  EXPECT_TRUE(second.AskFirstToRaise());
  EXPECT_TRUE(first.TakeRaiseRequest());
  EXPECT_FALSE(first.TakeRaiseRequest()) << "one request, one answer";

  if (geteuid() != 0) GTEST_SKIP() << "another user's process needs root to be made";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another user, on the same abstract socket name.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(second.AskFirstToRaise() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user's process reached the socket";
  EXPECT_FALSE(first.TakeRaiseRequest()) << "another user's request is refused";
}

}  // namespace
