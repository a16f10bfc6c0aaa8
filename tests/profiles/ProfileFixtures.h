#pragma once
// Shared builders for the profile tests: a profile with something in every map, list,
// child scene, piece, region and action, and a scratch folder.
#include <cstdint>
#include <string>
#include <vector>

#include "Profiles/UserInfo.h"

namespace profiles_test {

// One element at every counted level (the offsets of its counts are known, see
// UserInfoFileTest), with distinct values in every field.
SUserInfo OneOfEach();
// Several elements everywhere, texts of every field length, surrogate pairs.
SUserInfo FullyPopulated();

std::vector<uint8_t> Bytes(const SUserInfo& user);

int32_t ReadI32At(const std::vector<uint8_t>& bytes, size_t offset);
void WriteI32At(std::vector<uint8_t>& bytes, size_t offset, int32_t value);
// Offset of the first fixed text field holding exactly text (UTF-16LE), or npos.
size_t FindText(const std::vector<uint8_t>& bytes, const std::wstring& text, size_t from = 0);

// A fresh empty folder under the system's temporary folder, removed at destruction.
class CScratchFolder {
 public:
  CScratchFolder();
  ~CScratchFolder();
  const std::string& Path() const { return mPath; }
  std::wstring WidePath() const;

 private:
  std::string mPath;
};

std::vector<std::string> ListFiles(const std::string& folder);
std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace profiles_test
