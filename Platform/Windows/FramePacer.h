#pragma once
// An auto-reset event and the frame pacer's thread: the thread sleeps the interval in
// whole milliseconds and sets the event; the main loop waits on it before each frame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform {

class CAutoResetEvent {
 public:
  void Set();
  // Waits until set, then resets it. With a timeout, false when it ran out.
  void Wait();
  bool WaitFor(uint32_t ms);

 private:
  std::mutex mMutex;
  std::condition_variable mCondition;
  bool mSignalled = false;
};

class CFramePacerThread {
 public:
  ~CFramePacerThread() { Stop(); }
  // Starts the thread with the interval; false when it cannot start.
  bool Start(uint32_t intervalMs, CAutoResetEvent* event);
  void SetInterval(uint32_t intervalMs) { mInterval.store(intervalMs); }
  // Interval to 0, then waits for the thread to end.
  void Stop();
  bool Running() const { return mThread.joinable(); }

 private:
  std::atomic<uint32_t> mInterval{0};
  std::thread mThread;
};

}  // namespace platform
