// The application object's main loop and window messages, driven frame by frame with a
// controlled clock, a recording game and injected window messages (SDL's dummy driver).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AppSetting.h"
#include "qvrcore/WindowSystem.h"
#include "qvrgame/GameCore.h"
#include "Game.h"
#include "GameApp.h"
#include "LoadProgress.h"
#include "Sdl/Window.h"
#include "Windows/Clock.h"

namespace {

struct SRecord {
  std::vector<float> mFrameTimes;
  int mPauses = 0;
  int mUnPauses = 0;
  int mCloseRequests = 0;
  int mRenders = 0;
  bool mReleased = false;
  bool mDeleted = false;
};

// A game whose frames run a script: the step of each frame may post messages, move the
// clock or end the game.
class CRecordingGame : public Game {
 public:
  explicit CRecordingGame(SRecord& record) : mRecord(record) {}
  ~CRecordingGame() override { mRecord.mDeleted = true; }
  bool Start() override { return true; }
  bool Update(float dt) override {
    mRecord.mFrameTimes.push_back(dt);
    return mStep ? mStep(static_cast<int>(mRecord.mFrameTimes.size())) : true;
  }
  bool Render() override {
    ++mRecord.mRenders;
    return true;
  }
  bool Release() override {
    mRecord.mReleased = true;
    return true;
  }
  void Pause() override { ++mRecord.mPauses; }
  void UnPause() override { ++mRecord.mUnPauses; }
  bool OnCloseRequest() override {
    ++mRecord.mCloseRequests;
    return mRefuseClose;
  }
  std::function<bool(int frame)> mStep;
  bool mRefuseClose = false;

 private:
  SRecord& mRecord;
};

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockForTesting([this] { return mNow; });
    platform::SetSleepForTesting([this](uint32_t ms) {
      mSleeps.push_back(ms);
      if (mOnSleep) mOnSleep(static_cast<int>(mSleeps.size()));
    });
    ResetAppGlobals();
    CreateGameCore();
    gApp = new CGameApp;
    gApp->SetWaitForFrame(false);
    delete gGame;
    mGame = new CRecordingGame(mRecord);
    gGame = mGame;
    ASSERT_GE(gWindowSystem->Init(L"test", L"test", 101, 640, 480, 0, WndProc, nullptr), 0);
    ASSERT_GE(gRenderSystem->Init(gWindowSystem, gVideoSettings), 0);
    gInputSystem->Init(gWindowSystem->GetHWND());
    gStartingUp = 1;
  }
  void TearDown() override {
    delete gApp;
    gApp = nullptr;
    platform::QuitVideo();
    platform::SetClockForTesting({});
    platform::SetSleepForTesting({});
  }
  HWND Window() const { return gWindowSystem->GetHWND(); }
  void Post(UINT message, WPARAM w = 0, LPARAM l = 0) { platform::PostMessageW(Window(), message, w, l); }

  double mNow = 100.0;
  std::vector<uint32_t> mSleeps;
  std::function<void(int)> mOnSleep;
  SRecord mRecord;
  CRecordingGame* mGame = nullptr;
};

TEST_F(MainLoopTest, FrameTimeIsClampedAndTheLoopEndsWhenUpdateAnswersFalse) {
  // Frame n sets the time the next frame sees: 0.016 s, then a 0.2 s stall, then 0.03 s.
  const double steps[] = {0.016, 0.2, 0.03};
  mGame->mRefuseClose = true;  // the close after the loop has ended must pass anyway
  mGame->mStep = [&](int frame) {
    if (frame <= 3) mNow += steps[frame - 1];
    return frame < 4;
  };
  gApp->mTimer.Zero();
  gApp->Run();
  ASSERT_EQ(mRecord.mFrameTimes.size(), 4u);
  EXPECT_FLOAT_EQ(mRecord.mFrameTimes[1], 0.016f);
  EXPECT_FLOAT_EQ(mRecord.mFrameTimes[2], 0.05f);
  EXPECT_NEAR(mRecord.mFrameTimes[3], 0.03f, 1e-5);
  EXPECT_EQ(mRecord.mRenders, 3);  // the last frame's false update draws nothing
  EXPECT_EQ(gStartingUp, 0);
  EXPECT_EQ(gMainLoopEnded, 1);
  // The one WM_CLOSE was not refused: the window is gone and the game released with it.
  EXPECT_EQ(mRecord.mCloseRequests, 0);
  EXPECT_TRUE(mRecord.mReleased);
  EXPECT_TRUE(mRecord.mDeleted);
  EXPECT_EQ(gGame, nullptr);
  EXPECT_FALSE(platform::IsWindowAlive(Window()));
}

TEST_F(MainLoopTest, InactiveLoopSleepsAndPausesOncePerChange) {
  mGame->mStep = [&](int frame) {
    if (frame == 2) {
      Post(WM_ACTIVATEAPP, 0);
      Post(WM_ACTIVATEAPP, 0);             // no change: no second Pause
      Post(WM_SIZE, SIZE_MINIMIZED);       // still inactive
    }
    return frame < 5;
  };
  mOnSleep = [&](int sleeps) {
    mNow += 0.01;
    if (sleeps == 3) {
      Post(WM_SIZE, SIZE_RESTORED);
      Post(WM_ACTIVATEAPP, 1);
    }
  };
  gApp->Run();
  EXPECT_EQ(mSleeps, (std::vector<uint32_t>{10, 10, 10}));
  EXPECT_EQ(mRecord.mPauses, 1);
  EXPECT_EQ(mRecord.mUnPauses, 1);
  EXPECT_EQ(gApp->PauseCount(), 1);
  EXPECT_EQ(gApp->UnPauseCount(), 1);
  ASSERT_EQ(mRecord.mFrameTimes.size(), 5u);
  // The timer is zeroed on every inactive pass: the first frame back sees only the last
  // 10 ms sleep, not the whole 30 ms away.
  EXPECT_NEAR(mRecord.mFrameTimes[2], 0.01f, 1e-5);
}

TEST_F(MainLoopTest, CloseDuringStartUpAbortsLoadingAndKeepsTheWindow) {
  platform::SendMessageW(Window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(platform::IsWindowAlive(Window()));
  EXPECT_TRUE(gLoadProgress->IsAborted());
  EXPECT_EQ(mRecord.mCloseRequests, 0);
}

TEST_F(MainLoopTest, CloseWhilePlayingGoesToTheGameWhichMayRefuseIt) {
  mGame->mRefuseClose = true;
  mGame->mStep = [&](int frame) {
    if (frame == 1) Post(WM_CLOSE);
    if (frame == 3) mGame->mRefuseClose = false;
    if (frame == 3) Post(WM_CLOSE);
    return frame < 50;
  };
  gApp->Run();
  // Refused once, then let through: the window closed and the loop ended with the quit.
  EXPECT_EQ(mRecord.mCloseRequests, 2);
  EXPECT_EQ(mRecord.mFrameTimes.size(), 3u);
  EXPECT_TRUE(mRecord.mDeleted);
  EXPECT_EQ(gMainLoopEnded, 0);
  EXPECT_FALSE(platform::IsWindowAlive(Window()));
}

TEST_F(MainLoopTest, AltEnterArrivesAsTheKeyMenuCommand) {
  int depthSeen = -1;
  mGame->mStep = [&](int frame) {
    if (frame == 1) Post(WM_SYSCOMMAND, SC_KEYMENU, VK_RETURN);
    if (frame == 2) depthSeen = gAltEnterDepth;
    return frame < 3;
  };
  gApp->Run();
  EXPECT_EQ(depthSeen, 0);  // back to 0 once the switch is over
}

TEST(FrameLimiterTest, PacesFramesAndStops) {
  FrameLimiter limiter;
  limiter.SetFps(60);
  EXPECT_EQ(limiter.mInterval, 16u);
  ASSERT_TRUE(limiter.IsPacing());
  for (int i = 0; i < 3; ++i) limiter.Wait();  // returns: the thread sets the event
  limiter.SetFps(0);
  EXPECT_EQ(limiter.mInterval, 0u);
  EXPECT_FALSE(limiter.IsPacing());
  limiter.Wait();  // stopped: no wait at all
}

}  // namespace
