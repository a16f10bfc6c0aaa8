/*
 * Paces a loop with a thread that sleeps an interval and sets an event, which a waiter consumes.
 * The event is one flag, so ticks that arrive while nobody waits merge into one. The interval
 * doubles as the stop signal: storing 0 ends the thread once its current sleep is over.
 */
#include "Windows/FramePacer.h"

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <system_error>

namespace platform {

void CAutoResetEvent::Set() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mSignalled = true;
  }
  mCondition.notify_one();
}

void CAutoResetEvent::Wait() {
  std::unique_lock<std::mutex> lock(mMutex);
  mCondition.wait(lock, [this] { return mSignalled; });
  mSignalled = false;
}

bool CAutoResetEvent::WaitFor(uint32_t ms) {
  std::unique_lock<std::mutex> lock(mMutex);
  if (!mCondition.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mSignalled; }))
    return false;
  mSignalled = false;
  return true;
}

bool CFramePacerThread::Start(uint32_t intervalMs, CAutoResetEvent* event) {
  if (mThread.joinable()) {
    // With a thread already there, only the interval changes, from the next sleep on; the event
    // passed here is ignored.
    mInterval.store(intervalMs);
    return true;
  }
  mInterval.store(intervalMs);
  try {
    mThread = std::thread([this, event] {
      for (;;) {
        const uint32_t interval = mInterval.load();
        if (interval == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(interval));
        // Read again after the sleep, so a stop requested meanwhile does not set the event once
        // more.
        if (mInterval.load() == 0) break;
        event->Set();
      }
    });
  } catch (const std::system_error&) {
    mInterval.store(0);
    return false;
  }
  // Time-critical priority where the system allows it (needs privileges; ignored otherwise).
  sched_param param{};
  param.sched_priority = sched_get_priority_max(SCHED_FIFO);
  pthread_setschedparam(mThread.native_handle(), SCHED_FIFO, &param);
  return true;
}

void CFramePacerThread::Stop() {
  mInterval.store(0);
  if (mThread.joinable()) mThread.join();
}

}  // namespace platform
