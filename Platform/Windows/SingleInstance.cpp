#include "Windows/SingleInstance.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "Text/WideText.h"

namespace platform {
namespace {

// An abstract socket name (no file to clean up), unique per lock file.
std::string SocketNameFor(const std::string& lockPath) {
  return "brackenmoor-" + std::to_string(getuid()) + "-" +
         std::to_string(std::hash<std::string>{}(lockPath));
}

socklen_t MakeAddress(const std::string& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  const size_t n = std::min(name.size(), sizeof(address.sun_path) - 2);
  std::memcpy(address.sun_path + 1, name.data(), n);  // leading NUL: abstract namespace
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

}  // namespace

CSingleInstance::~CSingleInstance() { Release(); }

CSingleInstance::Result CSingleInstance::Acquire(const std::wstring& folder, const std::wstring& key) {
  Release();
  std::string dir = text::WideToUtf8(folder);
  mkdir(dir.c_str(), 0755);
  const std::string lockPath = dir + "/" + text::WideToUtf8(key) + ".lock";
  mSocketName = SocketNameFor(lockPath);
  mLockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (mLockFd < 0) return Result::Error;
  if (flock(mLockFd, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    close(mLockFd);
    mLockFd = -1;
    return taken ? Result::Second : Result::Error;
  }
  mListenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (mListenFd >= 0) {
    sockaddr_un address;
    const socklen_t length = MakeAddress(mSocketName, address);
    if (bind(mListenFd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(mListenFd, 4) != 0) {
      close(mListenFd);
      mListenFd = -1;  // still the only copy; a second start just cannot raise us
    }
  }
  return Result::First;
}

bool CSingleInstance::AskFirstToRaise() {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  const socklen_t length = MakeAddress(mSocketName, address);
  bool ok = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
    const char request[] = "raise\n";
    ok = send(fd, request, sizeof(request) - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof(request) - 1);
  }
  close(fd);
  return ok;
}

bool CSingleInstance::TakeRaiseRequest() {
  if (mListenFd < 0) return false;
  bool asked = false;
  for (;;) {
    const int client = accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    // An abstract socket has no permissions: only a process of this user is answered.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer) ||
        peer.uid != geteuid()) {
      close(client);
      continue;
    }
    // A connection of this user is a request; read what was sent without blocking for long.
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 50) > 0) {
      char buffer[16];
      const ssize_t n = recv(client, buffer, sizeof(buffer), MSG_DONTWAIT);
      asked = asked || (n >= 5 && std::memcmp(buffer, "raise", 5) == 0);
    }
    close(client);
  }
  return asked;
}

void CSingleInstance::Release() {
  if (mListenFd >= 0) close(mListenFd);
  if (mLockFd >= 0) close(mLockFd);  // closing drops the flock
  mListenFd = mLockFd = -1;
}

}  // namespace platform
