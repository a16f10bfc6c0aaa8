/*
 * Answers display queries from fields that a test sets, and writes display, window and device
 * changes as text to one shared log, so their order across the three can be checked. Window and
 * device calls are numbered, which lets a test make a chosen one fail. SHostScope puts the host in
 * place and takes it out again.
 */
#pragma once
// A display host whose desktop, modes, window and device are scripted, recording every
// call that changes something.
#include <string>
#include <vector>

#include "AppSetting.h"

struct CFakeDisplayHost : IDisplayHost {
  int mDesktopWidth = 1920, mDesktopHeight = 1080;
  bool mHasWorkArea = true;
  SWorkArea mWorkArea{0, 0, 1920, 1040};
  float mDpiX = 1.0f, mDpiY = 1.0f;
  std::vector<SMode> mModes;
  int mCurrentWidth = 1920, mCurrentHeight = 1080;
  // Failures: the n-th call (1-based) of each fails; 0 never, -1 always.
  int mFailWindowAt = 0, mFailDeviceAt = 0;
  // Failed calls count too, so a retry has the next number.
  int mWindowCalls = 0, mDeviceCalls = 0;
  std::vector<long> mCooperativeLevels;  // answered in turn; then 0
  std::vector<std::string> mLog;
  // Holds accepted modes only; a refused one shows up just in mLog, marked FAIL.
  std::vector<qvrcore::SDevInitParams> mDeviceModes;
  int mSleeps = 0, mPumps = 0;

  void MeasureDesktop(int& w, int& h) override { w = mDesktopWidth, h = mDesktopHeight; }
  bool WorkArea(SWorkArea& area) override {
    // The area is filled in even when the answer is false.
    area = mWorkArea;
    return mHasWorkArea;
  }
  void DpiScale(float& x, float& y) override { x = mDpiX, y = mDpiY; }
  std::vector<SMode> ListModes() override { return mModes; }
  void CurrentDisplaySize(int& w, int& h) override { w = mCurrentWidth, h = mCurrentHeight; }
  bool SetDisplaySize(int w, int h) override {
    mLog.push_back("display " + std::to_string(w) + "x" + std::to_string(h));
    mCurrentWidth = w, mCurrentHeight = h;
    return true;
  }
  // With at = 2, call 1 succeeds, call 2 fails and call 3 succeeds again.
  static bool Fails(int at, int call) { return at == -1 || (at > 0 && call == at); }
  bool ReInitWindow(int w, int h, int fullScreen, int fromLoop) override {
    ++mWindowCalls;
    const bool ok = !Fails(mFailWindowAt, mWindowCalls);
    mLog.push_back("window " + std::to_string(w) + "x" + std::to_string(h) + (fullScreen ? " full" : " windowed") +
                   " " + std::to_string(fromLoop) + (ok ? "" : " FAIL"));
    return ok;
  }
  bool ReInitDevice(const qvrcore::SDevInitParams& p) override {
    ++mDeviceCalls;
    const bool ok = !Fails(mFailDeviceAt, mDeviceCalls);
    mLog.push_back("device " + std::to_string(p.Width) + "x" + std::to_string(p.Height) +
                   (p.FullScreen ? " full" : " windowed") + (ok ? "" : " FAIL"));
    if (ok) mDeviceModes.push_back(p);
    return ok;
  }
  void SetInterfaceSize(float, float) override {}
  void CalculateInterfaceKoef() override {}
  void UpdateSizeDesktop(int rotated) override { mLog.push_back("update desktop " + std::to_string(rotated)); }
  long TestCooperativeLevel() override {
    if (mCooperativeLevels.empty()) return 0;
    const long level = mCooperativeLevels.front();
    // Each answer is used up: a list of 5 and 7 gives 5, 7, then 0 from there on.
    mCooperativeLevels.erase(mCooperativeLevels.begin());
    return level;
  }
  void ProcessMessages() override { ++mPumps; }
  // Returns at once, so code that waits between tries costs the test no real time.
  void SleepMs(unsigned) override { ++mSleeps; }
};

// Installs the host for the test's lifetime and measures its desktop.
struct SHostScope {
  // The host is installed first so that the measuring below can reach it. Declare the host before
  // the scope: the scope is then destroyed first and clears the pointer while the host still
  // exists.
  explicit SHostScope(CFakeDisplayHost& host) {
    SetDisplayHostForTesting(&host);
    UpdateDesktopSize(0);
    UpdateDesktopAspect();
  }
  ~SHostScope() { SetDisplayHostForTesting(nullptr); }
};
