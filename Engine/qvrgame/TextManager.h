#pragma once
// Texts by key, grouped; files are read through the file system (the disk when none is
// set). Format in docs/formats.md, "Text files".
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class TiXmlElement;
namespace qvrfile { class CFileSystem; }

namespace qvrgame {

struct SInitInfoKeyText;

class CTextManager {
 public:
  explicit CTextManager(const qvrfile::CFileSystem* fileSystem = nullptr)
      : mFileSystem(fileSystem) {}
  void SetFileSystem(const qvrfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }

  // A group searched first by GetText(key), in the order roots are added.
  void AddGroupRoot(const wchar_t* root);
  // Reads one text file; the number of texts read, negative on failure (nothing kept).
  long Load(const wchar_t* file);
  // The same for a file's bytes already read; file names it in log entries.
  long LoadFromBytes(const std::string& bytes, const wchar_t* file);
  // The text of a key in any group; empty for a missing key.
  std::wstring GetText(std::wstring_view key) const;
  // The text of a key in the named group only (any group when the group is empty).
  std::wstring GetText(const SInitInfoKeyText& key) const;
  std::wstring GetText(std::wstring_view group, std::wstring_view key) const;
  void Release();

  const std::vector<std::wstring>& GroupRoots() const { return mRoots; }
  const std::vector<std::wstring>& LoadedFiles() const { return mFiles; }

 private:
  const qvrfile::CFileSystem* mFileSystem;
  std::vector<std::wstring> mRoots;
  std::vector<std::wstring> mFiles;
  using Texts = std::map<std::wstring, std::wstring, std::less<>>;  // key -> text
  std::map<std::wstring, Texts, std::less<>> mGroups;
};

// The configuration's default font and text descriptions: the attributes of its
// "DefaultInit" elements, kept by folded name for the loading screen's first texts.
void LoadDefaultInitFont(const TiXmlElement* element);
void LoadDefaultInitText(const TiXmlElement* element);
const std::map<std::wstring, std::wstring>& GetDefaultInitFont();
const std::map<std::wstring, std::wstring>& GetDefaultInitText();

}  // namespace qvrgame
