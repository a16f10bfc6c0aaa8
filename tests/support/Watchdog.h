#pragma once
// Ends the test program with a message naming what it was doing when a step does not
// finish in time: a hang then fails the test run instead of stopping it for ever. The
// deadline is wall-clock time on purpose; it is far above what any step takes.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class CWatchdog {
 public:
  explicit CWatchdog(std::chrono::seconds limit = std::chrono::seconds(60))
      : mLimit(limit), mThread([this] { Run(); }) {}
  ~CWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mStop = true;
    }
    mWake.notify_all();
    mThread.join();
  }
  CWatchdog(const CWatchdog&) = delete;
  CWatchdog& operator=(const CWatchdog&) = delete;

  // Starts the clock for one step; detail, when given, is asked at the timeout for what
  // the step had reached (it runs on the watchdog's thread).
  void Arm(const std::string& what, std::function<std::string()> detail = {}) {
    std::lock_guard<std::mutex> lock(mMutex);
    mWhat = what;
    mDetail = std::move(detail);
    mDeadline = std::chrono::steady_clock::now() + mLimit;
    mArmed = true;
    mWake.notify_all();
  }
  void Disarm() {
    std::lock_guard<std::mutex> lock(mMutex);
    mArmed = false;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mStop) {
      if (!mArmed) {
        mWake.wait(lock);
        continue;
      }
      const auto deadline = mDeadline;
      if (mWake.wait_until(lock, deadline) == std::cv_status::timeout && mArmed && !mStop &&
          mDeadline == deadline) {
        const std::string detail = mDetail ? "; " + mDetail() : std::string();
        std::fprintf(stderr, "watchdog: no answer within %lld s: %s%s\n", static_cast<long long>(mLimit.count()),
                     mWhat.c_str(), detail.c_str());
        std::fflush(stderr);
        std::_Exit(3);
      }
    }
  }

  std::chrono::seconds mLimit;
  std::mutex mMutex;
  std::condition_variable mWake;
  std::string mWhat;
  std::function<std::string()> mDetail;
  std::chrono::steady_clock::time_point mDeadline{};
  bool mArmed = false;
  bool mStop = false;
  std::thread mThread;  // last: starts when the rest is ready
};

}  // namespace testsupport
