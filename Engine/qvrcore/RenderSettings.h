#pragma once
// Named render settings (blend, depth, cull, alpha test, texture addressing...) read from
// settings files. Ids are small integers handed out in the order names are first seen; -1
// for unknown. The attributes of each setting are described in docs/formats.md.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Device/RenderDevice.h"

namespace qvrfile { class CFileSystem; }

namespace qvrcore {

// The states one setting stands for. Lighting -1 leaves the current lighting state alone.
struct SRenderSetingState {
  platform::SRenderState mDevice;
  int8_t mLighting = -1;
  bool operator==(const SRenderSetingState&) const = default;
};

class CRenderSettingsManager {
 public:
  explicit CRenderSettingsManager(const qvrfile::CFileSystem* fileSystem = nullptr)
      : mFileSystem(fileSystem) {}
  void SetFileSystem(const qvrfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }
  const qvrfile::CFileSystem* GetFileSystem() const { return mFileSystem; }

  // Reads one settings file (found through the file system); negative on failure.
  long LoadSetingsFromXml(const wchar_t* file, int flag);
  int GetRenderSetingID(std::wstring_view name) const;
  // The states of a setting; null for an unknown id.
  const SRenderSetingState* GetState(int id) const {
    return id >= 0 && static_cast<size_t>(id) < mStates.size() ? &mStates[id] : nullptr;
  }
  const std::wstring* GetName(int id) const;
  size_t Count() const { return mNames.size(); }
  // Changes whenever the states of a known id change (a setting read again, Clear).
  uint64_t Generation() const { return mGeneration; }
  void Clear();

 private:
  const qvrfile::CFileSystem* mFileSystem;
  std::vector<std::wstring> mNames;
  std::vector<SRenderSetingState> mStates;
  // Searched with a view: a model's sub-meshes look their setting up by name. (Not
  // noexcept, so that the map keeps the hashes, as SWideNameHash.)
  struct SNameHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>{}(s); }
  };
  std::unordered_map<std::wstring, int, SNameHash, std::equal_to<>> mIds;
  uint64_t mGeneration = 0;
};

}  // namespace qvrcore
