/*
 * Wraps POSIX and glibc calls behind functions that take and return wide strings. Paths coming in
 * pass through Narrow before the system call, and paths going out are decoded from UTF-8. Failures
 * come back as false or an empty string, and only ApplicationDataFolder can also give a reason.
 * The working folder, thread affinity and malloc setting belong to the process or thread, so
 * changing them affects code elsewhere.
 */
#include "Windows/System.h"

#include <errno.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Text/WideText.h"

extern char** environ;

namespace platform {
namespace {

// Turns each '\' into '/', so "saves\one" becomes "saves/one"; a file whose real name holds a
// backslash cannot be reached through it.
std::string Narrow(const std::wstring& s) {
  std::string out = text::WideToUtf8(s);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// Makes missing parents first: with only /home/u present, /home/u/.local/share recurses once to
// make .local, then makes share. On failure errno is left for the caller's message.
bool MakeFolderTree(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolderTree(path.substr(0, slash))) return false;
  // EEXIST covers another process making the folder between the stat and here.
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

std::wstring ApplicationDataFolder(std::string* error) {
  std::string folder;
  const char* xdg = getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored like an unset one, and HOME decides.
  if (xdg && *xdg == '/') {
    folder = xdg;
  } else {
    const char* home = getenv("HOME");
    if (!home || !*home) {
      if (error) *error = "neither HOME nor XDG_DATA_HOME is set";
      return {};
    }
    folder = std::string(home) + "/.local/share";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!MakeFolderTree(folder)) {
    if (error) *error = "cannot create the folder " + folder + ": " + std::strerror(errno);
    return {};
  }
  return text::Utf8ToWide(folder);
}

std::wstring ExecutablePath() {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  // readlink writes no terminator, so the string is built from the returned length.
  if (n <= 0) return {};
  return text::Utf8ToWide(std::string(buffer.data(), static_cast<size_t>(n)));
}

std::wstring CurrentFolder() {
  std::vector<char> buffer(PATH_MAX + 1);
  if (!getcwd(buffer.data(), buffer.size())) return {};
  return text::Utf8ToWide(buffer.data());
}

bool ChangeFolder(const std::wstring& folder) { return chdir(Narrow(folder).c_str()) == 0; }

bool CreateFolder(const std::wstring& folder) {
  const std::string path = Narrow(folder);
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool FileAccessible(const std::wstring& path) { return access(Narrow(path).c_str(), R_OK) == 0; }

bool PinThreadToFirstProcessor() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return false;
  // Only processor 0 counts: a process confined to processors 2 and 3 gets false and keeps its
  // affinity.
  if (!CPU_ISSET(0, &allowed)) return false;
  cpu_set_t first;
  CPU_ZERO(&first);
  CPU_SET(0, &first);
  return pthread_setaffinity_np(pthread_self(), sizeof(first), &first) == 0;
}

void ReturnLargeBlocksToSystem() {
  // Setting the threshold fixes it (and the trim threshold beside it).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

bool IsWebLink(const std::wstring& url) {
  const std::wstring folded = text::Fold(url);
  const bool scheme = folded.rfind(L"http://", 0) == 0 || folded.rfind(L"https://", 0) == 0;
  if (!scheme) return false;
  // The scan runs over the whole link, so a line break or tab anywhere refuses it.
  for (wchar_t c : url)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool OpenWebLink(const std::wstring& url) {
  if (!IsWebLink(url)) return false;
  const std::string link = text::WideToUtf8(url);
  char program[] = "xdg-open";
  // argv takes mutable char pointers, hence a terminated copy of the link.
  std::vector<char> argument(link.begin(), link.end());
  argument.push_back('\0');
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open returns at once after handing the link over; reap it so no zombie is left.
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
