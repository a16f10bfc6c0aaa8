// The profile list over a scratch per-user folder: loading, damaged files, names
// without regard to case, hostile names, atomic saves, and the working folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <filesystem>

#include "ProfileFixtures.h"
#include "Text/WideText.h"
#include "Windows/AtomicFile.h"
#include "Windows/PrivateProfile.h"
#include "Profiles/UserList.h"

using namespace profiles_test;

namespace {

// Runs the profile list against a real scratch folder and compares what it holds in memory with
// the files it leaves. Files are often placed in the folder without the list's knowledge, before
// or after loading, to see that it neither loses nor overwrites them. A second list on the same
// folder then shows what the next start would find. Two further tests cover the atomic write and
// its temporary files, and the last one takes names from typing through both the profile file and
// the ini file.
std::string Cwd() {
  char buffer[PATH_MAX];
  // An empty string stands for failure.
  return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

// ghostMax serves as a mark: it tells two profiles of the same name apart after a save.
SUserInfo Named(const std::wstring& name, int ghostMax = 0) {
  SUserInfo u;
  u.mName = name;
  u.mGhostCountMax = ghostMax;
  return u;
}

class UserListTest : public ::testing::Test {
 protected:
  std::string Users() const { return mFolder.Path() + "/Users"; }
  // Writes the file directly, bypassing CUserList, so the file name and the name inside may
  // differ.
  void Put(const std::string& file, const SUserInfo& user) {
    std::filesystem::create_directories(Users());
    WriteFile(Users() + "/" + file, Bytes(user));
  }
  CScratchFolder mFolder;
  // Taken when the fixture is built, before the test body runs.
  std::string mCwd = Cwd();
  // Checked after each test of this fixture: list operations must not change the process's working
  // folder.
  void TearDown() override { EXPECT_EQ(Cwd(), mCwd); }
};

}  // namespace

TEST_F(UserListTest, MissingUsersFolderIsCreatedEmpty) {
  CUserList list(mFolder.WidePath());
  EXPECT_EQ(list.Load(), 1);
  EXPECT_TRUE(std::filesystem::is_directory(Users()));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.HasDamagedFiles());
  // Asking for a damaged file when there is none gives an empty name.
  EXPECT_EQ(list.GetDamagedFileName(), L"");
}

TEST_F(UserListTest, DamagedFileIsListedThenMovedAsideNotDeleted) {
  Put("Ann.dat", Named(L"Ann"));
  std::vector<uint8_t> truncated = Bytes(Named(L"Bad"));
  // A profile without list entries has 1364 bytes whatever its name, so 900 ends inside the
  // progress part.
  truncated.resize(900);
  WriteFile(Users() + "/Bad.dat", truncated);
  WriteFile(Users() + "/notes.txt", {1, 2, 3});
  // Neither a file with another ending nor a folder named like a profile may be loaded or reported
  // as damaged.
  std::filesystem::create_directory(Users() + "/Folder.dat");

  CUserList list(mFolder.WidePath());
  list.LoadAll();
  EXPECT_EQ(list.GetCount(), 1);
  ASSERT_TRUE(list.HasDamagedFiles());
  EXPECT_EQ(list.GetDamagedFileName(), L"Bad.dat");
  list.DeleteDamagedFile();
  EXPECT_FALSE(list.HasDamagedFiles());
  EXPECT_EQ(ReadFile(Users() + "/Bad.dat.damaged"), truncated);  // nothing lost
  EXPECT_FALSE(std::filesystem::exists(Users() + "/Bad.dat"));

  // The name ending in ".damaged" is no longer taken for a profile, so the file is not reported
  // again.
  CUserList again(mFolder.WidePath());
  again.LoadAll();
  EXPECT_EQ(again.GetCount(), 1);
  EXPECT_FALSE(again.HasDamagedFiles());
}

TEST_F(UserListTest, SavingOverADamagedFileKeepsTheDamagedBytes) {
  // The comma makes the folder before the path is used. Three bytes are less than the version
  // word, so the file cannot be read.
  WriteFile((std::filesystem::create_directories(Users()), Users() + "/Ann.dat"), {2, 0, 0});
  CUserList list(mFolder.WidePath());
  list.LoadAll();
  ASSERT_TRUE(list.HasDamagedFiles());
  // "Ann" maps to the name of the damaged file, so the save itself has to move the old bytes aside
  // first.
  ASSERT_TRUE(list.SaveUser(Named(L"Ann", 4)));
  EXPECT_EQ(ReadFile(Users() + "/Ann.dat.damaged"), (std::vector<uint8_t>{2, 0, 0}));
  list.DeleteDamagedFile();  // must not move the new file away
  EXPECT_EQ(ReadFile(Users() + "/Ann.dat"), Bytes(Named(L"Ann", 4)));
}

TEST_F(UserListTest, NamesCompareWithoutRegardToCase) {
  Put("Ann.dat", Named(L"Ann", 1));
  CUserList list(mFolder.WidePath());
  list.LoadAll();
  SUserInfo found = Named(L"untouched");
  // NameExists ignores blanks around the name, though not a tab; FindByName below does not trim at
  // all and leaves its output as it was when it finds nothing.
  EXPECT_TRUE(list.NameExists(L" ann "));
  EXPECT_FALSE(list.NameExists(L"\tann"));
  EXPECT_EQ(list.FindByName(L" ann ", found), -1);
  EXPECT_EQ(found.mName, L"untouched");
  EXPECT_EQ(list.FindByName(L"ANN", found), 0);
  EXPECT_EQ(found.mName, L"Ann");

  // Saving "ann" replaces "Ann" and its file: no second file, one profile next time.
  ASSERT_TRUE(list.SaveUser(Named(L"ann", 2)));
  EXPECT_EQ(list.GetCount(), 1);
  // The file keeps its old spelling while the profile inside is now "ann".
  EXPECT_EQ(ListFiles(Users()), (std::vector<std::string>{"Ann.dat"}));
  CUserList again(mFolder.WidePath());
  again.LoadAll();
  ASSERT_EQ(again.GetCount(), 1);
  ASSERT_TRUE(again.GetByIndex(0, found));
  EXPECT_EQ(found.mName, L"ann");
  EXPECT_EQ(found.mGhostCountMax, 2);
  again.DeleteUser(L"ANN");
  EXPECT_TRUE(ListFiles(Users()).empty());
}

TEST_F(UserListTest, HostileNamesStayInsideTheUsersFolder) {
  const std::wstring names[] = {
      L"../escape", L"/etc/passwd", L"a/b", L"..", L".", L".hidden", L"pct%",
      L"back\\slash", L"100%", std::wstring(199, L'x'), std::wstring(199, L'\u20ac'),
      std::wstring(130, L'\U0001F600'), L"Ann", L"ann",
  };
  CUserList list(mFolder.WidePath());
  list.LoadAll();
  // Taken after loading, when the Users folder already exists, so any later difference is a file
  // that got out.
  const auto outside = ListFiles(mFolder.Path());
  for (const std::wstring& name : names) {
    const std::string file = CUserList::FileNameForName(name);
    SCOPED_TRACE(file);
    // 255 bytes is the usual limit for one file name. In UTF-8 the 199 euro signs alone would need
    // 597, so long names cannot simply be copied.
    EXPECT_LE(file.size(), 255u);
    EXPECT_EQ(file.find('/'), std::string::npos);
    // A leading dot would hide the file, or give "." or ".." a special meaning.
    EXPECT_NE(file[0], '.');
    ASSERT_TRUE(list.SaveUser(Named(name)));
  }
  // Names that could not be made are still stored inside the folder (profiles of older
  // builds may hold them).
  for (const std::wstring& name : {std::wstring(L"ctl\x01\x1f\x7f"), std::wstring(300, L'x')}) {
    const std::string file = CUserList::FileNameForName(name);
    EXPECT_LE(file.size(), 255u);
    EXPECT_EQ(file.find('/'), std::string::npos);
  }
  EXPECT_EQ(CUserList::FileNameForName(L"Ann"), "Ann.dat");
  // Blanks are kept here: trimming belongs to making a name, not to naming its file.
  EXPECT_EQ(CUserList::FileNameForName(L" Ann "), " Ann .dat");
  // An empty name has no file name, so callers get an empty string to test for.
  EXPECT_EQ(CUserList::FileNameForName(L""), "");
  EXPECT_EQ(ListFiles(mFolder.Path()), outside);
  // "Ann" and "ann" are one profile.
  EXPECT_EQ(ListFiles(Users()).size(), std::size(names) - 1);

  CUserList again(mFolder.WidePath());
  again.LoadAll();
  EXPECT_EQ(again.GetCount(), static_cast<int>(std::size(names)) - 1);
  EXPECT_FALSE(again.HasDamagedFiles());
  SUserInfo found;
  EXPECT_GE(again.FindByName(L"../escape", found), 0);
  EXPECT_GE(again.FindByName(std::wstring(199, L'x'), found), 0);
  // "Ann" and "ann" are both in this list; the second deletion finds nothing and must do no harm.
  for (const std::wstring& name : names) again.DeleteUser(name);
  EXPECT_EQ(again.GetCount(), 0);
  EXPECT_TRUE(ListFiles(Users()).empty());
}

TEST_F(UserListTest, NeverOverwritesAFileItDidNotRead) {
  CUserList list(mFolder.WidePath());
  list.LoadAll();
  Put("Bob.dat", Named(L"Robert", 7));  // appeared after loading
  ASSERT_TRUE(list.SaveUser(Named(L"Bob")));
  // The file under the wanted name holds another profile, so its bytes must be unchanged and the
  // new profile goes to a numbered name.
  EXPECT_EQ(ReadFile(Users() + "/Bob.dat"), Bytes(Named(L"Robert", 7)));
  EXPECT_EQ(list.GetFileName(0), "Bob~2.dat");
}

TEST_F(UserListTest, ListOperations) {
  CUserList list(mFolder.WidePath());
  list.LoadAll();
  SUserInfo out = Named(L"keep");
  EXPECT_FALSE(list.GetByIndex(-1, out));
  EXPECT_FALSE(list.GetByIndex(0, out));
  EXPECT_EQ(out.mName, L"keep");
  EXPECT_FALSE(list.SaveUser(Named(L"")));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(ListFiles(Users()).empty());

  list.SaveUser(Named(L"Ann", 1));
  // It changes only the list; the file for "ANN" does not appear until SaveAll below.
  list.Add(Named(L"ANN", 2));  // Add takes any name, as the list has no rule of its own
  list.SaveUser(Named(L"Cy"));
  std::vector<std::wstring> names{L"stale"};
  list.GetNames(names);
  // In the order they were added, with their own spelling; the old content of the vector is
  // replaced.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Ann", L"ANN", L"Cy"}));
  list.DeleteUser(L"nobody");
  EXPECT_EQ(list.GetCount(), 3);
  list.DeleteUser(L"ann");  // the first of the two, and its file
  list.GetNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"ANN", L"Cy"}));
  // "Ann.dat" went with its profile. The remaining "ANN" has no file at this point.
  EXPECT_EQ(ListFiles(Users()), (std::vector<std::string>{"Cy.dat"}));
  EXPECT_TRUE(list.SaveAll());
  EXPECT_EQ(ListFiles(Users()), (std::vector<std::string>{"ANN.dat", "Cy.dat"}));
}

TEST_F(UserListTest, UsersFolderThatCannotBeMadeFailsWithoutTouchingAnythingElse) {
  WriteFile(mFolder.Path() + "/Users", {1});  // a file where the folder should be
  const auto before = ListFiles(mFolder.Path());
  // The current folder is watched as well, because a path built from an empty or unusable root
  // could end up there.
  const auto cwdBefore = ListFiles(".");
  {
    CUserList list(mFolder.WidePath());
    list.LoadAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.SaveUser(Named(L"Ann")));
    EXPECT_EQ(list.GetCount(), 1);  // kept in the list; only the file is missing
    list.DeleteUser(L"Ann");
  }
  // Built without a folder, so there is nowhere to save.
  CUserList unset;
  unset.LoadAll();
  EXPECT_FALSE(unset.SaveUser(Named(L"Ann")));
  EXPECT_EQ(ListFiles(mFolder.Path()), before);
  EXPECT_EQ(ListFiles("."), cwdBefore);
}

TEST(AtomicFile, FailedRenameKeepsTheOldEntryAndLeavesNoTemporary) {
  CScratchFolder folder;
  const std::string target = folder.Path() + "/target.dat";
  // A file cannot be renamed over a folder, which makes the last step fail after the temporary
  // file was written.
  std::filesystem::create_directories(target + "/inside");  // rename over it must fail
  std::string error;
  EXPECT_FALSE(platform::WriteFileAtomically(target, "abc", 3, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(target + "/inside"));
  // Only the target is left, so the temporary file was removed on the way out.
  EXPECT_EQ(ListFiles(folder.Path()), (std::vector<std::string>{"target.dat"}));
  // The parent folder is not created on demand.
  EXPECT_FALSE(platform::WriteFileAtomically(folder.Path() + "/missing/x.dat", "a", 1, &error));

  EXPECT_TRUE(platform::WriteFileAtomically(folder.Path() + "/ok.dat", "abc", 3, nullptr));
  std::vector<uint8_t> bytes;
  // The last argument is the largest size accepted: 16 is enough for these 3 bytes.
  EXPECT_TRUE(platform::ReadWholeFile(folder.Path() + "/ok.dat", bytes, 16));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 'c'}));
  EXPECT_FALSE(platform::ReadWholeFile(folder.Path() + "/ok.dat", bytes, 2));
  // The 3 bytes of the previous read are gone, so a failure cannot be mistaken for old data.
  EXPECT_TRUE(bytes.empty());
}

// Leftovers of killed saves (this build's names and the pid-and-counter names of older
// builds, which repeat in a PID namespace where every start is pid 1) are removed when the
// folder is first written and never block a save; other files, and a temporary file that
// another writer still holds, stay.
TEST(AtomicFile, LeftoverTemporariesAreRemovedAndNeverBlockASave) {
  CScratchFolder folder;
  // This process's own pid produces the very names that a pid-and-counter scheme would choose
  // again.
  const std::string pid = std::to_string(::getpid());
  const std::vector<std::string> leftovers = {
      ".game.ini.tmp-" + pid + "-0", ".game.ini.tmp-" + pid + "-1", ".game.ini.tmp-1-0",
      ".Ann.dat.tmp-0123456789abcdef"};
  // Each is close to a temporary name but breaks one part of the pattern: no leading dot, no
  // number after the dash, letters in the counter, capital hex digits, or an ordinary file.
  const std::vector<std::string> others = {"game.ini.tmp-1-0", ".game.ini.tmp-x", ".notes.tmp-12-ab",
                                           ".Ann.dat.tmp-0123456789ABCDEF", "Ann.dat"};
  for (const std::string& name : leftovers) std::ofstream(folder.Path() + "/" + name) << "half";
  for (const std::string& name : others) std::ofstream(folder.Path() + "/" + name) << "keep";
  const std::string held = ".Bob.dat.tmp-fedcba9876543210";
  std::ofstream(folder.Path() + "/" + held) << "being written";
  const int heldFd = ::open((folder.Path() + "/" + held).c_str(), O_RDONLY);
  ASSERT_GE(heldFd, 0);
  // The lock belongs to this open descriptor, so an attempt through another one is refused even
  // within the same process. That lets the test play the other writer.
  ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);

  for (int i = 0; i < 3; ++i) {
    std::string error;
    // Saving game.ini also clears the leftover of Ann.dat: the sweep covers the folder, not just
    // the file being written.
    EXPECT_TRUE(platform::WriteFileAtomically(folder.Path() + "/game.ini", "x=1", 3, &error)) << error;
  }
  ::close(heldFd);
  std::vector<std::string> expected = others;
  expected.push_back(held);
  expected.push_back("game.ini");
  // The lists are compared element by element, so the expected names must be in sorted order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListFiles(folder.Path()), expected);
  for (const std::string& name : leftovers) EXPECT_TRUE(platform::IsAtomicTempName(name)) << name;
  for (const std::string& name : others) EXPECT_FALSE(platform::IsAtomicTempName(name)) << name;
}

// Every name a profile can be made with comes back as itself: from the profile file at the
// next load and from "game.ini"'s "PlayerName". What could not is refused or normalised
// where the name is made.
TEST_F(UserListTest, EveryNameThatCanBeMadeComesBackAsItself) {
  // typed is what the player enters, kept is the name that must result from it.
  struct SCase {
    const char* what;
    std::wstring typed;
    std::wstring kept;  // empty: refused
  };
  // Two limits apply: 199 characters and 260 UTF-16 units, the size of the name field. 150 emoji
  // take 300 units and are cut to 130. Trimming happens after the cut too: 198 letters and a blank
  // remain of the long mixed case, then the blank goes. The NUL case passes its length, as the
  // text would otherwise end at the NUL, and lone surrogates are cast because a literal cannot
  // hold them.
  const std::vector<SCase> cases = {
      {"plain", L"Ann", L"Ann"},
      {"blanks at the ends", L"  Bea\t ", L"Bea"},
      {"blanks inside", L"Cy  D", L"Cy  D"},
      {"enclosed in quotes", L"\"Dot\"", L"\"Dot\""},
      {"enclosed in single quotes", L"'Eve'", L"'Eve'"},
      {"ini markup", L"[F]=;#x", L"[F]=;#x"},
      {"non-ASCII", L"Zo\u00eb \u041f\u0451\u0442\u0440 \U0001F600", L"Zo\u00eb \u041f\u0451\u0442\u0440 \U0001F600"},
      {"too many characters", std::wstring(300, L'g'), std::wstring(199, L'g')},
      {"too many UTF-16 units", std::wstring(150, L'\U0001F600'), std::wstring(130, L'\U0001F600')},
      {"a cut that ends in a blank", std::wstring(198, L'h') + L"  i", std::wstring(198, L'h')},
      {"line break", L"Jo\nJo", L""},
      {"carriage return", L"Kay\r", L""},
      {"embedded NUL", std::wstring(L"Li\0z", 4), L""},
      {"control character", L"M\x1b[2J", L""},
      {"C1 control", L"N\x85", L""},
      {"lone high surrogate", std::wstring(L"O") + static_cast<wchar_t>(0xD800), L""},
      {"lone low surrogate", std::wstring(L"P") + static_cast<wchar_t>(0xDC00), L""},
      {"past U+10FFFF", std::wstring(L"Q") + static_cast<wchar_t>(0x110000), L""},
      {"only blanks", L" \t ", L""},
  };
  const std::string ini = mFolder.Path() + "/game.ini";
  {
    CUserList list(mFolder.WidePath());
    list.LoadAll();
    for (const SCase& c : cases) {
      SCOPED_TRACE(c.what);
      const std::wstring name = CUserList::MakePlayerName(c.typed);
      EXPECT_EQ(name, c.kept);
      if (c.kept.empty()) {
        // Saves the typed text itself, to show that SaveUser refuses such a name even if a caller
        // skipped MakePlayerName.
        EXPECT_FALSE(list.SaveUser(Named(c.typed))) << "a name that cannot come back is refused";
        continue;
      }
      EXPECT_TRUE(list.SaveUser(Named(name)));
      ASSERT_TRUE(platform::WritePrivateProfileStringW(L"Game", L"PlayerName", name, ini));
      // A size of 200 leaves room for the longest kept name. Quotes and ini signs must come back
      // as they were written.
      EXPECT_EQ(platform::GetPrivateProfileStringW(L"Game", L"PlayerName", L"", 200, ini), name);
    }
  }
  CUserList again(mFolder.WidePath());
  again.LoadAll();
  EXPECT_FALSE(again.HasDamagedFiles());
  size_t kept = 0;
  for (const SCase& c : cases) {
    if (c.kept.empty()) continue;
    SCOPED_TRACE(c.what);
    ++kept;
    SUserInfo found;
    ASSERT_GE(again.FindByName(c.kept, found), 0);
    EXPECT_EQ(found.mName, c.kept);
  }
  // If two kept names shared a file or were taken as equal, the count would be lower.
  EXPECT_EQ(again.GetCount(), static_cast<int>(kept)) << "each name its own profile";
}
