#pragma once
// Whole-file reads and crash-safe writes for the files the game keeps (profiles,
// settings). Paths are UTF-8 file-system paths; nothing here changes the working folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes data to a temporary file in the folder of path (".<name>.tmp-<16 random hex
// digits>", a name no reader of "*.dat" or "*.ini" picks up; a taken name is tried again
// with new digits), flushes it to disk, renames it over path and flushes the folder. On
// any failure the temporary file is removed, the old file at path is left as it was,
// *error (when given) says what failed and the result is false. The first write into a
// folder removes the temporary files of this pattern that a killed run left there.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* error);

// Whether a file name is one of WriteFileAtomically's temporary names (or the
// ".<name>.tmp-<pid>-<n>" form of older builds).
bool IsAtomicTempName(std::string_view name);

// Reads a whole regular file. False when it cannot be opened or read, is not a
// regular file, or is larger than maxBytes (bytes is then empty).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes);

// Creates path and every missing parent; true when path is a folder afterwards.
bool MakeDirectories(const std::string& path);
bool IsDirectory(const std::string& path);
bool FileExists(const std::string& path);  // any kind of entry
// Size of a regular file in bytes; -1 when it is missing or not a regular file.
int64_t FileSize(const std::string& path);

// The regular files of a folder (names only, no "." or ".."), in the order the file
// system lists them. False when the folder cannot be read.
bool ListDirectory(const std::string& path, std::vector<std::string>& names);

bool RemoveFile(const std::string& path);
// Renames from to to, replacing to when it exists.
bool RenameFile(const std::string& from, const std::string& to);
// Renames from to to only when to does not exist yet (never replaces).
bool RenameFileNoReplace(const std::string& from, const std::string& to);

}  // namespace platform
