#pragma once
// Named render settings (blend, depth, cull... states) read from settings files.
// Ids are small integers handed out in the order names are first seen; -1 for unknown.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qvrfile { class CFileSystem; }

namespace qvrcore {

class CRenderSettingsManager {
 public:
  explicit CRenderSettingsManager(const qvrfile::CFileSystem* fileSystem = nullptr)
      : mFileSystem(fileSystem) {}
  void SetFileSystem(const qvrfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }

  // Reads one settings file (found through the file system); negative on failure.
  long LoadSetingsFromXml(const wchar_t* file, int flag);
  int GetRenderSetingID(std::wstring_view name) const;
  size_t Count() const { return mNames.size(); }
  void Clear();

 private:
  const qvrfile::CFileSystem* mFileSystem;
  std::vector<std::wstring> mNames;
  std::unordered_map<std::wstring, int> mIds;
};

}  // namespace qvrcore
