#pragma once
// The engine's file system: data packs (zip archives) and folders under the game folder,
// searched by type. Names in data use '\' and may differ in case from the files on disk;
// both are accepted. Built on PhysicsFS; see docs/formats.md ("Packs and search order")
// for the pack format and the order in which packs, folders and search paths are tried.
//
// Several CFileSystem objects may exist at once, or one after another: each sees only
// what it mounted itself. The XML layer reads its files through the one initialised last,
// until that one is released (then through its default reader again).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvrfile {

// Type codes of the search paths, as the configuration assigns them.
enum FileType : unsigned long {
  kFileTexture = 2,
  kFileModel = 4,
  kFileSound = 8,
  kFileVideo = 16,
  kFileXml = 32,
  kFileAnimation = 64,
  kFileAnyType = 0x0FFFFFFF,
};

class CFile;

class CFileSystem {
 public:
  CFileSystem();
  ~CFileSystem();
  CFileSystem(const CFileSystem&) = delete;
  CFileSystem& operator=(const CFileSystem&) = delete;

  // Mounts the game folder (the current folder when empty). Negative on failure. A second
  // Init releases the first.
  long Init(const std::wstring& gameFolder = {});
  // Closes the files still open through this object, unmounts what it mounted and gives
  // the XML layer its default reader back. Safe to call twice.
  void Release();

  // A pack file relative to the game folder; 0 when mounted (or already inserted),
  // negative when it is missing or not a pack.
  long InsertPack(const wchar_t* packFile);
  // A search folder for the types in typeMask; language is 0 for the global paths and
  // non-zero for a language's own (searched first). Negative for a name that leaves the
  // game folder.
  long InsertPath(const wchar_t* path, unsigned long language, unsigned long typeMask);

  // 1 when the file exists: as given (relative to the game folder or a pack root), or
  // under a search path of a type in typeMask. A non-empty folder is put before the name;
  // the flags are accepted as the game passes them.
  int FileExist(const wchar_t* name, const wchar_t* folder, int flag, unsigned long typeMask,
                unsigned long flags2) const;

  // Reads a whole file found as FileExist finds it; false when missing, unreadable or
  // larger than maxBytes (the bound a reader is prepared to take).
  bool ReadWholeFile(std::wstring_view name, unsigned long typeMask, std::string& bytes,
                     uint64_t maxBytes = 256ull << 20) const;
  // Told of every file ReadWholeFile has read, by the name and types it was asked for
  // (benchmarks and tools record what a load reads); empty to stop. Set while no other
  // thread reads.
  using ReadObserver = std::function<void(std::wstring_view name, unsigned long typeMask)>;
  void SetReadObserver(ReadObserver observer);
  // The game-folder-relative path ('/' separators, case as on disk) a name resolves to;
  // for a file inside a pack, the pack's path followed by the path inside it.
  bool Resolve(std::wstring_view name, unsigned long typeMask, std::string& resolved) const;

  // Every file of the packs (in insertion order) and then of the game folder, each as its
  // path inside its root. At most maxFiles names; used by tools and the fuzz targets.
  void ListFiles(std::vector<std::wstring>& names, size_t maxFiles = 100000) const;

  struct Impl;

 private:
  friend class CFile;
  std::unique_ptr<Impl> mImpl;
};

// One open file of the file system. Closed by the file system's Release if still open.
class CFile {
 public:
  explicit CFile(const CFileSystem* fileSystem);
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens a file found as CFileSystem::FileExist finds it; negative on failure.
  long OpenFS(const wchar_t* name, int flag, const wchar_t* folder, int flag2,
              unsigned long typeMask);
  // Reads count items of size bytes; answers the number of whole items read.
  size_t Read(void* buffer, size_t size, size_t count);
  uint64_t GetSize() const;
  uint64_t Tell() const;
  // False past the end of the file or when no file is open.
  bool Seek(uint64_t position);
  void Close();
  bool IsOpen() const;

 private:
  friend class CFileSystem;
  const CFileSystem* mFileSystem;
  void* mHandle = nullptr;
};

}  // namespace qvrfile
