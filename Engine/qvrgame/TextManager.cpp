/*
 * Reads XML text files into named groups of keyed texts and looks the texts up. Load fetches the
 * bytes and LoadFromBytes parses them, adding to what earlier files gave, so the order of loading
 * matters. A lookup that finds nothing returns an empty string. Two attribute tables for default
 * fonts and texts are shared by the whole process and are separate from any manager.
 */
#include "qvrgame/TextManager.h"

#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/InitInfo.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {
namespace {

// 64 shifted left by 20 is 67,108,864 bytes (64 MiB), the limit handed to mFileSystem.
constexpr uint64_t kMaxTextFileBytes = 64ull << 20;

// The attributes of the configuration's "DefaultInit" elements, by folded name.
std::map<std::wstring, std::wstring> gDefaultInitFont;
std::map<std::wstring, std::wstring> gDefaultInitText;

// The table is emptied first, so a null element resets it and nothing lingers from an earlier
// element. Of two names that fold alike, the later attribute wins.
void CopyAttributes(const TiXmlElement* element, std::map<std::wstring, std::wstring>& into) {
  into.clear();
  if (!element) return;
  for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
    into[text::Fold(text::Utf8ToWide(a->Name()))] = ValueUtf8(a);
}

}  // namespace

void CTextManager::AddGroupRoot(const wchar_t* root) {
  if (!root || !*root) return;
  // A root added again keeps its first place, as the order decides which group answers. The group
  // need not be loaded yet: GetText skips roots it doesn't find.
  if (std::find(mRoots.begin(), mRoots.end(), root) == mRoots.end()) mRoots.emplace_back(root);
}

long CTextManager::Load(const wchar_t* file) {
  if (!file || !*file) {
    LOG_ERROR(L"Text manager: no file name.");
    return -1;
  }
  std::string bytes;
  const bool read =
      mFileSystem ? mFileSystem->ReadWholeFile(file, qvrfile::kFileXml, bytes, kMaxTextFileBytes)
                  : ReadXmlFileBytes(file, bytes);
  if (!read) {
    LOG_ERROR(L"No open text file %s.", file);
    return -1;
  }
  return LoadFromBytes(bytes, file);
}

// The file name is only a label for the log and for mFiles. Both failures return before mGroups is
// touched.
long CTextManager::LoadFromBytes(const std::string& bytes, const wchar_t* file) {
  if (!file) file = L"";
  TiXmlDocument doc;
  if (!ParseXmlBytes(doc, bytes)) {
    LOG_ERROR(L"Bad text file %s: %S (line %d).", file, doc.ErrorDesc(), doc.ErrorRow());
    return -1;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Texts");
  if (!root) {
    LOG_ERROR(L"No Texts element in text file %s.", file);
    return -1;
  }
  long count = 0;
  for (const TiXmlElement* group = IterateChildrenElementUpper(root, "Group", nullptr); group;
       group = IterateChildrenElementUpper(root, "Group", group)) {
    if (!HasAttributeUpper(group, "Name")) {
      LOG_WARNING(L"Group without Name in text file %s.", file);
      continue;
    }
    // A group name met again, in this file or a later one, adds to the same group.
    auto& texts = mGroups[AttributeUtf8(group, "Name")];
    for (const TiXmlElement* entry = IterateChildrenElementUpper(group, "Text", nullptr); entry;
         entry = IterateChildrenElementUpper(group, "Text", entry)) {
      if (!HasAttributeUpper(entry, "Key")) {
        LOG_WARNING(L"Text without Key in text file %s.", file);
        continue;
      }
      // A later file (a language's) replaces a text an earlier one gave.
      texts[AttributeUtf8(entry, "Key")] = GetTextUtf8(entry);
      // Counts entries read, not keys stored: a key given twice in a group adds 2 but leaves one
      // text.
      ++count;
    }
  }
  mFiles.emplace_back(file);
  return count;
}

std::wstring CTextManager::GetText(std::wstring_view key) const {
  // The root groups first, in the order they were added; then every group by name.
  for (const std::wstring& root : mRoots) {
    const auto group = mGroups.find(root);
    if (group == mGroups.end()) continue;
    const auto it = group->second.find(key);
    // An entry with an empty text also ends the search and hides the same key in later groups.
    if (it != group->second.end()) return it->second;
  }
  for (const auto& [name, texts] : mGroups) {
    const auto it = texts.find(key);
    if (it != texts.end()) return it->second;
  }
  return {};
}

std::wstring CTextManager::GetText(std::wstring_view group, std::wstring_view key) const {
  // Only an empty group name searches everywhere; a named group is searched alone, without falling
  // back to the roots.
  if (group.empty()) return GetText(key);
  const auto texts = mGroups.find(group);
  if (texts == mGroups.end()) return {};
  const auto it = texts->second.find(key);
  return it == texts->second.end() ? std::wstring() : it->second;
}

std::wstring CTextManager::GetText(const SInitInfoKeyText& key) const {
  return GetText(key.GetGroup(), key.GetKey());
}

void CTextManager::Release() {
  mRoots.clear();
  mFiles.clear();
  mGroups.clear();
}

void LoadDefaultInitFont(const TiXmlElement* element) { CopyAttributes(element, gDefaultInitFont); }
void LoadDefaultInitText(const TiXmlElement* element) { CopyAttributes(element, gDefaultInitText); }
// The reference is to the live table, so a later LoadDefaultInitFont changes what its holder sees.
const std::map<std::wstring, std::wstring>& GetDefaultInitFont() { return gDefaultInitFont; }
const std::map<std::wstring, std::wstring>& GetDefaultInitText() { return gDefaultInitText; }

}  // namespace qvrgame
