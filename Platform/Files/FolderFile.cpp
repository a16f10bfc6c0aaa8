/*
 * On Linux, files are opened relative to a folder descriptor through openat2, and the kernel
 * enforces the path rules during the lookup itself. OpenFolderHandle supplies the folder,
 * OpenFileBeneath sorts failures by errno, and ReadHandle drains the descriptor it hands out.
 * Elsewhere the stubs report no support.
 */
#include "Files/FolderFile.h"

#include <cerrno>
#include <cstring>

#include "Text/WideText.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef __linux__

int OpenFolderHandle(const std::string& path) { return ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }

void CloseHandle(int handle) {
  if (handle >= 0) ::close(handle);
}

EOpenBeneath OpenFileBeneath(int folder, const std::string& inner, int& file, uint64_t& size) {
  if (folder < 0) return EOpenBeneath::kUnsupported;
  // Zeroed because openat2 rejects a stray mode when no file is being created.
  open_how how{};
  how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
  const long opened = ::syscall(SYS_openat2, folder, inner.c_str(), &how, sizeof how);
  if (opened < 0) {
    // ELOOP is how RESOLVE_NO_SYMLINKS reports a link on the way, so a linked file counts as
    // absent.
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return EOpenBeneath::kAbsent;
    if (errno == ENOSYS || errno == EPERM || errno == E2BIG) return EOpenBeneath::kUnsupported;
    return EOpenBeneath::kUnknown;
  }
  const int fd = static_cast<int>(opened);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return EOpenBeneath::kUnknown;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return EOpenBeneath::kAbsent;
  }
  // Outputs are written only on success; the earlier returns leave the caller's values untouched.
  file = fd;
  size = static_cast<uint64_t>(st.st_size);
  return EOpenBeneath::kOpened;
}

int64_t ReadHandle(int file, void* buffer, uint64_t n, int& error) {
  uint64_t got = 0;
  // One read may return less than asked: with n = 10, reads of 6 and 4 give 10, while 6 and then 0
  // give 6.
  while (got < n) {
    const ssize_t r = ::read(file, static_cast<char*>(buffer) + got, static_cast<size_t>(n - got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      error = errno;
      return -1;
    }
    if (r == 0) break;
    got += static_cast<uint64_t>(r);
  }
  return static_cast<int64_t>(got);
}

#else

int OpenFolderHandle(const std::string&) { return -1; }
void CloseHandle(int) {}
EOpenBeneath OpenFileBeneath(int, const std::string&, int&, uint64_t&) { return EOpenBeneath::kUnsupported; }
int64_t ReadHandle(int, void*, uint64_t, int& error) {
  error = EBADF;
  return -1;
}

#endif

std::wstring HandleErrorText(int error) { return text::Utf8ToWide(std::strerror(error)); }

}  // namespace platform
