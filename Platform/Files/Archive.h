// PhysicsFS behind the platform: one search path per process of folders and zip packs, each
// mounted at a mount point of its own, with '/'-separated UTF-8 names beneath it. The engine's
// file system keeps its own roots, search order and case-blind look-ups over these calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::archive {

// The library, once per process. `Init` answers false (the reason in `error`) when it cannot
// start; `ownsLibrary` is false when someone else had started it already.
bool Init(std::string& error, bool& ownsLibrary);
void Deinit();
// Keeps only the zip archiver: the others PhysicsFS carries would only widen what a hostile
// file can reach.
void KeepOnlyZip();

// Mounts a folder or a pack at `mountPoint`; false with the reason in `error`.
bool Mount(const std::string& nativePath, const std::string& mountPoint, std::string& error);
void Unmount(const std::string& nativePath);

enum class EEntry { kNone, kFile, kFolder, kOther };
EEntry Stat(const std::string& path);
// The names in a folder, unsorted; false when it cannot be listed.
bool List(const std::string& folder, std::vector<std::string>& names);

// A file opened for reading; null with the reason in `error` when it cannot be.
struct SFile;
SFile* OpenRead(const std::string& path, std::string& error);
// -1 on an error (its reason in LastError).
int64_t Read(SFile* file, void* buffer, uint64_t n);
int64_t Length(SFile* file);
int64_t Tell(SFile* file);
bool Seek(SFile* file, uint64_t position);
bool AtEnd(SFile* file);
void Close(SFile* file);

// The reason the last call on this thread failed.
std::string LastError();

}  // namespace platform::archive
