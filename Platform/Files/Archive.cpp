/*
 * Thin wrappers turn PhysicsFS's C results into strings, vectors and bools. Init comes first,
 * since the other calls work on the library's one shared state, and mounts decide what Stat, List
 * and OpenRead can find. An open file travels as an opaque SFile pointer, which is the PHYSFS_File
 * pointer recast, so it must end in Close and never in delete.
 */
#include "Files/Archive.h"

#include <physfs.h>

#include "Text/WideText.h"

namespace platform::archive {

namespace {
PHYSFS_File* Native(SFile* file) { return reinterpret_cast<PHYSFS_File*>(file); }
}  // namespace

std::string LastError() {
  // Fetching the code also clears it in PhysicsFS, so a second call straight after the first no
  // longer gives the reason.
  const char* message = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
  return message ? message : "unknown error";
}

bool Init(std::string& error, bool& ownsLibrary) {
  ownsLibrary = false;
  if (PHYSFS_isInit()) return true;
  if (!PHYSFS_init(nullptr)) {
    error = LastError();
    return false;
  }
  ownsLibrary = true;
  return true;
}

void Deinit() { PHYSFS_deinit(); }

void KeepOnlyZip() {
  // Names are copied out first because deregistering an archiver changes the very list being
  // walked.
  std::vector<std::string> others;
  for (const PHYSFS_ArchiveInfo** info = PHYSFS_supportedArchiveTypes(); info && *info; ++info) {
    if (text::FoldAscii((*info)->extension) != "zip") others.emplace_back((*info)->extension);
  }
  for (const std::string& extension : others) PHYSFS_deregisterArchiver(extension.c_str());
}

bool Mount(const std::string& nativePath, const std::string& mountPoint, std::string& error) {
  // The final 1 appends to the search path, so on a duplicate name the earlier mount wins.
  if (PHYSFS_mount(nativePath.c_str(), mountPoint.c_str(), 1)) return true;
  error = LastError();
  return false;
}

void Unmount(const std::string& nativePath) { PHYSFS_unmount(nativePath.c_str()); }

EEntry Stat(const std::string& path) {
  PHYSFS_Stat stat;
  // A failed query of any sort ends as kNone, not just a missing name.
  if (!PHYSFS_stat(path.c_str(), &stat)) return EEntry::kNone;
  switch (stat.filetype) {
    case PHYSFS_FILETYPE_REGULAR:
      return EEntry::kFile;
    case PHYSFS_FILETYPE_DIRECTORY:
      return EEntry::kFolder;
    default:
      return EEntry::kOther;
  }
}

bool List(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  char** list = PHYSFS_enumerateFiles(folder.c_str());
  if (!list) return false;
  for (char** entry = list; *entry; ++entry) names.emplace_back(*entry);
  PHYSFS_freeList(list);
  return true;
}

SFile* OpenRead(const std::string& path, std::string& error) {
  PHYSFS_File* file = PHYSFS_openRead(path.c_str());
  if (!file) error = LastError();
  return reinterpret_cast<SFile*>(file);
}

int64_t Read(SFile* file, void* buffer, uint64_t n) {
  return PHYSFS_readBytes(Native(file), buffer, static_cast<PHYSFS_uint64>(n));
}
int64_t Length(SFile* file) { return PHYSFS_fileLength(Native(file)); }
int64_t Tell(SFile* file) { return PHYSFS_tell(Native(file)); }
bool Seek(SFile* file, uint64_t position) { return PHYSFS_seek(Native(file), position) != 0; }
bool AtEnd(SFile* file) { return PHYSFS_eof(Native(file)) != 0; }
void Close(SFile* file) { PHYSFS_close(Native(file)); }

}  // namespace platform::archive
