/*
 * Holds player profiles in memory as serialised bytes and mirrors them to ".dat" files in the
 * Users folder. LoadAll sorts what it finds there into listed profiles and damaged names. Saving
 * turns a record into bytes and hands them to WriteEntry, which picks a file name once, moves a
 * known damaged file out of the way and then replaces the file. The damaged names also tell
 * ChooseFileName which unlisted files may give up their name, so the user folder has to be set and
 * LoadAll run before the first save.
 */
#include "Profiles/UserList.h"

#include <cstdio>

#include "qvrlog/Log.h"
#include "Text/WideText.h"
#include "Windows/AtomicFile.h"

CUserList* gUserList = nullptr;

namespace {

constexpr size_t kMaxFileNameBytes = 255;  // NAME_MAX of the usual file systems
// Leaves room below 255 bytes for what is appended later: "~" with eight hash digits and ".dat"
// gives at most 213, ".damaged-100" at most 212.
constexpr size_t kCutNameBytes = 200;

// The case is folded, so "ANNA.DAT" is loaded too. A file moved aside ends in ".damaged" or a
// number after it and is therefore not picked up again.
bool HasDatExtension(const std::string& name) {
  if (name.size() < 4) return false;
  return text::FoldAscii(name.substr(name.size() - 4)) == ".dat";
}

std::wstring TrimBlanks(const std::wstring& s) {
  size_t begin = s.find_first_not_of(L' ');
  if (begin == std::wstring::npos) return std::wstring();
  size_t end = s.find_last_not_of(L' ');
  return s.substr(begin, end - begin + 1);
}

std::wstring Wide(const std::string& utf8) { return text::Utf8ToWide(utf8); }

// Cuts a UTF-8 text to at most maxBytes without splitting a sequence.
std::string CutUtf8(const std::string& s, size_t maxBytes) {
  if (s.size() <= maxBytes) return s;
  // s[n] is the first byte dropped. If it is a continuation byte the cut lies inside a sequence,
  // so n steps back to the lead byte: 61 C3 A9 cut to 2 bytes starts at A9, steps back to C3 and
  // keeps only 61.
  size_t n = maxBytes;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

// 32-bit FNV-1a; the unsigned multiplication is meant to wrap. The value becomes part of file
// names on disk, so changing the function would give long names different files.
uint32_t Fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

}  // namespace

CUserList::~CUserList() { SaveAll(); }

// The result is a fixed point: given back to this function it comes out unchanged. Add and
// SaveUser rely on that when they compare a name with what is made of it.
std::wstring CUserList::MakePlayerName(const std::wstring& typed) {
  const size_t begin = typed.find_first_not_of(L" \t");
  if (begin == std::wstring::npos) return std::wstring();
  const size_t end = typed.find_last_not_of(L" \t");
  std::wstring name = typed.substr(begin, end - begin + 1);
  // The whole trimmed text is checked before any cut, so a bad character past the 199th still
  // refuses the name. A tab between two words refuses it as well, since only the ends were
  // trimmed.
  for (wchar_t c : name) {
    const uint32_t u = static_cast<uint32_t>(c);
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF)
      return std::wstring();
  }
  if (name.size() > kMaxNameChars) name.resize(kMaxNameChars);
  // Characters past U+FFFF take two UTF-16 units. With 199 of them the count reaches 260 after 130
  // characters, the next makes it 262, and the name is cut to 130.
  size_t units = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    units += static_cast<uint32_t>(name[i]) > 0xFFFF ? 2 : 1;
    if (units > kMaxNameUnits) {
      name.resize(i);
      break;
    }
  }
  // A cut may leave a blank at the end.
  while (!name.empty() && (name.back() == L' ' || name.back() == L'\t')) name.pop_back();
  return name;
}

std::string CUserList::FileNameForName(const std::wstring& name) {
  if (name.empty()) return std::string();
  // Each piece is one character, escaped or not, so a cut never splits one.
  std::vector<std::string> pieces;
  size_t total = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const wchar_t c = name[i];
    std::string piece;
    // '%' is escaped as well, so an escape cannot be confused with typed text: "a/b" gives
    // "a%2Fb.dat", while the name "a%2Fb" gives "a%252Fb.dat".
    if (c < 0x20 || c == 0x7F || c == L'/' || c == L'\\' || c == L'%' || (i == 0 && c == L'.')) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned>(c));
      piece = hex;
    } else {
      piece = text::WideToUtf8(std::wstring_view(&name[i], 1));
    }
    total += piece.size();
    pieces.push_back(std::move(piece));
  }
  std::string base;
  // The 4 is the length of ".dat": up to 251 bytes of pieces are used whole.
  if (total + 4 <= kMaxFileNameBytes) {
    for (const std::string& p : pieces) base += p;
  } else {
    for (const std::string& p : pieces) {
      if (base.size() + p.size() > kCutNameBytes) break;
      base += p;
    }
    char hash[16];
    // The hash covers the full unescaped name, so long names that agree in their first 200 bytes
    // still get different files, barring a hash collision.
    std::snprintf(hash, sizeof hash, "~%08X", Fnv1a(text::WideToUtf8(name)));
    base += hash;
  }
  return base + ".dat";
}

std::string CUserList::UsersFolderPath() const {
  if (mUserFolder.empty()) return std::string();
  std::string folder = text::WideToUtf8(mUserFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/Users";
}

// Each operation that touches the disk passes through here first, so a folder removed while the
// program runs is made again before the next write.
bool CUserList::EnsureUsersFolder(std::string& folder) const {
  folder = UsersFolderPath();
  if (folder.empty()) {
    LOG_ERROR(L"Profiles: no per-user folder is set; profiles are neither read nor written.");
    return false;
  }
  if (!platform::MakeDirectories(folder)) {
    LOG_ERROR(L"Profiles: cannot create the folder %s.", Wide(folder).c_str());
    return false;
  }
  return true;
}

// Returns 1 even when the folder could not be read; a failure shows only in the log and in an
// empty list.
int CUserList::Load() {
  LoadAll();
  return 1;
}

void CUserList::LoadAll() {
  // Cleared before the folder is checked, so a failed load leaves no profiles, and changes not yet
  // written are lost. The damaged names are kept across loads, which is why IsDamaged is asked
  // before one is added.
  mUsers.clear();
  std::string folder;
  if (!EnsureUsersFolder(folder)) return;
  std::vector<std::string> names;
  if (!platform::ListDirectory(folder, names)) {
    LOG_ERROR(L"Profiles: cannot list the folder %s.", Wide(folder).c_str());
    return;
  }
  std::vector<uint8_t> bytes;
  for (const std::string& file : names) {
    if (!HasDatExtension(file)) continue;
    const std::string path = folder + "/" + file;
    const int64_t size = platform::FileSize(path);
    if (size < 0) continue;
    SUserInfo user;
    bool read = false;
    // An oversized file is not read at all and falls through to the damaged branch. One that
    // merely fails to open joins neither list, so ChooseFileName later treats it as foreign and
    // steps around it.
    if (static_cast<uint64_t>(size) <= kMaxProfileBytes) {
      if (!platform::ReadWholeFile(path, bytes, kMaxProfileBytes)) {
        LOG_WARNING(L"Profiles: cannot open %s; skipped.", Wide(path).c_str());
        continue;
      }
      read = user.ReadFromFile(bytes.data(), bytes.size());
    }
    if (!read) {
      LOG_ERROR(L"Profiles: the profile file %s is damaged.", Wide(path).c_str());
      if (!IsDamaged(file)) {
        mDamagedFiles.push_back(Wide(file));
        mDamagedPaths.push_back(file);
      }
      continue;
    }
    // The name found on disk is kept, so later saves go back to this file even if FileNameForName
    // would give another.
    mUsers.push_back(SEntry{user.mName, std::move(bytes), file});
    bytes = std::vector<uint8_t>();
  }
}

std::wstring CUserList::GetDamagedFileName() const {
  return mDamagedFiles.empty() ? std::wstring() : mDamagedFiles.front();
}

bool CUserList::IsDamaged(const std::string& file) const {
  for (const std::string& d : mDamagedPaths)
    if (d == file) return true;
  return false;
}

bool CUserList::MoveAside(const std::string& folder, const std::string& file) const {
  const std::string from = folder + "/" + file;
  const std::string base = folder + "/" + CutUtf8(file, kCutNameBytes) + ".damaged";
  // The first try is "x.dat.damaged", then "x.dat.damaged-2" up to "-100". Renaming without
  // replacing keeps copies set aside earlier.
  for (int n = 1; n <= 100; ++n) {
    const std::string to = n == 1 ? base : base + "-" + std::to_string(n);
    if (platform::RenameFileNoReplace(from, to)) {
      LOG_WARNING(L"Profiles: the damaged profile file %s was moved to %s.", Wide(from).c_str(),
                  Wide(to).c_str());
      return true;
    }
    // The source is gone, so there is nothing left to move and no error to log.
    if (!platform::FileExists(from)) return false;
    if (!platform::FileExists(to)) break;  // failed for another reason than a taken name
  }
  LOG_ERROR(L"Profiles: cannot move the damaged profile file %s aside; it stays.",
            Wide(from).c_str());
  return false;
}

void CUserList::DeleteDamagedFile() {
  if (mDamagedFiles.empty()) return;
  std::string folder;
  // Without the folder nothing is dropped from the lists, so a caller looping on HasDamagedFiles
  // would see the same file again.
  if (!EnsureUsersFolder(folder)) return;
  const std::string file = mDamagedPaths.front();
  bool inUse = false;
  for (const SEntry& e : mUsers)
    if (e.mFile == file) inUse = true;
  // A profile written since under that name already moved the damaged file aside.
  if (!inUse && platform::FileExists(folder + "/" + file)) MoveAside(folder, file);
  // Dropped even if the move failed. Both lists are erased together because they are matched by
  // position.
  mDamagedFiles.erase(mDamagedFiles.begin());
  mDamagedPaths.erase(mDamagedPaths.begin());
}

bool CUserList::Decode(const SEntry& entry, SUserInfo& out) const {
  if (out.ReadFromFile(entry.mBytes.data(), entry.mBytes.size())) return true;
  // Bytes the list made itself always decode; this is only a guard.
  LOG_ERROR(L"Profiles: the listed profile %s cannot be decoded.", entry.mName.c_str());
  return false;
}

int CUserList::FindByName(const std::wstring& name, SUserInfo& out) const {
  for (size_t i = 0; i < mUsers.size(); ++i) {
    // The first match decides: if its bytes do not decode the result is -1, and later entries are
    // not tried.
    if (text::EqualsNoCase(mUsers[i].mName, name)) return Decode(mUsers[i], out) ? static_cast<int>(i) : -1;
  }
  return -1;
}

bool CUserList::GetByIndex(int index, SUserInfo& out) const {
  if (index < 0 || index >= GetCount()) return false;
  return Decode(mUsers[static_cast<size_t>(index)], out);
}

bool CUserList::NameExists(const std::wstring& name) const {
  // Only this test trims, so a listed "Anna " exists for "anna" here, while FindByName would not
  // find it.
  const std::wstring wanted = TrimBlanks(name);
  for (const SEntry& e : mUsers)
    if (text::EqualsNoCase(TrimBlanks(e.mName), wanted)) return true;
  return false;
}

// Only the list changes: nothing is written, and an equal name already listed is not looked for.
// The empty file name makes the first WriteEntry choose one.
int CUserList::Add(const SUserInfo& user) {
  if (MakePlayerName(user.mName) != user.mName) {
    LOG_ERROR(L"Profiles: the name \"%s\" cannot be kept as it is; no profile is made.", user.mName.c_str());
    return 0;
  }
  SEntry entry{user.mName, {}, std::string()};
  user.WriteToFile(entry.mBytes);
  mUsers.push_back(std::move(entry));
  return 1;
}

bool CUserList::SaveUser(const SUserInfo& user) {
  if (user.mName.empty()) return false;
  // Built in the shared buffer before the list is touched, so a failure here leaves the listed
  // profile as it was.
  if (!user.WriteToFile(mBuffer)) {
    LOG_ERROR(L"Profiles: cannot build the profile file of %s.", user.mName.c_str());
    return false;
  }
  SEntry* entry = nullptr;
  for (SEntry& e : mUsers)
    if (!entry && text::EqualsNoCase(e.mName, user.mName)) entry = &e;
  if (!entry) {
    // Only a new profile's name is checked; one loaded with an unusual name can still be saved.
    if (MakePlayerName(user.mName) != user.mName) {
      LOG_ERROR(L"Profiles: the name \"%s\" cannot be kept as it is; no profile is made.", user.mName.c_str());
      return false;
    }
    mUsers.push_back(SEntry{});
    entry = &mUsers.back();
  }
  entry->mName = user.mName;
  entry->mBytes.swap(mBuffer);  // the old bytes' room serves the next save
  // If the write fails the entry already holds the new bytes, so the next SaveAll tries them
  // again.
  return WriteEntry(*entry);
}

bool CUserList::WriteUserFile(const SUserInfo& user) {
  if (user.mName.empty()) return true;
  SEntry* listed = nullptr;
  for (SEntry& e : mUsers)
    if (!listed && text::EqualsNoCase(e.mName, user.mName)) listed = &e;
  // The listed record stays as it is; only the file is written from the profile given.
  SEntry loose{user.mName, std::move(mBuffer), listed ? listed->mFile : std::string()};
  bool ok = user.WriteToFile(loose.mBytes);
  if (!ok) LOG_ERROR(L"Profiles: cannot build the profile file of %s.", user.mName.c_str());
  ok = ok && WriteEntry(loose);
  // Hands back a newly chosen file name so that the listed profile keeps using that file. Its own
  // bytes are unchanged, and a later SaveAll writes them over what was written here.
  if (listed) listed->mFile = loose.mFile;
  mBuffer = std::move(loose.mBytes);
  return ok;
}

std::string CUserList::ChooseFileName(const SEntry& entry, const std::string& folder) const {
  const std::string wanted = FileNameForName(entry.mName);
  auto taken = [&](const std::string& file) {
    for (const SEntry& e : mUsers)
      if (&e != &entry && e.mFile == file) return false;  // shared by a listed twin: ours
    // A file on disk that no listed profile came from and that is not a known damaged
    // file belongs to nobody we know of: never overwrite it.
    return platform::FileExists(folder + "/" + file) && !IsDamaged(file);
  };
  // If a foreign "Anna.dat" is in the folder, "Anna~2.dat" is tried next, up to "~999". A known
  // damaged file counts as free because WriteEntry moves it aside first.
  if (!taken(wanted)) return wanted;
  const std::string stem = wanted.substr(0, wanted.size() - 4);
  for (int n = 2; n < 1000; ++n) {
    std::string candidate = CutUtf8(stem, kCutNameBytes) + "~" + std::to_string(n) + ".dat";
    if (!taken(candidate)) return candidate;
  }
  return std::string();
}

bool CUserList::WriteEntry(SEntry& entry) {
  if (entry.mName.empty()) return true;
  std::string folder;
  if (!EnsureUsersFolder(folder)) return false;
  // Chosen once per entry; a later save that changes the case of the name keeps the file.
  if (entry.mFile.empty()) {
    entry.mFile = ChooseFileName(entry, folder);
    if (entry.mFile.empty()) {
      LOG_ERROR(L"Profiles: no free file name for the profile %s.", entry.mName.c_str());
      return false;
    }
  }
  const std::string path = folder + "/" + entry.mFile;
  // Never write over a damaged file: it may still be recovered.
  if (IsDamaged(entry.mFile) && platform::FileExists(path)) MoveAside(folder, entry.mFile);

  std::string error;
  if (!platform::WriteFileAtomically(path, entry.mBytes.data(), entry.mBytes.size(), &error)) {
    LOG_ERROR(L"Profiles: cannot save %s (%s); the previous file is kept.", Wide(path).c_str(),
              Wide(error).c_str());
    return false;
  }
  // A successful write may still fill error; that is logged as a warning and counts as saved.
  if (!error.empty())
    LOG_WARNING(L"Profiles: saved %s, but %s.", Wide(path).c_str(), Wide(error).c_str());
  return true;
}

bool CUserList::SaveAll() {
  bool ok = true;
  // Goes on after a failure, so one file that cannot be written does not keep the others from
  // being saved.
  for (SEntry& e : mUsers)
    if (!WriteEntry(e)) ok = false;
  return ok;
}

void CUserList::DeleteUser(const std::wstring& name) {
  for (auto it = mUsers.begin(); it != mUsers.end(); ++it) {
    if (!text::EqualsNoCase(it->mName, name)) continue;
    if (!it->mFile.empty()) {
      std::string folder;
      if (EnsureUsersFolder(folder)) {
        const std::string path = folder + "/" + it->mFile;
        if (platform::FileExists(path) && !platform::RemoveFile(path))
          LOG_ERROR(L"Profiles: cannot delete %s.", Wide(path).c_str());
      }
    }
    // The entry goes even when its file could not be removed, in which case a later LoadAll can
    // list it again. The erase invalidates the iterator, hence the return straight after it.
    mUsers.erase(it);
    return;
  }
}

void CUserList::GetNames(std::vector<std::wstring>& names) const {
  names.clear();
  for (const SEntry& e : mUsers) names.push_back(e.mName);
}

std::string CUserList::GetFileName(int index) const {
  if (index < 0 || index >= GetCount()) return std::string();
  return mUsers[static_cast<size_t>(index)].mFile;
}
