#pragma once
// One running copy per user: a lock file held for the life of the process, and a local
// socket on which the running copy listens. A second start finds the lock taken, asks the
// first copy through the socket to raise its window, and ends.
#include <string>

namespace platform {

class CSingleInstance {
 public:
  CSingleInstance() = default;
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  enum class Result { First, Second, Error };
  // folder: where the lock file lives (created if missing); key: the application key.
  Result Acquire(const std::wstring& folder, const std::wstring& key);
  // In the second copy: asks the first to raise its window. True when it answered.
  bool AskFirstToRaise();
  // In the first copy: true when a second start of the same user asked for the window
  // since the last call; connections of other users are closed unanswered.
  bool TakeRaiseRequest();
  void Release();

 private:
  int mLockFd = -1;
  int mListenFd = -1;
  std::string mSocketName;
};

}  // namespace platform
