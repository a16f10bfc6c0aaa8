#pragma once
// Every player profile of the Users folder, the names of profile files that could not
// be read, and the only code that touches profile files. Files are written to a
// temporary file and renamed over the old one; a damaged file is moved aside, never
// deleted; the working folder is never changed.
#include <string>
#include <vector>

#include "Profiles/UserInfo.h"

class CUserList {
 public:
  // Profile files larger than this are treated as damaged.
  static constexpr size_t kMaxProfileBytes = 64u << 20;

  CUserList() { mUsers.reserve(20); }
  // userFolder: the per-user folder; the profiles live in its "Users" folder.
  explicit CUserList(const std::wstring& userFolder) : mUserFolder(userFolder) {
    mUsers.reserve(20);
  }
  // Writes every profile.
  ~CUserList();
  CUserList(const CUserList&) = delete;
  CUserList& operator=(const CUserList&) = delete;

  void SetUserFolder(const std::wstring& userFolder) { mUserFolder = userFolder; }
  const std::wstring& GetUserFolder() const { return mUserFolder; }

  int Load();
  void LoadAll();

  int GetCount() const { return static_cast<int>(mUsers.size()); }
  bool HasDamagedFiles() const { return !mDamagedFiles.empty(); }
  std::wstring GetDamagedFileName() const;
  // Moves the first damaged file aside (a name the list never loads) and drops it.
  void DeleteDamagedFile();

  // Index of the first profile whose name equals name without regard to case, after
  // copying it into out; -1 (out untouched) when none.
  int FindByName(const std::wstring& name, SUserInfo& out) const;
  bool GetByIndex(int index, SUserInfo& out) const;
  // Compares with blanks (U+0020) trimmed from both ends of both names.
  bool NameExists(const std::wstring& name) const;
  int Add(const SUserInfo& user);
  // Replaces the first profile of the same name (without regard to case) or appends a
  // copy, then writes its file. A nameless profile is ignored, and a new profile whose
  // name is not one MakePlayerName makes is refused (logged). False when the file could
  // not be written (the old file is then kept).
  bool SaveUser(const SUserInfo& user);
  // Writes the file of the listed profile of that name, or the file its name gives.
  bool WriteUserFile(const SUserInfo& user);
  // False when some file could not be written.
  bool SaveAll();
  void DeleteUser(const std::wstring& name);
  void GetNames(std::vector<std::wstring>& names) const;

  // A player name is kept in the profile file's field of 260 UTF-16 units and in "game.ini"'s
  // "PlayerName", which reads back at most 199 characters.
  static constexpr size_t kMaxNameUnits = 260;
  static constexpr size_t kMaxNameChars = 199;
  // The name a typed text makes: blanks and tabs trimmed from both ends, cut to what the
  // profile file and "game.ini" hold. Empty (refused) when nothing is left or when it holds
  // what could not come back as itself: control characters (line breaks and NUL among
  // them), unpaired surrogates, code points past U+10FFFF.
  static std::wstring MakePlayerName(const std::wstring& typed);

  // The file name (UTF-8, no folder) a profile of that name is stored in: "<name>.dat"
  // for a plain name; otherwise '/', '\', '%', control characters and a leading '.'
  // become %XX and an over-long name is cut and given a hash, so the file always stays
  // inside the Users folder within the file system's name length. Empty for "".
  static std::string FileNameForName(const std::wstring& name);
  // The file a listed profile was read from or written to ("" when none yet).
  std::string GetFileName(int index) const;
  std::string UsersFolderPath() const;

 private:
  // A listed profile is kept in its file form: a save serialises the current profile once
  // and writes those bytes, with no copy of the record; reading one back out decodes them.
  struct SEntry {
    std::wstring mName;
    std::vector<uint8_t> mBytes;
    std::string mFile;
  };

  bool EnsureUsersFolder(std::string& folder) const;
  bool WriteEntry(SEntry& entry);
  bool Decode(const SEntry& entry, SUserInfo& out) const;
  std::string ChooseFileName(const SEntry& entry, const std::string& folder) const;
  bool IsDamaged(const std::string& file) const;
  bool MoveAside(const std::string& folder, const std::string& file) const;

  std::vector<SEntry> mUsers;
  std::vector<std::wstring> mDamagedFiles;
  std::vector<std::string> mDamagedPaths;  // the same files, as named on disk
  std::wstring mUserFolder;
  std::vector<uint8_t> mBuffer;  // reused by every save
};

extern CUserList* gUserList;
