#pragma once
// Finds data files the way the game names them: '\' or '/' between components, and
// each component matched without regard to case against the folder on disk. Folder
// listings are cached per directory and re-read when a lookup misses.
#include <string>
#include <string_view>

namespace platform {

// gamePath is UTF-8, relative to the current folder (or absolute). On success onDisk
// holds the path with '/' separators and the names as they are on disk; false when a
// component cannot be found (onDisk is then empty). An exact match wins over one that
// differs in case; among several that differ only in case the first in byte order wins.
bool ResolveCaseInsensitive(std::string_view gamePath, std::string& onDisk);

// Forgets every cached folder listing (after files were created, renamed or removed).
void ClearPathCache();

}  // namespace platform
