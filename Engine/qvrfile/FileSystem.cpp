// The file system over PhysicsFS, which the platform's Files/Archive.h wraps. PhysicsFS
// keeps one search path per process; every root (the game folder, each pack) is mounted
// at a mount point of its own ("/qvr<N>"), and this code walks the roots in its own order
// instead of PhysicsFS's. Mounts are shared and counted, so several CFileSystem objects
// may mount the same folder or pack.
// A whole file of the game folder found by its name as written is read without
// PhysicsFS: one open under the same rules (no symbolic link, nothing outside the folder)
// instead of PhysicsFS's stat and access of every folder on the way, twice.
#include "qvrfile/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "qvrlog/Log.h"
#include "Files/Archive.h"
#include "Files/FolderFile.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrfile {

namespace {

// --- The library and its mounts, shared by every CFileSystem. ---

struct SMount {
  std::string mountPoint;
  int refs = 0;
};

std::mutex gLibraryMutex;
int gLibraryUsers = 0;
bool gLibraryOurs = false;  // false when someone else initialised PhysicsFS
unsigned gNextMount = 0;
std::map<std::string, SMount> gMounts;  // by native path
const CFileSystem* gXmlOwner = nullptr;

namespace archive = platform::archive;

std::wstring PhysfsError() { return text::Utf8ToWide(archive::LastError()); }

bool AcquireLibrary() {
  std::lock_guard<std::mutex> lock(gLibraryMutex);
  if (gLibraryUsers == 0) {
    std::string error;
    bool ours = false;
    if (!archive::Init(error, ours)) {
      LOG_ERROR(L"Init file system: %s.", text::Utf8ToWide(error).c_str());
      return false;
    }
    if (ours) {
      gLibraryOurs = true;
      // A pack is a zip archive.
      archive::KeepOnlyZip();
    }
  }
  ++gLibraryUsers;
  return true;
}

void ReleaseLibrary() {
  std::lock_guard<std::mutex> lock(gLibraryMutex);
  if (gLibraryUsers == 0 || --gLibraryUsers > 0) return;
  if (gLibraryOurs) {
    archive::Deinit();
    gLibraryOurs = false;
    gMounts.clear();
  }
}

// Mounts a folder or an archive once for the whole process; answers its mount point,
// empty on failure (the reason in `error`).
std::string Mount(const std::string& nativePath, std::wstring& error) {
  std::lock_guard<std::mutex> lock(gLibraryMutex);
  auto found = gMounts.find(nativePath);
  if (found != gMounts.end()) {
    ++found->second.refs;
    return found->second.mountPoint;
  }
  std::string mountPoint = "/qvr" + std::to_string(++gNextMount);
  std::string reason;
  if (!archive::Mount(nativePath, mountPoint, reason)) {
    error = text::Utf8ToWide(reason);
    return {};
  }
  gMounts[nativePath] = SMount{mountPoint, 1};
  return mountPoint;
}

void Unmount(const std::string& nativePath) {
  std::lock_guard<std::mutex> lock(gLibraryMutex);
  auto found = gMounts.find(nativePath);
  if (found == gMounts.end() || --found->second.refs > 0) return;
  archive::Unmount(nativePath);
  gMounts.erase(found);
}

// --- Names. ---

// Splits a data name into UTF-8 components: '\' reads as '/', empty and "." components
// vanish (so a leading "./" or "\" does too). False for ".." (a data name never leaves
// the game folder) and for an embedded NUL, which PhysicsFS would cut the name at.
bool SplitName(std::wstring_view name, std::vector<std::string>& components) {
  components.clear();
  std::wstring part;
  auto flush = [&]() -> bool {
    if (part.empty() || part == L".") {
      part.clear();
      return true;
    }
    if (part == L"..") return false;
    components.push_back(text::WideToUtf8(part));
    part.clear();
    return true;
  };
  for (wchar_t c : name) {
    if (c == L'\0') return false;
    if (c == L'\\' || c == L'/') {
      if (!flush()) return false;
    } else {
      part.push_back(c);
    }
  }
  return flush();
}

std::string Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "/" + b;
}

std::wstring Printable(std::wstring_view name) {
  std::wstring out(name);
  std::replace(out.begin(), out.end(), L'\0', L'?');
  return out;
}

}  // namespace

// --- The object. ---

struct CFileSystem::Impl {
  ReadObserver readObserver;
  struct SRoot {
    std::string nativePath;  // key of the shared mount
    std::string mountPoint;
    std::string gamePath;  // a pack's path inside the game folder, as on disk
  };
  struct SSearchPath {
    std::vector<std::string> components;
    unsigned long typeMask = 0;
  };
  struct SFound {
    const SRoot* root = nullptr;
    std::string inner;  // path inside the root, as on disk
    // When asked to open: the file opened directly in the game folder (-1: not opened,
    // PhysicsFS opens inner) and its size when opened.
    int fd = -1;
    uint64_t size = 0;
  };

  bool initialised = false;
  SRoot game;
  // The game folder, for opening its files without PhysicsFS's per-folder probes; -1
  // when not available (the files are then read through PhysicsFS).
  mutable int gameDir = -1;
  std::vector<SRoot> packs;  // in insertion order
  std::vector<SSearchPath> languagePaths;
  std::vector<SSearchPath> globalPaths;

  mutable std::mutex mutex;
  mutable std::unordered_map<std::string, std::vector<std::string>> listings;  // by PhysicsFS dir
  mutable std::set<CFile*> files;

  // Roots in search order: packs first, then the loose game folder.
  std::vector<const SRoot*> Roots() const {
    std::vector<const SRoot*> roots;
    for (const SRoot& pack : packs) roots.push_back(&pack);
    if (initialised) roots.push_back(&game);
    return roots;
  }

  const std::vector<std::string>& Listing(const std::string& dir) const {
    auto found = listings.find(dir);
    if (found != listings.end()) return found->second;
    std::vector<std::string> entries;
    archive::List(dir, entries);
    std::sort(entries.begin(), entries.end());
    return listings.emplace(dir, std::move(entries)).first->second;
  }

  static bool IsType(const std::string& path, archive::EEntry type) {
    return archive::Stat(path) == type;
  }

  // Walks the components from the root: each one as written first, else the first entry
  // of the directory (sorted) equal to it without regard to case and of the right kind.
  // With `found`, a file of the game folder found by its name as written is opened
  // there at once (found->fd).
  bool FindInRoot(const SRoot& root, const std::vector<std::string>& components,
                  std::string& inner, SFound* found = nullptr) const {
    if (components.empty()) return false;
    // The name as written is the usual case, and one look-up of the whole path settles
    // it: every folder on the way then exists as written.
    std::string current = components[0];
    for (size_t i = 1; i < components.size(); ++i) current.append("/").append(components[i]);
    bool knownAbsent = false;
    if (found && &root == &game && gameDir >= 0) {
      switch (platform::OpenFileBeneath(gameDir, current, found->fd, found->size)) {
        case platform::EOpenBeneath::kOpened:
          inner = std::move(current);
          return true;
        case platform::EOpenBeneath::kAbsent:
          knownAbsent = true;
          break;
        case platform::EOpenBeneath::kUnknown:
          break;
        case platform::EOpenBeneath::kUnsupported:
          // An old kernel, a sandbox: PhysicsFS reads from now on.
          platform::CloseHandle(gameDir);
          gameDir = -1;
          break;
      }
    }
    if (!knownAbsent && IsType(Join(root.mountPoint, current), archive::EEntry::kFile)) {
      inner = std::move(current);
      return true;
    }
    current.clear();
    for (size_t i = 0; i < components.size(); ++i) {
      const archive::EEntry want =
          i + 1 == components.size() ? archive::EEntry::kFile : archive::EEntry::kFolder;
      const std::string exact = Join(current, components[i]);
      if (IsType(Join(root.mountPoint, exact), want)) {
        current = exact;
        continue;
      }
      bool matched = false;
      for (const std::string& entry : Listing(Join(root.mountPoint, current))) {
        if (entry == components[i] || !text::EqualsNoCase(entry, components[i])) continue;
        const std::string candidate = Join(current, entry);
        if (IsType(Join(root.mountPoint, candidate), want)) {
          current = candidate;
          matched = true;
          break;
        }
      }
      if (!matched) return false;
    }
    inner = current;
    return true;
  }

  // The name as given, then under each language path and each global path of a type in
  // typeMask (insertion order); for each of these, every root in search order.
  // With `open`, a file found in the game folder by its name as written comes opened
  // (found.fd).
  bool Find(std::wstring_view name, unsigned long typeMask, SFound& found, bool open = false) const {
    std::vector<std::string> components;
    if (!SplitName(name, components)) {
      LOG_ERROR(L"File name %s leaves the game folder.", Printable(name).c_str());
      return false;
    }
    if (components.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex);
    const std::vector<const SRoot*> roots = Roots();
    auto tryIn = [&](const std::vector<std::string>& prefix) {
      std::vector<std::string> full = prefix;
      full.insert(full.end(), components.begin(), components.end());
      for (const SRoot* root : roots) {
        if (FindInRoot(*root, full, found.inner, open ? &found : nullptr)) {
          found.root = root;
          return true;
        }
      }
      return false;
    };
    if (tryIn({})) return true;
    for (const auto* paths : {&languagePaths, &globalPaths}) {
      for (const SSearchPath& path : *paths) {
        if ((path.typeMask & typeMask) != 0 && tryIn(path.components)) return true;
      }
    }
    return false;
  }

  std::string PhysfsPath(const SFound& found) const {
    return Join(found.root->mountPoint, found.inner);
  }
};

CFileSystem::CFileSystem() : mImpl(std::make_unique<Impl>()) {}

CFileSystem::~CFileSystem() {
  Release();
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  for (CFile* file : mImpl->files) file->mFileSystem = nullptr;
}

long CFileSystem::Init(const std::wstring& gameFolder) {
  Release();
  if (!AcquireLibrary()) return -1;
  std::error_code error;
  std::filesystem::path folder = gameFolder.empty()
                                     ? std::filesystem::current_path(error)
                                     : std::filesystem::path(text::WideToUtf8(gameFolder));
  if (!error) folder = std::filesystem::absolute(folder, error).lexically_normal();
  if (error || !std::filesystem::is_directory(folder, error)) {
    LOG_ERROR(L"Init file system: no game folder %s.", text::Utf8ToWide(folder.string()).c_str());
    ReleaseLibrary();
    return -1;
  }
  std::string native = folder.string();
  if (native.size() > 1 && native.back() == '/') native.pop_back();
  std::wstring reason;
  std::string mountPoint = Mount(native, reason);
  if (mountPoint.empty()) {
    LOG_ERROR(L"Init file system: mount %s: %s.", text::Utf8ToWide(native).c_str(),
              reason.c_str());
    ReleaseLibrary();
    return -1;
  }
  mImpl->game = Impl::SRoot{native, mountPoint, {}};
  mImpl->gameDir = platform::OpenFolderHandle(native);
  mImpl->initialised = true;
  {
    std::lock_guard<std::mutex> lock(gLibraryMutex);
    gXmlOwner = this;
  }
  SetXmlFileReader([this](std::wstring_view path, std::string& bytes) {
    if (ReadWholeFile(path, kFileXml, bytes, kMaxXmlFileBytes)) return true;
    // The read logged its reason; the XML layer is told whether the file is there at all.
    if (FileExist(std::wstring(path).c_str(), nullptr, 0, kFileXml, 0)) SetXmlReadFailure(false, "cannot be read");
    return false;
  });
  return 0;
}

void CFileSystem::Release() {
  if (!mImpl->initialised) return;
  bool ownsXml = false;
  {
    std::lock_guard<std::mutex> lock(gLibraryMutex);
    if (gXmlOwner == this) {
      gXmlOwner = nullptr;
      ownsXml = true;
    }
  }
  if (ownsXml) SetXmlFileReader({});
  std::set<CFile*> files;
  {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    files = mImpl->files;
  }
  for (CFile* file : files) file->Close();
  for (const Impl::SRoot& pack : mImpl->packs) Unmount(pack.nativePath);
  Unmount(mImpl->game.nativePath);
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  mImpl->packs.clear();
  mImpl->languagePaths.clear();
  mImpl->globalPaths.clear();
  mImpl->listings.clear();
  mImpl->game = {};
  platform::CloseHandle(mImpl->gameDir);
  mImpl->gameDir = -1;
  mImpl->initialised = false;
  ReleaseLibrary();
}

long CFileSystem::InsertPack(const wchar_t* packFile) {
  const std::wstring name = Printable(packFile ? packFile : L"");
  if (!mImpl->initialised) {
    LOG_ERROR(L"Insert pack %s: the file system is not initialised.", name.c_str());
    return -1;
  }
  std::vector<std::string> components;
  std::string inner;
  bool found = false;
  if (packFile && SplitName(packFile, components)) {
    std::lock_guard<std::mutex> lock(mImpl->mutex);
    found = mImpl->FindInRoot(mImpl->game, components, inner);
  }
  if (!found) {
    LOG_ERROR(L"Insert pack %s: no such file in the game folder.", name.c_str());
    return -1;
  }
  const std::string native = mImpl->game.nativePath + "/" + inner;
  for (const Impl::SRoot& pack : mImpl->packs) {
    if (pack.nativePath == native) return 0;
  }
  std::wstring reason;
  std::string mountPoint = Mount(native, reason);
  if (mountPoint.empty()) {
    LOG_ERROR(L"Insert pack %s: not a pack (%s).", name.c_str(), reason.c_str());
    return -1;
  }
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  mImpl->packs.push_back(Impl::SRoot{native, mountPoint, inner});
  return 0;
}

long CFileSystem::InsertPath(const wchar_t* path, unsigned long language,
                             unsigned long typeMask) {
  Impl::SSearchPath searchPath;
  searchPath.typeMask = typeMask;
  if (!path || !SplitName(path, searchPath.components)) {
    LOG_ERROR(L"Insert path %s: it leaves the game folder.", Printable(path ? path : L"").c_str());
    return -1;
  }
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  (language != 0 ? mImpl->languagePaths : mImpl->globalPaths).push_back(std::move(searchPath));
  return 0;
}

int CFileSystem::FileExist(const wchar_t* name, const wchar_t* folder, int flag,
                           unsigned long typeMask, unsigned long flags2) const {
  if (!name || !mImpl->initialised) return 0;
  std::wstring full = name;
  if (folder && *folder) full = std::wstring(folder) + L"/" + full;
  Impl::SFound found;
  return mImpl->Find(full, typeMask, found) ? 1 : 0;
}

bool CFileSystem::Resolve(std::wstring_view name, unsigned long typeMask,
                          std::string& resolved) const {
  Impl::SFound found;
  if (!mImpl->initialised || !mImpl->Find(name, typeMask, found)) return false;
  resolved = Join(found.root->gamePath, found.inner);
  return true;
}

namespace {

// Reads a whole opened file into bytes: the length it states in one piece, then in chunks
// until its end, stopping one byte past the bound (the length an archive states is not
// trusted for more than that). Source: Length() (negative: unknown), Read(buffer, n)
// (fewer than n only at the end; negative on an error), AtEnd(), Error().
template <typename Source>
bool ReadOpened(Source& file, std::wstring_view name, std::string& bytes, uint64_t maxBytes) {
  const int64_t length = file.Length();
  if (length >= 0 && static_cast<uint64_t>(length) > maxBytes) {
    LOG_ERROR(L"Read file %s: %lld bytes, more than %llu.", Printable(name).c_str(),
              static_cast<long long>(length), static_cast<unsigned long long>(maxBytes));
    return false;
  }
  if (length > 0) {
    bytes.resize(static_cast<size_t>(length));
    const int64_t got = file.Read(bytes.data(), static_cast<uint64_t>(length));
    if (got < 0) {
      LOG_ERROR(L"Read file %s: %s.", Printable(name).c_str(), file.Error().c_str());
      bytes.clear();
      return false;
    }
    bytes.resize(static_cast<size_t>(got));
    if (file.AtEnd()) return true;
  }
  char chunk[64 * 1024];
  for (;;) {
    const int64_t got = file.Read(chunk, sizeof(chunk));
    if (got < 0) {
      LOG_ERROR(L"Read file %s: %s.", Printable(name).c_str(), file.Error().c_str());
      bytes.clear();
      return false;
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<uint64_t>(got) > maxBytes) {
      LOG_ERROR(L"Read file %s: more than %llu bytes.", Printable(name).c_str(),
                static_cast<unsigned long long>(maxBytes));
      bytes.clear();
      return false;
    }
    bytes.append(chunk, static_cast<size_t>(got));
    if (static_cast<size_t>(got) < sizeof(chunk) && file.AtEnd()) break;
  }
  return true;
}

struct SPhysfsSource {
  archive::SFile* file;
  int64_t Length() { return archive::Length(file); }
  int64_t Read(void* buffer, uint64_t n) { return archive::Read(file, buffer, n); }
  bool AtEnd() { return archive::AtEnd(file); }
  std::wstring Error() { return PhysfsError(); }
};

// A file opened in the game folder; its end is the size it had when opened.
struct SNativeSource {
  int fd;
  uint64_t size;
  uint64_t position = 0;
  int error = 0;
  int64_t Length() { return static_cast<int64_t>(size); }
  int64_t Read(void* buffer, uint64_t n) {
    const int64_t got = platform::ReadHandle(fd, buffer, n, error);
    if (got > 0) position += static_cast<uint64_t>(got);
    return got;
  }
  bool AtEnd() { return position >= size; }
  std::wstring Error() { return platform::HandleErrorText(error); }
};

}  // namespace

bool CFileSystem::ReadWholeFile(std::wstring_view name, unsigned long typeMask,
                                std::string& bytes, uint64_t maxBytes) const {
  bytes.clear();
  Impl::SFound found;
  if (!mImpl->initialised || !mImpl->Find(name, typeMask, found, true)) return false;
  bool ok = false;
  if (found.fd >= 0) {
    SNativeSource source{found.fd, found.size};
    ok = ReadOpened(source, name, bytes, maxBytes);
    platform::CloseHandle(found.fd);
  } else {
    std::string error;
    archive::SFile* file = archive::OpenRead(mImpl->PhysfsPath(found), error);
    if (!file) {
      LOG_ERROR(L"Read file %s: %s.", Printable(name).c_str(), text::Utf8ToWide(error).c_str());
      return false;
    }
    SPhysfsSource source{file};
    ok = ReadOpened(source, name, bytes, maxBytes);
    archive::Close(file);
  }
  if (ok && mImpl->readObserver) mImpl->readObserver(name, typeMask);
  return ok;
}

void CFileSystem::SetReadObserver(ReadObserver observer) { mImpl->readObserver = std::move(observer); }

void CFileSystem::ListFiles(std::vector<std::wstring>& names, size_t maxFiles) const {
  names.clear();
  if (!mImpl->initialised) return;
  std::lock_guard<std::mutex> lock(mImpl->mutex);
  for (const Impl::SRoot* root : mImpl->Roots()) {
    // Depth-first over the root, bounded in depth and in the number of names.
    std::vector<std::pair<std::string, int>> pending{{std::string(), 0}};
    while (!pending.empty() && names.size() < maxFiles) {
      auto [dir, depth] = pending.back();
      pending.pop_back();
      std::vector<std::string> entries;
      if (!archive::List(Join(root->mountPoint, dir), entries)) continue;
      for (const std::string& entry : entries) {
        if (names.size() >= maxFiles) break;
        const std::string inner = Join(dir, entry);
        const archive::EEntry type = archive::Stat(Join(root->mountPoint, inner));
        if (type == archive::EEntry::kFile) {
          names.push_back(text::Utf8ToWide(inner));
        } else if (type == archive::EEntry::kFolder && depth < 64) {
          pending.emplace_back(inner, depth + 1);
        }
      }
    }
  }
}

// --- CFile. ---

CFile::CFile(const CFileSystem* fileSystem) : mFileSystem(fileSystem) {
  if (!mFileSystem) return;
  std::lock_guard<std::mutex> lock(mFileSystem->mImpl->mutex);
  mFileSystem->mImpl->files.insert(this);
}

CFile::~CFile() {
  Close();
  if (!mFileSystem) return;
  std::lock_guard<std::mutex> lock(mFileSystem->mImpl->mutex);
  mFileSystem->mImpl->files.erase(this);
}

long CFile::OpenFS(const wchar_t* name, int flag, const wchar_t* folder, int flag2,
                   unsigned long typeMask) {
  Close();
  if (!mFileSystem || !name || !mFileSystem->mImpl->initialised) return -1;
  std::wstring full = name;
  if (folder && *folder) full = std::wstring(folder) + L"/" + full;
  CFileSystem::Impl::SFound found;
  if (!mFileSystem->mImpl->Find(full, typeMask, found)) return -1;
  std::string error;
  archive::SFile* file = archive::OpenRead(mFileSystem->mImpl->PhysfsPath(found), error);
  if (!file) {
    LOG_ERROR(L"Open file %s: %s.", Printable(full).c_str(), text::Utf8ToWide(error).c_str());
    return -1;
  }
  mHandle = file;
  return 0;
}

size_t CFile::Read(void* buffer, size_t size, size_t count) {
  if (!mHandle || !buffer || size == 0 || count == 0) return 0;
  count = std::min(count, std::numeric_limits<size_t>::max() / size);
  const int64_t got = archive::Read(static_cast<archive::SFile*>(mHandle), buffer,
                                    static_cast<uint64_t>(size) * count);
  return got > 0 ? static_cast<size_t>(got) / size : 0;
}

uint64_t CFile::GetSize() const {
  if (!mHandle) return 0;
  const int64_t length = archive::Length(static_cast<archive::SFile*>(mHandle));
  return length > 0 ? static_cast<uint64_t>(length) : 0;
}

uint64_t CFile::Tell() const {
  if (!mHandle) return 0;
  const int64_t position = archive::Tell(static_cast<archive::SFile*>(mHandle));
  return position > 0 ? static_cast<uint64_t>(position) : 0;
}

bool CFile::Seek(uint64_t position) {
  if (!mHandle || position > GetSize()) return false;
  return archive::Seek(static_cast<archive::SFile*>(mHandle), position);
}

void CFile::Close() {
  if (!mHandle) return;
  archive::Close(static_cast<archive::SFile*>(mHandle));
  mHandle = nullptr;
}

bool CFile::IsOpen() const { return mHandle != nullptr; }

}  // namespace qvrfile
