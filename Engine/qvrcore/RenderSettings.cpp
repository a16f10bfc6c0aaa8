#include "Engine/qvrcore/RenderSettings.h"

#include "Engine/qvrcore/Log.h"
#include "Engine/qvrfile/FileSystem.h"
#include "Platform/Xml/TinyXmlWide.h"

namespace qvrcore {
namespace {

constexpr uint64_t kMaxSettingsFileBytes = 64ull << 20;

}  // namespace

long CRenderSettingsManager::LoadSetingsFromXml(const wchar_t* file, int flag) {
  if (!file || !*file) {
    LOG_ERROR(L"Render setings: no file name.");
    return -1;
  }
  std::string bytes;
  const bool read = mFileSystem
                        ? mFileSystem->ReadWholeFile(file, qvrfile::kFileAnyType, bytes,
                                                     kMaxSettingsFileBytes)
                        : ReadXmlFileBytes(file, bytes);
  if (!read) {
    LOG_ERROR(L"No open render setings file %s.", file);
    return -1;
  }
  TiXmlDocument doc;
  if (!ParseXmlBytes(doc, bytes)) {
    LOG_ERROR(L"Bad render setings file %s: %S (line %d).", file, doc.ErrorDesc(), doc.ErrorRow());
    return -1;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "RenderSetings");
  if (!root) {
    LOG_ERROR(L"No RenderSetings element in file %s.", file);
    return -1;
  }
  long count = 0;
  for (const TiXmlElement* seting = IterateChildrenElementUpper(root, "Seting", nullptr); seting;
       seting = IterateChildrenElementUpper(root, "Seting", seting)) {
    const std::wstring name = AttributeUtf8(seting, "Name");
    if (name.empty()) {
      LOG_WARNING(L"Seting without Name in render setings file %s.", file);
      continue;
    }
    // A name seen before keeps its id, so a later file may repeat a shared setting.
    if (mIds.emplace(name, static_cast<int>(mNames.size())).second) mNames.push_back(name);
    ++count;
  }
  return count;
}

int CRenderSettingsManager::GetRenderSetingID(std::wstring_view name) const {
  const auto it = mIds.find(std::wstring(name));
  return it == mIds.end() ? -1 : it->second;
}

void CRenderSettingsManager::Clear() {
  mNames.clear();
  mIds.clear();
}

}  // namespace qvrcore
