// Files opened beneath a folder by their exact name, in one system call, under the rules
// the engine's file system keeps for the game folder: no symbolic link on the way, nothing
// outside the folder, regular files only. Where the system cannot do this (another
// platform, an old kernel, a sandbox) the answers say so and the caller looks elsewhere.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A folder held open for look-ups beneath it; -1 when it cannot be (or on this platform).
int OpenFolderHandle(const std::string& path);
void CloseHandle(int handle);

enum class EOpenBeneath {
  kOpened,       // `file` and `size` are set; close `file` with CloseHandle
  kAbsent,       // nothing readable by that exact name
  kUnknown,      // this one call failed otherwise; ask again another way
  kUnsupported,  // the call cannot be used here at all: stop asking
};

// Opens `inner` ('/'-separated, relative) beneath `folder` for reading. Non-blocking, so a
// FIFO of that name cannot hang the open; it is then refused as not a regular file.
EOpenBeneath OpenFileBeneath(int folder, const std::string& inner, int& file, uint64_t& size);

// Reads up to `n` bytes, fewer only at the end of the file; -1 on an error, kept in `error`.
int64_t ReadHandle(int file, void* buffer, uint64_t n, int& error);
std::wstring HandleErrorText(int error);

}  // namespace platform
