#pragma once
// Folders, the working folder, thread affinity and links: the Windows calls the shell
// makes, with the same meaning on Linux.
#include <string>

namespace platform {

// The user's application-data folder: $XDG_DATA_HOME, else ~/.local/share (created if
// missing). Empty when neither can be found or the folder cannot be made; *error (when
// given) then says which and why.
std::wstring ApplicationDataFolder(std::string* error = nullptr);
// The running executable's full path.
std::wstring ExecutablePath();
std::wstring CurrentFolder();
bool ChangeFolder(const std::wstring& folder);
// Creates one folder; true when it exists afterwards.
bool CreateFolder(const std::wstring& folder);
bool FileAccessible(const std::wstring& path);  // relative to the current folder; '\' allowed

// Pins the calling thread to the first processor the process may use. A failure (the
// first processor outside the process's set) is ignored: false, nothing changed.
bool PinThreadToFirstProcessor();

// Large blocks (decoded pictures, sounds, texture copies) go to and from the system on their
// own rather than from the heap: glibc's moving threshold otherwise puts them on the heap
// after the first is freed, where a scene's freed pictures stay resident as holes.
void ReturnLargeBlocksToSystem();

// Opens an http or https link in the user's browser through xdg-open, started with an
// argument vector (no shell). Any other scheme is refused.
bool OpenWebLink(const std::wstring& url);
bool IsWebLink(const std::wstring& url);

}  // namespace platform
